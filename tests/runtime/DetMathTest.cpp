// The game's own sine, cosine, arc tangent and exponential: close to the true
// values everywhere the game uses them, and exact where the answer is exact.
#include "platform/runtime/DetMath.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstring>

#include "platform/runtime/Math.h"

namespace {

using rt::det::Acos;
using rt::det::Cbrt;
using rt::det::Log;
using rt::det::Pow;
using rt::det::Asin;
using rt::det::Atan2;
using rt::det::Cos;
using rt::det::Exp;
using rt::det::Sin;

// Double results against the C library's long double, across many turns
// either way: a wrong polynomial term or a quadrant mix-up shows at once.
TEST(DetMath, SineAndCosineMatchTheTrueValuesOverManyTurns) {
  for (int i = -20000; i <= 20000; ++i) {
    const double x = i * 0.00731;
    ASSERT_NEAR(rt::det::Sin(x), std::sin(static_cast<long double>(x)), 2e-16 * (1 + std::fabs(x))) << x;
    ASSERT_NEAR(rt::det::Cos(x), std::cos(static_cast<long double>(x)), 2e-16 * (1 + std::fabs(x))) << x;
  }
}

// The page's library has no std::bit_cast.
uint64_t Bits(double x) {
  uint64_t b;
  std::memcpy(&b, &x, sizeof b);
  return b;
}

// Sine and cosine alone evaluate only their quadrant's polynomial; they must
// give SinCos's bits exactly, or play would change with the caller.
TEST(DetMath, SineAndCosineAloneGiveSinCosBitsInEveryQuadrant) {
  for (int i = -4000; i <= 4000; ++i) {
    const double x = i * 0.003927;  // about pi/800: every quadrant, both signs
    double s, c;
    rt::det::SinCos(x, s, c);
    ASSERT_EQ(Bits(rt::det::Sin(x)), Bits(s)) << x;
    ASSERT_EQ(Bits(rt::det::Cos(x)), Bits(c)) << x;
  }
  for (double x : {0.0, -0.0, HUGE_VAL, -HUGE_VAL, std::nan("")}) {
    double s, c;
    rt::det::SinCos(x, s, c);
    EXPECT_EQ(Bits(rt::det::Sin(x)), Bits(s)) << x;
    EXPECT_EQ(Bits(rt::det::Cos(x)), Bits(c)) << x;
  }
}

TEST(DetMath, FloatResultsAreWithinAnUlp) {
  for (int i = -5000; i <= 5000; ++i) {
    const float x = static_cast<float>(i) * 0.0173f;
    EXPECT_LE(std::fabs(Sin(x) - static_cast<float>(std::sin(static_cast<double>(x)))),
              std::nextafter(std::fabs(Sin(x)), 10.0f) - std::fabs(Sin(x)))
        << x;
    EXPECT_LE(std::fabs(Cos(x) - static_cast<float>(std::cos(static_cast<double>(x)))),
              std::nextafter(std::fabs(Cos(x)), 10.0f) - std::fabs(Cos(x)))
        << x;
  }
}

TEST(DetMath, ArcTangentCoversEveryQuadrantAndTheAxes) {
  for (int i = -400; i <= 400; ++i) {
    for (int j = -400; j <= 400; j += 7) {
      const double y = i * 0.37, x = j * 0.29;
      ASSERT_NEAR(Atan2(y, x), std::atan2(y, x), 1e-15) << y << ", " << x;
    }
  }
  struct Case {
    double y, x, want;
  };
  const Case cases[] = {{0.0, 1.0, 0.0},          {1.0, 0.0, M_PI / 2},  {-1.0, 0.0, -M_PI / 2},
                        {0.0, -1.0, M_PI},        {-0.0, -1.0, -M_PI},  {0.0, 0.0, 0.0},
                        {1.0, INFINITY, 0.0},     {INFINITY, 1.0, M_PI / 2}, {1.0, -INFINITY, M_PI},
                        {INFINITY, INFINITY, M_PI / 4}};
  for (const Case& c : cases) EXPECT_DOUBLE_EQ(Atan2(c.y, c.x), c.want) << c.y << ", " << c.x;
  EXPECT_TRUE(std::isnan(Atan2(std::nan(""), 1.0)));
}

TEST(DetMath, InverseSineAndCosineAtTheirEnds) {
  EXPECT_FLOAT_EQ(Asin(1.0f), static_cast<float>(M_PI / 2));
  EXPECT_FLOAT_EQ(Asin(-1.0f), static_cast<float>(-M_PI / 2));
  EXPECT_FLOAT_EQ(Acos(1.0f), 0.0f);
  EXPECT_FLOAT_EQ(Acos(-1.0f), static_cast<float>(M_PI));
  for (int i = -100; i <= 100; ++i) {
    const float v = static_cast<float>(i) / 100.0f;
    EXPECT_NEAR(Asin(v), std::asin(v), 2e-7f) << v;
    EXPECT_NEAR(Acos(v), std::acos(v), 4e-7f) << v;
  }
}

TEST(DetMath, ExponentialAcrossItsRange) {
  for (int i = -700; i <= 700; ++i) {
    const double x = i * 1.01;
    ASSERT_NEAR(Exp(x) / std::exp(x), 1.0, 4e-16) << x;
  }
  EXPECT_EQ(Exp(0.0), 1.0);
  EXPECT_EQ(Exp(-1000.0), 0.0);
  EXPECT_TRUE(std::isinf(Exp(1000.0)));
}

TEST(DetMath, LogarithmPowerAndCubeRootAcrossTheirRanges) {
  for (int i = -300; i <= 300; ++i) {
    const double x = std::pow(10.0, i * 0.997);
    ASSERT_NEAR(Log(x), std::log(x), 4e-16 * (1 + std::fabs(std::log(x)))) << x;
    ASSERT_NEAR(Cbrt(x) / std::cbrt(x), 1.0, 1e-15) << x;  // within a few ulps
    ASSERT_NEAR(Cbrt(-x) / std::cbrt(-x), 1.0, 1e-15) << -x;
  }
  for (int i = 1; i <= 100; ++i) {
    const float t = static_cast<float>(i) / 100.0f;
    EXPECT_NEAR(Pow(t, 0.7f), std::pow(t, 0.7f), 2e-7f) << t;
    EXPECT_NEAR(Pow(t * 30.0f, 2.5f) / std::pow(t * 30.0f, 2.5f), 1.0f, 2e-7f) << t;
  }
  EXPECT_EQ(Log(1.0), 0.0);
  EXPECT_EQ(Cbrt(27.0), 3.0);
  EXPECT_EQ(Cbrt(0.0), 0.0);
  EXPECT_EQ(Pow(0.0f, 0.7f), 0.0f);
  EXPECT_EQ(Pow(5.0f, 0.0f), 1.0f);
  EXPECT_TRUE(std::isinf(Log(0.0)));
  EXPECT_TRUE(std::isnan(Log(-1.0)));
}

// The rotations built on them are glm's to within float rounding, so content
// authored against glm's conventions turns the same way.
TEST(DetMath, RotationsAgreeWithGlm) {
  const rt::Vec3 axes[] = {{1, 0, 0}, {0, 1, 0}, {0, 0, 1}, glm::normalize(rt::Vec3(1, -2, 0.5f))};
  for (const rt::Vec3& axis : axes) {
    for (int i = -36; i <= 36; ++i) {
      const float angle = static_cast<float>(i) * 0.31f;
      const rt::Quat q = rt::AngleAxis(angle, axis), want = glm::angleAxis(angle, axis);
      for (int k = 0; k < 4; ++k) ASSERT_NEAR(q[k], want[k], 1e-6f) << angle;
      const rt::Mat4 base = glm::translate(rt::Mat4(1.0f), rt::Vec3(1, 2, 3));
      const rt::Mat4 m = rt::Rotate(base, angle, axis * 2.0f), wantM = glm::rotate(base, angle, axis * 2.0f);
      for (int c = 0; c < 4; ++c)
        for (int r = 0; r < 4; ++r) ASSERT_NEAR(m[c][r], wantM[c][r], 2e-6f) << angle;
    }
  }
  const rt::Quat from = rt::AngleAxis(0.3f, axes[3]), to = rt::AngleAxis(2.9f, axes[1]);
  for (int i = 0; i <= 10; ++i) {
    const float t = static_cast<float>(i) / 10.0f;
    const rt::Quat q = rt::Slerp(from, to, t), want = glm::slerp(from, to, t);
    for (int k = 0; k < 4; ++k) EXPECT_NEAR(q[k], want[k], 2e-6f) << t;
    // The shorter way round, and a plain blend of two nearly equal rotations.
    const rt::Quat flipped = rt::Slerp(from, -to, t), wantFlipped = glm::slerp(from, -to, t);
    for (int k = 0; k < 4; ++k) EXPECT_NEAR(flipped[k], wantFlipped[k], 2e-6f) << t;
    const rt::Quat near = rt::Slerp(from, from, t);
    for (int k = 0; k < 4; ++k) EXPECT_FLOAT_EQ(near[k], from[k]) << t;
  }
}

}  // namespace
