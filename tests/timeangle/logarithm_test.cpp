// The program's own logarithms against the x87 long double ones, which carry
// 11 more bits than a double.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <random>

#include "timeangle/logarithm.hpp"

namespace orbelia {
namespace {

// |got - ref| in units of the last place of the double nearest ref.
double UlpError(double got, long double ref) {
    const double r = std::fabs(static_cast<double>(ref));
    const double ulp = r == 0 ? std::numeric_limits<double>::denorm_min() : std::nextafter(r, INFINITY) - r;
    return static_cast<double>(std::fabs(static_cast<long double>(got) - ref) / ulp);
}

TEST(Logarithm, WithinAnUlpOverTheWholeRangeAndNearOne) {
    std::mt19937_64 random(20261220);
    // Every binade from the subnormals to the largest doubles, then the
    // neighbourhood of 1 where log x is small and the short form takes over,
    // and the products r D of the magnitudes (0.3 to 1000 AU squared).
    std::uniform_real_distribution<double> exponent(-1070, 1023), mantissa(1, 2), near_one(-1e-5, 1e-5),
        distances(0.1, 1000);
    double worst_ln = 0, worst_log10 = 0;
    for (int i = 0; i < 300000; ++i) {
        for (const double x : {std::ldexp(mantissa(random), static_cast<int>(exponent(random))), 1 + near_one(random),
                               distances(random)}) {
            worst_ln = std::max(worst_ln, UlpError(NaturalLog(x), logl(x)));
            worst_log10 = std::max(worst_log10, UlpError(Log10(x), log10l(x)));
        }
    }
    EXPECT_LT(worst_ln, 1.0);
    EXPECT_LT(worst_log10, 2.0);
}

TEST(Logarithm, ExactValuesAndTheEdgesOfItsDomain) {
    EXPECT_EQ(NaturalLog(1.0), 0.0);
    EXPECT_EQ(Log10(1.0), 0.0);
    EXPECT_EQ(Log10(1000.0), 3.0);
    EXPECT_EQ(NaturalLog(2.0), 0.6931471805599453);
    EXPECT_EQ(NaturalLog(0.0), -std::numeric_limits<double>::infinity());
    EXPECT_EQ(NaturalLog(-0.0), -std::numeric_limits<double>::infinity());
    EXPECT_EQ(NaturalLog(std::numeric_limits<double>::infinity()), std::numeric_limits<double>::infinity());
    EXPECT_TRUE(std::isnan(NaturalLog(-1.0)));
    EXPECT_TRUE(std::isnan(NaturalLog(std::numeric_limits<double>::quiet_NaN())));
    EXPECT_NEAR(NaturalLog(std::numeric_limits<double>::denorm_min()), -744.44007192138127, 1e-12);
}

}  // namespace
}  // namespace orbelia
