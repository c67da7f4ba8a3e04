// The program's own sine, cosine, arctangent and arcsine against the x87
// long double functions, which carry 11 more bits than a double, and the
// arcsine also against the C library's.
#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <limits>
#include <random>
#include <vector>

#include "timeangle/angles.hpp"
#include "timeangle/trig.hpp"

namespace orbelia {
namespace {

// |got - ref| in units of the last place of the double nearest ref.
double UlpError(double got, long double ref) {
    // The difference is taken in long double before dividing, so a fraction of a unit shows: a
    // result one double above a reference of 1 scores 1.0, and the right rounding of a value
    // between doubles about 0.5 or less.
    const double r = std::fabs(static_cast<double>(ref));
    const double ulp = r == 0 ? std::numeric_limits<double>::denorm_min() : std::nextafter(r, INFINITY) - r;
    return static_cast<double>(std::fabs(static_cast<long double>(got) - ref) / ulp);
}

TEST(SinCosRad, WithinOneUlpFromSmallArgumentsToTheReductionLimit) {
    std::mt19937_64 random(20261220);
    // Each range gets its own worst case, so a failure names the range it came from.
    for (const double range : {0.5, 4.0, 1e3, 1e5, 1.6e6}) {
        std::uniform_real_distribution<double> pick(-range, range);
        double worst_sin = 0, worst_cos = 0;
        for (int i = 0; i < 200000; ++i) {
            const double x = pick(random);
            const SinCos t = SinCosRad(x);
            worst_sin = std::max(worst_sin, UlpError(t.s, sinl(x)));
            worst_cos = std::max(worst_cos, UlpError(t.c, cosl(x)));
            // The single functions must equal the pair's halves exactly, not merely be as
            // accurate. ASSERT stops at the first mismatch instead of reporting thousands.
            ASSERT_EQ(Sine(x), t.s);
            ASSERT_EQ(Cosine(x), t.c);
        }
        EXPECT_LT(worst_sin, 1.0) << "range " << range;
        EXPECT_LT(worst_cos, 1.0) << "range " << range;
    }
}

TEST(SinCosRad, QuadrantsAndTheHardCasesNearMultiplesOfHalfPi) {
    // Whole multiples of 90 degrees through the degree factor, and the
    // doubles either side of n pi/2, where the reduction must keep the bits
    // that cancellation leaves.
    double worst = 0;
    for (int k = -4000; k <= 4000; ++k) {
        // One factor for every k, so its rounding error grows with k and lands x a little off the
        // true multiple, a different point from the one below.
        const double through_degrees = k * 90 * kRadPerDeg;
        double near = k * 1.5707963267948966;
        for (int step = 0; step < 3; ++step) {
            for (const double x : {through_degrees, near}) {
                // Near such a multiple one of the two results is almost zero, and its unit shrinks
                // with it. At k = 1 the cosine is about 6.1e-17 with a unit near 1.2e-32, so a
                // reduction good only to 1e-20 would fail here.
                worst = std::max({worst, UlpError(Sine(x), sinl(x)), UlpError(Cosine(x), cosl(x))});
            }
            near = std::nextafter(near, INFINITY);
        }
    }
    EXPECT_LT(worst, 1.0);
    EXPECT_EQ(Sine(0.0), 0.0);
    EXPECT_EQ(Cosine(0.0), 1.0);
    // -0.0 == 0.0 holds, so the sign of zero needs a test of its own.
    EXPECT_TRUE(std::signbit(Sine(-0.0)));
    EXPECT_GT(CosDeg(90), -1e-15);
    EXPECT_EQ(SinDeg(30), Sine(30 * kRadPerDeg));
}

TEST(SinCosRad, BeyondTheLimitAndOddValuesAreTheLibrarys) {
    // 1.7e6 lies just past the 1.6e6 of the accuracy test, so the handover has to fall between the
    // two. Equality is exact.
    for (const double x : {1.7e6, -3e7, 1e300}) {
        EXPECT_EQ(Sine(x), std::sin(x)) << x;
        EXPECT_EQ(Cosine(x), std::cos(x)) << x;
    }
    for (const double x : {std::numeric_limits<double>::quiet_NaN(), HUGE_VAL, -HUGE_VAL}) {
        EXPECT_TRUE(std::isnan(Sine(x))) << x;
        EXPECT_TRUE(std::isnan(Cosine(x))) << x;
    }
}

TEST(ArcTanOfRatio, WithinTwoUlpOverEveryMagnitudeAndExactOnTheAxes) {
    std::mt19937_64 random(7);
    std::uniform_real_distribution<double> mantissa(0, 1), exponent(-40, 40);
    double worst = 0;
    for (int i = 0; i < 400000; ++i) {
        // Both arguments are zero or more, so this covers the first quadrant; the separate
        // exponents spread the ratio from tiny to huge.
        const double a = mantissa(random) * std::pow(2.0, exponent(random));
        const double b = mantissa(random) * std::pow(2.0, exponent(random));
        worst = std::max(worst, UlpError(ArcTanOfRatio(a, b), atan2l(a, b)));
        // Near the switch at tan(pi/8) and at 1.
        const double c = 1 + (mantissa(random) - 0.5) * 1e-3;
        // c stays within 0.9995 to 1.0005, so d runs from about 0.41401 to 0.41442, both sides of
        // the switch.
        const double d = 0.41421356237309503 * c;
        worst = std::max({worst, UlpError(ArcTanOfRatio(c, 1), atan2l(c, 1)), UlpError(ArcTanOfRatio(d, 1), atan2l(d, 1))});
    }
    EXPECT_LT(worst, 2.0);
    EXPECT_EQ(ArcTanOfRatio(0, 1), 0);
    EXPECT_EQ(ArcTanOfRatio(1, 0), 1.5707963267948966);
    EXPECT_EQ(ArcTanOfRatio(HUGE_VAL, 1), 1.5707963267948966);
    EXPECT_EQ(ArcTanOfRatio(1, 1), 0.78539816339744828);
    EXPECT_EQ(ArcTanOfRatio(3, 3), ArcTanOfRatio(1, 1));
    EXPECT_TRUE(std::isnan(ArcTanOfRatio(std::numeric_limits<double>::quiet_NaN(), 1)));
}

// Doubles apart, counted along the line of doubles.
std::int64_t UlpsApart(double a, double b) {
    // Maps the sign-and-magnitude bits to integers that rise with the value. A negative double
    // becomes the minimum less its bits: -0.0 gives 0, the same as +0.0, and the smallest negative
    // subnormal gives -1.
    const auto key = [](double x) {
        const std::int64_t i = std::bit_cast<std::int64_t>(x);
        return i >= 0 ? i : std::numeric_limits<std::int64_t>::min() - i;
    };
    // The subtraction needs keys that are not too far apart: arcsines stay within pi/2, whose key
    // is below 2^62, so the difference fits in 64 bits.
    const std::int64_t d = key(a) - key(b);
    return d < 0 ? -d : d;
}

TEST(ArcSine, UnderOneUlpAndAtMostOneFromTheLibraryOverEveryRange) {
    // Uniform over -1..1, crowded near 0 (every magnitude down to 2^-60) and
    // near +-1, and on both sides of the switches at 2^-27, 0.5 and 0.975.
    std::mt19937_64 random(1618);
    std::uniform_real_distribution<double> unit(-1, 1), exponent(-60, 0), near(0.4, 1.1);
    std::vector<double> xs;
    for (int i = 0; i < 300000; ++i) {
        xs.push_back(unit(random));
        // copysign takes only the sign of the second draw; the magnitude comes from the power of
        // two.
        xs.push_back(std::copysign(std::pow(2.0, exponent(random)), unit(random)));
        // Exponents below -54 round to exactly 1, so the end point is sampled too.
        xs.push_back(std::copysign(1 - std::pow(2.0, exponent(random)), unit(random)));
    }
    for (const double edge : {0x1p-27, 0.5, 0.97499990463256836}) {
        double x = edge;
        // Walks 1000 doubles down, then the next loop climbs 2000, covering the edge itself, 1000
        // below it and 999 above.
        for (int k = 0; k < 1000; ++k) x = std::nextafter(x, 0.0);
        for (int k = 0; k < 2000; ++k, x = std::nextafter(x, 2.0)) {
            xs.push_back(x);
            xs.push_back(-x);
        }
    }
    double worst = 0;
    std::int64_t worst_apart = 0;
    for (const double x : xs) {
        const double got = ArcSine(x);
        worst = std::max(worst, UlpError(got, asinl(x)));
        // The bound above is against the true value; this one counts steps from the library's
        // double, where 0 means the same result.
        worst_apart = std::max(worst_apart, UlpsApart(got, std::asin(x)));
        ASSERT_EQ(ArcSine(-x), -got) << x;  // odd, bit for bit
    }
    EXPECT_LT(worst, 1.0);
    EXPECT_LE(worst_apart, 1);
}

TEST(ArcSine, SpecialValues) {
    EXPECT_EQ(ArcSine(1), 1.5707963267948966);
    EXPECT_EQ(ArcSine(-1), -1.5707963267948966);
    EXPECT_EQ(ArcSine(1), std::asin(1.0));
    EXPECT_EQ(ArcSine(0.5), std::asin(0.5));
    EXPECT_EQ(ArcSine(0.0), 0.0);
    EXPECT_FALSE(std::signbit(ArcSine(0.0)));
    EXPECT_TRUE(std::signbit(ArcSine(-0.0)));
    EXPECT_EQ(ArcSine(1e-300), 1e-300);
    // The next term of the series, x^3/6, is about 2^-87 here, far below half a unit of x (2^-81),
    // so x itself is the correctly rounded answer.
    EXPECT_EQ(ArcSine(-0x1p-28), -0x1p-28);
    EXPECT_EQ(ArcSine(std::numeric_limits<double>::denorm_min()), std::numeric_limits<double>::denorm_min());
    // The first value is the smallest double above 1, so the domain must end exactly at 1 with no
    // tolerance.
    for (const double x : {std::nextafter(1.0, 2.0), -1.5, 1e300, HUGE_VAL, -HUGE_VAL,
                           std::numeric_limits<double>::quiet_NaN()}) {
        EXPECT_TRUE(std::isnan(ArcSine(x))) << x;
    }
}

TEST(ArcTan, OddAndWithinTwoUlpOverEveryMagnitude) {
    std::mt19937_64 random(31);
    std::uniform_real_distribution<double> mantissa(-1, 1), exponent(-40, 40);
    double worst = 0;
    for (int i = 0; i < 300000; ++i) {
        // The mantissa carries the sign, so both halves of the line are measured against the
        // reference as well as against each other.
        const double t = mantissa(random) * std::pow(2.0, exponent(random));
        worst = std::max(worst, UlpError(ArcTan(t), atanl(t)));
        ASSERT_EQ(ArcTan(-t), -ArcTan(t)) << t;
    }
    EXPECT_LT(worst, 2.0);
    EXPECT_EQ(ArcTan(0.0), 0.0);
    EXPECT_TRUE(std::signbit(ArcTan(-0.0)));
    // The limits at infinity are the doubles nearest pi/2, reached exactly and not as NaN.
    EXPECT_EQ(ArcTan(HUGE_VAL), 1.5707963267948966);
    EXPECT_EQ(ArcTan(-HUGE_VAL), -1.5707963267948966);
    EXPECT_EQ(ArcTan(1), 0.78539816339744828);
}

}  // namespace
}  // namespace orbelia
