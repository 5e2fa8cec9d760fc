#pragma once
// Sine, cosine, arc tangent and friends computed by the game itself, for every
// value that decides play. C libraries round their last bit differently (the
// desktop's and the browser's do), which made the same seed play a different
// game; these use only IEEE additions, multiplications, divisions and square
// roots in a fixed order (built without fused multiply-add), so every build
// gets the same bits. Evaluated in double and rounded once, so the float
// results are within an ulp of the true value.
//
// Header-only: Recast/Detour's maths header uses it too.
#include <cmath>
#include <cstdint>

namespace rt::det {

namespace detail {
// pi/2 in three parts (33 + 33 + 53 bits) so that k * part stays exact.
inline constexpr double kPio2Hi = 1.57079632673412561417e+00;
inline constexpr double kPio2Mid = 6.07710050650619224932e-11;
inline constexpr double kPio2Lo = 2.02226624879595063154e-21;
inline constexpr double kTwoOverPi = 6.36619772367581382433e-01;

// Polynomials on [-pi/4, pi/4].
inline double KernelSin(double r) {
  const double z = r * r;
  return r + r * z *
                 (-1.66666666666666324348e-01 +
                  z * (8.33333333332248946124e-03 +
                       z * (-1.98412698298579493134e-04 +
                            z * (2.75573137070700676789e-06 +
                                 z * (-2.50507602534068634195e-08 + z * 1.58969099521155010221e-10)))));
}
inline double KernelCos(double r) {
  const double z = r * r;
  return 1.0 - 0.5 * z +
         z * z *
             (4.16666666666666019037e-02 +
              z * (-1.38888888888741095749e-03 +
                   z * (2.48015872894767294178e-05 +
                        z * (-2.75573143513906633035e-07 +
                             z * (2.08757232129817482790e-09 + z * -1.13596475577881948265e-11)))));
}

// Arc tangent of |x| <= 7/16 by its series, then the reductions of the
// classic argument tables.
inline double AtanPositive(double x) {
  static constexpr double kHi[] = {4.63647609000806093515e-01, 7.85398163397448278999e-01,
                                   9.82793723247329054082e-01, 1.57079632679489655800e+00};
  static constexpr double kLo[] = {2.26987774529616870924e-17, 3.06161699786838301793e-17,
                                   1.39033110312309984516e-17, 6.12323399573676603587e-17};
  int id;
  if (x < 0.4375) {
    id = -1;
  } else if (x < 0.6875) {
    id = 0;
    x = (2.0 * x - 1.0) / (2.0 + x);
  } else if (x < 1.1875) {
    id = 1;
    x = (x - 1.0) / (x + 1.0);
  } else if (x < 2.4375) {
    id = 2;
    x = (x - 1.5) / (1.0 + 1.5 * x);
  } else {
    id = 3;
    x = -1.0 / x;
  }
  const double z = x * x;
  const double w = z * z;
  const double s1 =
      z * (3.33333333333329318027e-01 +
           w * (1.42857142725034663711e-01 +
                w * (9.09088713343650656196e-02 +
                     w * (6.66107313738753120669e-02 + w * (4.97687799461593236017e-02 + w * 1.62858201153657823623e-02)))));
  const double s2 =
      w * (-1.99999999998764832476e-01 +
           w * (-1.11111104054623557880e-01 +
                w * (-7.69187620504482999495e-02 + w * (-5.83357013379057348645e-02 + w * -3.65315727442169155270e-02))));
  if (id < 0) return x - x * (s1 + s2);
  return kHi[id] - ((x * (s1 + s2) - kLo[id]) - x);
}
}  // namespace detail

inline constexpr double kPi = 3.14159265358979311600e+00;

namespace detail {
// x less the nearest multiple k of pi/2, and k's quadrant (k mod 4). Exact
// for |x| below about 1e9, far beyond any angle of the game.
inline double Reduce(double x, int& quadrant) {
  const double k = std::floor(x * kTwoOverPi + 0.5);
  quadrant = static_cast<int>(static_cast<int64_t>(k) & 3);
  return ((x - k * kPio2Hi) - k * kPio2Mid) - k * kPio2Lo;
}
}  // namespace detail

// Both at once, in double; x in radians.
inline void SinCos(double x, double& s, double& c) {
  if (!std::isfinite(x)) {
    s = c = x - x;  // NaN
    return;
  }
  int quadrant;
  const double r = detail::Reduce(x, quadrant);
  const double sr = detail::KernelSin(r), cr = detail::KernelCos(r);
  switch (quadrant) {
    case 0: s = sr; c = cr; break;
    case 1: s = cr; c = -sr; break;
    case 2: s = -sr; c = -cr; break;
    default: s = -cr; c = sr; break;
  }
}
// One alone evaluates only the polynomial its quadrant needs: the same value
// SinCos gives, at half the work (turns take several sines a step per unit).
inline double Sin(double x) {
  if (!std::isfinite(x)) return x - x;  // NaN
  int quadrant;
  const double r = detail::Reduce(x, quadrant);
  switch (quadrant) {
    case 0: return detail::KernelSin(r);
    case 1: return detail::KernelCos(r);
    case 2: return -detail::KernelSin(r);
    default: return -detail::KernelCos(r);
  }
}
inline double Cos(double x) {
  if (!std::isfinite(x)) return x - x;  // NaN
  int quadrant;
  const double r = detail::Reduce(x, quadrant);
  switch (quadrant) {
    case 0: return detail::KernelCos(r);
    case 1: return -detail::KernelSin(r);
    case 2: return -detail::KernelCos(r);
    default: return detail::KernelSin(r);
  }
}
// The same bits as Sin(x) and Cos(x) apiece, with one reduction.
inline void SinCos(float x, float& s, float& c) {
  double sd, cd;
  SinCos(static_cast<double>(x), sd, cd);
  s = static_cast<float>(sd);
  c = static_cast<float>(cd);
}
inline float Sin(float x) { return static_cast<float>(Sin(static_cast<double>(x))); }
inline float Cos(float x) { return static_cast<float>(Cos(static_cast<double>(x))); }
inline float Tan(float x) {
  double s, c;
  SinCos(x, s, c);
  return static_cast<float>(s / c);
}

inline double Atan(double x) {
  if (std::isnan(x)) return x;
  return x < 0.0 ? -detail::AtanPositive(-x) : detail::AtanPositive(x);
}
// Quadrants as the C library's atan2; atan2(0, 0) is 0.
inline double Atan2(double y, double x) {
  if (std::isnan(x) || std::isnan(y)) return x + y;
  if (x == 0.0) {
    if (y == 0.0) return std::signbit(x) ? std::copysign(kPi, y) : y;
    return y > 0.0 ? kPi / 2.0 : -kPi / 2.0;
  }
  if (std::isinf(x) || std::isinf(y)) {
    const double ax = std::isinf(x) ? (x > 0 ? 0.0 : kPi) : 0.0;
    if (std::isinf(y)) {
      const double a = std::isinf(x) ? (x > 0 ? kPi / 4.0 : 3.0 * kPi / 4.0) : kPi / 2.0;
      return y > 0 ? a : -a;
    }
    return std::copysign(ax, y);
  }
  const double a = Atan(std::fabs(y / x));
  const double r = x > 0.0 ? a : kPi - a;
  return y < 0.0 || (y == 0.0 && std::signbit(y)) ? -r : r;
}
inline float Atan2(float y, float x) { return static_cast<float>(Atan2(static_cast<double>(y), static_cast<double>(x))); }
inline float Atan(float x) { return static_cast<float>(Atan(static_cast<double>(x))); }
inline float Asin(float x) {
  const double d = x;
  return static_cast<float>(Atan2(d, std::sqrt((1.0 - d) * (1.0 + d))));
}
inline float Acos(float x) {
  const double d = x;
  return static_cast<float>(Atan2(std::sqrt((1.0 - d) * (1.0 + d)), d));
}

// e^x: x = k ln2 + r with |r| <= ln2/2, a Taylor polynomial for e^r, then an
// exact scaling by 2^k.
inline double Exp(double x) {
  if (std::isnan(x)) return x;
  if (x > 709.0) return HUGE_VAL;
  if (x < -745.0) return 0.0;
  constexpr double kLn2Hi = 6.93147180369123816490e-01, kLn2Lo = 1.90821492927058770002e-10;
  const double k = std::floor(x * 1.44269504088896338700e+00 + 0.5);
  const double r = (x - k * kLn2Hi) - k * kLn2Lo;
  double p = 1.0 / 479001600.0;  // 1/12!
  static constexpr double kInvFact[] = {1.0 / 39916800.0, 1.0 / 3628800.0, 1.0 / 362880.0, 1.0 / 40320.0,
                                        1.0 / 5040.0,     1.0 / 720.0,     1.0 / 120.0,    1.0 / 24.0,
                                        1.0 / 6.0,        0.5,             1.0,            1.0};
  for (double f : kInvFact) p = p * r + f;
  return std::ldexp(p, static_cast<int>(k));
}
inline float Exp(float x) { return static_cast<float>(Exp(static_cast<double>(x))); }

// Natural logarithm: x = m 2^e with m in [sqrt(1/2), sqrt(2)), then
// log m = 2 atanh(s) with s = (m - 1) / (m + 1), |s| < 0.172, by its series.
inline double Log(double x) {
  if (std::isnan(x) || x < 0.0) return (x - x) / 0.0;  // NaN
  if (x == 0.0) return -HUGE_VAL;
  if (std::isinf(x)) return x;
  int e = 0;
  double m = std::frexp(x, &e);  // [0.5, 1)
  if (m < 0.70710678118654752440) {
    m *= 2.0;
    --e;
  }
  const double s = (m - 1.0) / (m + 1.0);
  const double z = s * s;
  double p = 1.0 / 27.0;
  for (int k = 25; k >= 1; k -= 2) p = p * z + 1.0 / k;
  constexpr double kLn2Hi = 6.93147180369123816490e-01, kLn2Lo = 1.90821492927058770002e-10;
  return (e * kLn2Hi + 2.0 * s * p) + e * kLn2Lo;
}
inline float Log(float x) { return static_cast<float>(Log(static_cast<double>(x))); }

// x^y for x >= 0 (the game raises fractions and distances only); a negative
// base gives NaN.
inline double Pow(double x, double y) {
  if (y == 0.0) return 1.0;
  if (x == 0.0) return y > 0.0 ? 0.0 : HUGE_VAL;
  if (x == 1.0) return 1.0;
  return Exp(y * Log(x));
}
inline float Pow(float x, float y) { return static_cast<float>(Pow(static_cast<double>(x), static_cast<double>(y))); }

// Cube root: the exponent divided exactly, then Newton steps from a close
// start on the mantissa.
inline double Cbrt(double x) {
  if (x == 0.0 || !std::isfinite(x)) return x;
  const bool negative = x < 0.0;
  int e = 0;
  double m = std::frexp(negative ? -x : x, &e);  // [0.5, 1)
  // Make the exponent a multiple of three; m then lies in [0.125, 1).
  while (e % 3 != 0) {
    m *= 0.5;
    ++e;
  }
  double r = 0.4 + 0.6 * m;  // within 25 % of the root on [0.125, 1)
  for (int i = 0; i < 6; ++i) r = r - (r * r * r - m) / (3.0 * r * r);
  r = std::ldexp(r, e / 3);
  return negative ? -r : r;
}
inline float Cbrt(float x) { return static_cast<float>(Cbrt(static_cast<double>(x))); }

}  // namespace rt::det
