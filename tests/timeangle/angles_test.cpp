// Degree trigonometry, range reduction, octants and the DD.MMSS conversions.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <random>

#include "timeangle/angles.hpp"

namespace orbelia {
namespace {

TEST(IntAndRound, TruncateTowardZeroAndRoundHalvesToEven) {
    EXPECT_EQ(Int(2.9), 2.0);
    EXPECT_EQ(Int(-2.9), -2.0);
    EXPECT_EQ(Int(-0.5), 0.0);
    struct Case { double x, rounded; };
    const Case cases[] = {{2.5, 2}, {3.5, 4}, {-2.5, -2}, {-3.5, -4}, {0.5, 0}, {1.5, 2},
                          {2.4999, 2}, {2.5001, 3}, {-0.7, -1}};
    for (const Case& c : cases) EXPECT_EQ(RoundHalfEven(c.x), c.rounded) << c.x;
}

TEST(ArcSinDeg, KnownValuesAndSlightlyPastOne) {
    struct Case { double x, degrees; };
    const Case cases[] = {{1, 90}, {-1, -90}, {0.5, 30}, {-0.5, -30}, {0, 0},
                          {std::sqrt(0.5), 45}, {0.8660254037844386, 60}};
    for (const Case& c : cases) EXPECT_NEAR(ArcSinDeg(c.x), c.degrees, 1e-10) << c.x;
    // Rounding can push a sine a little past 1: still defined, still near 90.
    const double past = 1 + 4 * std::numeric_limits<double>::epsilon();
    EXPECT_NEAR(ArcSinDeg(past), 90, 1e-5);
    EXPECT_NEAR(ArcSinDeg(-past), -90, 1e-5);
    EXPECT_FALSE(std::isnan(ArcSinDeg(1.5)));
}

TEST(ArcTanXY, FourQuadrantsAndTheAxes) {
    // x is the cosine part, y the sine part.
    struct Case { double x, y, degrees; };
    const Case cases[] = {
        {0, 0, 0},     {0, 1, 90},     {0, -1, 270},  {-1, 0, 180},     {1, -1, 315},
        {1, 0, 0},     {1, 1, 45},     {-1, 1, 135},  {-1, -1, 225},    {2, 2 * std::sqrt(3.0), 60},
    };
    for (const Case& c : cases) {
        const double r = ArcTanXY(c.x, c.y);
        EXPECT_NEAR(r, c.degrees, 1e-10) << c.x << ", " << c.y;
        EXPECT_GE(r, 0);
        EXPECT_LT(r, 360);
    }
}

TEST(ArcTanXY, StaysBelow360AndNeverNegativeZero) {
    // A sine part a hair below zero: the sum 360 + (-tiny) rounds to 360.
    EXPECT_EQ(ArcTanXY(1, -1e-30), 0.0);
    EXPECT_FALSE(std::signbit(ArcTanXY(1, -0.0)));
    EXPECT_FALSE(std::signbit(ArcTanXY(1, -1e-30)));
    EXPECT_LT(ArcTanXY(1, -1e-12), 360);
}

TEST(CompassOctant, SectorsIncludeTheirLowerBound) {
    struct Case { double a; int octant; };
    const Case cases[] = {
        {22.5, 2},    {22.4999, 1}, {337.5, 1},  {337.4999, 8}, {-10, 1},    {360, 1},   {0, 1},
        {67.4999, 2}, {67.5, 3},    {112.5, 4},  {157.5, 5},    {202.4999, 5}, {202.5, 6}, {247.5, 7},
        {292.4999, 7}, {292.5, 8},  {180, 5},    {90, 3},       {270, 7},
    };
    for (const Case& c : cases) EXPECT_EQ(CompassOctant(c.a), c.octant) << c.a;
}

TEST(Normalise, NegativeAndLargeInputsComeIntoRange) {
    struct Case { double in, out; };
    const Case hours[] = {{-1, 23}, {-24, 0}, {48, 0}, {25, 1}, {0, 0}, {23.5, 23.5}, {-47.5, 0.5}, {-0.25, 23.75}};
    for (const Case& c : hours) EXPECT_NEAR(Norm24(c.in), c.out, 1e-12) << c.in;
    const Case degrees[] = {{-370, 350}, {720, 0}, {-360, 0}, {361, 1}, {-90, 270}, {359.5, 359.5}};
    for (const Case& c : degrees) EXPECT_NEAR(Norm360(c.in), c.out, 1e-10) << c.in;
    // A tiny negative value comes out as 0, not as the full 24 or 360.
    EXPECT_EQ(Norm24(-1e-17), 0.0);
    EXPECT_EQ(Norm360(-1e-14), 0.0);
    EXPECT_LT(Norm24(-1e-12), 24.0);
    EXPECT_GE(Norm24(-24), 0.0);
    EXPECT_GE(Norm360(-720), 0.0);
}

TEST(Normalise, Wrap180GivesTheSideOfATarget) {
    // -180 belongs to the range, +180 does not: a body exactly opposite its
    // target is on one side only, so a crossing is counted once.
    struct Case { double in, out; };
    const Case cases[] = {{0, 0},        {179.5, 179.5}, {180, -180},   {-180, -180}, {-180.5, 179.5},
                          {359, -1},     {-359, 1},      {540, -180},   {725, 5},     {-725, -5},
                          {0.25, 0.25},  {-0.25, -0.25}, {360, 0},      {-360, 0}};
    for (const Case& c : cases) EXPECT_EQ(Wrap180(c.in), c.out) << c.in;
    // Of a difference of two reduced angles, the short way round.
    EXPECT_EQ(Wrap180(Norm360(10) - Norm360(350)), 20);
    EXPECT_EQ(Wrap180(Norm360(350) - Norm360(10)), -20);
}

TEST(Normalise, WholeTurnsComeOffExactly) {
    // fmod is exact, so a positive remainder must be the very same double,
    // even where the remainder is small against the input (a lunar argument
    // of years -5000 or 5000 holds tens of millions of degrees).
    std::mt19937_64 random(360);
    std::uniform_real_distribution<double> pick(0, 1);
    for (int i = 0; i < 100000; ++i) {
        const double v = pick(random) * std::pow(10.0, 1 + 8 * pick(random));
        EXPECT_EQ(Norm360(v), std::fmod(v, 360.0)) << v;
        EXPECT_EQ(Norm24(v), std::fmod(v, 24.0)) << v;
        const double below = std::fmod(-v, 360.0);
        EXPECT_EQ(Norm360(-v), below == 0 ? 0.0 : below + 360 >= 360 ? 0.0 : below + 360) << -v;
    }
    EXPECT_EQ(Norm360(360.0 * 86400 + 1e-9), std::fmod(360.0 * 86400 + 1e-9, 360.0));
    // Past 2^52 every double is whole; the wide form still lands in range.
    const double huge = Norm360(1e300);
    EXPECT_GE(huge, 0.0);
    EXPECT_LT(huge, 360.0);
}

TEST(Sexagesimal, ConversionsBothWays) {
    struct Case { double packed, decimal; };
    const Case cases[] = {
        {12.3045, 12.5125}, {-0.3, -0.5},    {41.2530, 41.425}, {1.15, 1.25},
        {0, 0},             {-33.5203, -33.8675}, {23.5959, 23 + 59 / 60.0 + 59 / 3600.0},
    };
    for (const Case& c : cases) {
        EXPECT_NEAR(DmsToDecimal(c.packed), c.decimal, 1e-9) << c.packed;
        EXPECT_NEAR(DecimalToDms(c.decimal), c.packed, 1e-9) << c.decimal;
    }
    // Minutes and seconds digits are not checked: they simply add up.
    EXPECT_NEAR(DmsToDecimal(12.75), 13.25, 1e-9);
    EXPECT_NEAR(DmsToDecimal(10.0060), 10 + 1 / 60.0, 1e-9);
}

TEST(Sexagesimal, RoundedSecondsCarryIntoMinutesAndDegrees) {
    EXPECT_NEAR(DecimalToDms(23.999999), 24.0, 1e-12);
    EXPECT_NEAR(DecimalToDms(-23.999999), -24.0, 1e-12);
    // 59.995 minutes are 59m 59.7s: the seconds round to 60 and carry twice.
    EXPECT_NEAR(DecimalToDms(10 + 59.995 / 60), 11.0, 1e-12);
    // 59.99 minutes are 59m 59.4s: they round down and carry nothing.
    EXPECT_NEAR(DecimalToDms(10 + 59.99 / 60), 10.5959, 1e-12);
}

TEST(Sexagesimal, WholeSecondValuesRoundTrip) {
    // Every DD.MMSS with minutes and seconds below 60 comes back unchanged.
    for (int d : {0, 1, 12, 45, 89, 179, 359}) {
        for (int m = 0; m < 60; m += 7) {
            for (int s = 0; s < 60; s += 3) {
                for (double sign : {1.0, -1.0}) {
                    const double packed = sign * (d + m / 100.0 + s / 10000.0);
                    const double decimal = DmsToDecimal(packed);
                    EXPECT_NEAR(decimal, sign * (d + m / 60.0 + s / 3600.0), 1e-9) << packed;
                    EXPECT_NEAR(DecimalToDms(decimal), packed, 1e-9) << packed;
                }
            }
        }
    }
}

}  // namespace
}  // namespace orbelia
