// The game's own sine, cosine, arc tangent and exponential: close to the true
// values everywhere the game uses them, and exact where the answer is exact.
#include "platform/runtime/DetMath.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

using rt::det::Acos;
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

}  // namespace
