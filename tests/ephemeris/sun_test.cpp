/*
 * Checks the Sun in two stages and the mean anomalies the planet series share. SunGeometric gives
 * the geometric longitude and unperturbed distance and touches little else; SunPlace gives the
 * apparent place, parallax and obliquity. Both write SunLongitude and SunDistance, so what those
 * fields mean depends on which ran last.
 */
#include <cmath>

#include "digits.hpp"
#include "ephemeris/element_record.hpp"

namespace orbelia {
namespace {

using test::ExpectFigures;
using test::Figure;

TEST(SunGeometric, WorkedExampleAt1980January1) {
    ElementRecord r;
    SunGeometric(0.8, r);
    const Figure figures[] = {
        {"geometric longitude", r.SunLongitude, "280.2340220"},
        {"unperturbed distance", r.SunDistance, "0.98329642"},
    };
    ExpectFigures(figures);
}

TEST(SunGeometric, WritesOnlyTheSunsFields) {
    // Every planted value is different, so a swap between fields would show as well as an
    // overwrite.
    ElementRecord r;
    r.Longitude = 11;
    r.Latitude = 12;
    r.Parallax = 13;
    r.Obliquity = 14;
    r.MeanAnomaly = 15;
    SunGeometric(0.8, r);
    EXPECT_EQ(r.Longitude, 11);
    EXPECT_EQ(r.Latitude, 12);
    EXPECT_EQ(r.Parallax, 13);
    EXPECT_EQ(r.Obliquity, 14);
    EXPECT_EQ(r.MeanAnomaly, 15);
}

TEST(SunGeometric, LongitudeIsReducedForEveryT) {
    ElementRecord r;
    for (int i = -5000; i <= 5000; ++i) {
        // One step is about 45 days, in which the Sun moves some 44 degrees, so the samples fall
        // all round the circle. The range is half open: a full 360 must come out as 0.
        const double T = i * 0.001237;  // about -6.2 to +6.2 centuries, odd step
        SunGeometric(T, r);
        ASSERT_GE(r.SunLongitude, 0) << "T = " << T;
        ASSERT_LT(r.SunLongitude, 360) << "T = " << T;
        ASSERT_GT(r.SunDistance, 0.98) << "T = " << T;
        ASSERT_LT(r.SunDistance, 1.02) << "T = " << T;
    }
}

TEST(SunPlace, WorkedExamples) {
    ElementRecord r;
    SunPlace(0.8, r);
    const Figure at08[] = {
        {"apparent longitude", r.Longitude, "280.2244215"},
        {"perturbed distance", r.SunDistance, "0.98326537"},
        {"parallax", r.Parallax, "0.00248435"},
        {"apparent obliquity", r.Obliquity, "23.4396257"},
    };
    ExpectFigures(at08);
    // After SunPlace, SunLongitude holds the apparent 280.2244215 and no longer the geometric
    // 280.2340220.
    EXPECT_EQ(r.SunLongitude, r.Longitude);

    // The same record is used again without clearing, so the second call must overwrite what the
    // first one left.
    SunPlace(0, r);
    const Figure at0[] = {
        {"apparent longitude", r.Longitude, "279.6407957"},
        {"apparent obliquity", r.Obliquity, "23.4518134"},
        {"perturbed distance", r.SunDistance, "0.98326568"},
    };
    ExpectFigures(at0);
}

TEST(SunPlace, LatitudeIsExactlyZeroAndNegativeTIsAccepted) {
    for (double T : {-20.0, -3.7, -1.0, -0.25, 0.0, 0.8, 2.0, 9.5}) {
        ElementRecord r;
        r.Latitude = 5;
        SunPlace(T, r);
        EXPECT_EQ(r.Latitude, 0.0) << "T = " << T;
        EXPECT_TRUE(std::isfinite(r.Longitude) && std::isfinite(r.SunDistance) &&
                    std::isfinite(r.Parallax) && std::isfinite(r.Obliquity))
            << "T = " << T;
        // The corrections added after the reduction stay small.
        EXPECT_GT(r.Longitude, -0.03) << "T = " << T;
        // The result is not reduced again after the corrections, so it can end just below 0 or
        // just past 360. At T = 0.8 it shifts by -0.0096005.
        EXPECT_LT(r.Longitude, 360.03) << "T = " << T;
    }
}

// Five decimals allow an error of 0.000005 degrees. Venus's value here is the one without its
// long-period correction.
TEST(MeanAnomalies, WorkedExample) {
    const MeanAnomalySet s = MeanAnomalies(0.8);
    const Figure figures[] = {
        {"Sun M", s.Sun, "29157.71553"},
        {"Mercury M1", s.Mercury, "119680.29162"},
        {"Venus M2", s.Venus, "47026.84714"},
        {"Mars M4", s.Mars, "15631.41596"},
        {"Jupiter M5", s.Jupiter, "2653.08148"},
    };
    ExpectFigures(figures);
}

TEST(MeanAnomalies, NegativeTGivesUnreducedFiniteValues) {
    const MeanAnomalySet s = MeanAnomalies(-2.5);
    // The Sun's anomaly grows by about 36000 degrees a century, so T = -2.5 gives roughly -89640.
    EXPECT_LT(s.Sun, -80000);  // not brought back into 0..360
    EXPECT_TRUE(std::isfinite(s.Mercury) && std::isfinite(s.Venus) && std::isfinite(s.Mars) &&
                std::isfinite(s.Jupiter));
}

}  // namespace
}  // namespace orbelia
