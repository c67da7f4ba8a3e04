/*
 * Checks the Moon's place at three depths: the arguments from MoonArguments, the raw sums from
 * MoonSeries and the finished ElementRecord from MoonPlace, all for the same T. With the
 * intermediate figures compared too, a failure shows at which stage a value went astray. Further
 * tests cover the fields MoonPlace must not touch, negative T, and the structure of the term
 * tables.
 */
#include <cmath>

#include "digits.hpp"
#include "ephemeris/element_record.hpp"
#include "ephemeris/series_detail.hpp"
#include "ephemeris/series_tables.hpp"
#include "timeangle/angles.hpp"

namespace orbelia {
namespace {

using test::ExpectFigures;
using test::Figure;

// The longitude figures take the longitude term in 2D - 2M - M' with its
// positive sign (385289.7299073 and 265.2934197); with that sign reversed they
// would read 385289.7333949 and 265.2903392.
TEST(MoonPlace, WorkedExampleAt1980January1) {
    // The Sun's anomaly here, 29157.7139343, is not the 29157.71553 that MeanAnomalies gives for
    // the same T, so the two must not be swapped for one another.
    const LunarArguments a = MoonArguments(0.8);
    ElementRecord r;
    MoonPlace(0.8, r);
    const LunarPlace p = MoonSeries(0.8);
    // B and beta differ (-4.4577357 against -4.4594276), so the stored latitude is not the plain
    // sum of the series. The longitude is stored unreduced: taking 1070 turns, or 385200 degrees,
    // from 385289.7299073 leaves the 89.7299073 expected of Norm360.
    const Figure figures[] = {
        {"L'", a.MeanLongitude, "385284.7450199"},
        {"M", a.SunMeanAnomaly, "29157.7139343"},
        {"M'", a.MoonMeanAnomaly, "382055.1956894"},
        {"D", a.MeanElongation, "356564.4346690"},
        {"F", a.ArgumentOfLatitude, "386572.8573070"},
        {"E", a.EccentricityFactor, "0.997999187"},
        {"lambda", r.Longitude, "385289.7299073"},
        {"lambda reduced", Norm360(r.Longitude), "89.7299073"},
        {"B", p.LatitudeSum, "-4.4577357"},
        {"beta", r.Latitude, "-4.4594276"},
        {"pi", r.Parallax, "0.9449954"},
    };
    ExpectFigures(figures);
    EXPECT_EQ(r.MoonGeocentricLongitude, r.Longitude);
}

TEST(MoonPlace, WorkedExampleAt1900January0) {
    const LunarArguments a = MoonArguments(0);
    ElementRecord r;
    MoonPlace(0, r);
    const LunarPlace p = MoonSeries(0);
    const Figure figures[] = {
        {"L'", a.MeanLongitude, "270.4314951"},
        {"M", a.SunMeanAnomaly, "358.4744473"},
        {"M'", a.MoonMeanAnomaly, "296.1018275"},
        {"D", a.MeanElongation, "350.7362028"},
        {"F", a.ArgumentOfLatitude, "11.2737851"},
        {"lambda", r.Longitude, "265.2934197"},
        {"B", p.LatitudeSum, "0.4608597"},
        {"beta", r.Latitude, "0.4609346"},
        {"pi", r.Parallax, "0.9864135"},
    };
    ExpectFigures(figures);
    // At the epoch the factor must be exactly 1, so no tolerance is given.
    EXPECT_EQ(a.EccentricityFactor, 1.0);
}

// Sun and Moon can share one record as far as these fields go. Longitude, Latitude and Parallax
// are written by SunPlace as well, so the Sun's values must be read before MoonPlace runs on the
// same record.
TEST(MoonPlace, LeavesTheSunsFieldsAndTheObliquityAlone) {
    ElementRecord r;
    r.Obliquity = 23.44;
    r.SunLongitude = 280;
    r.SunDistance = 0.98;
    r.MeanAnomaly = 7;
    MoonPlace(0.8, r);
    EXPECT_EQ(r.Obliquity, 23.44);
    EXPECT_EQ(r.SunLongitude, 280);
    EXPECT_EQ(r.SunDistance, 0.98);
    EXPECT_EQ(r.MeanAnomaly, 7);
}

TEST(MoonPlace, NegativeTGivesAPlausiblePlace) {
    for (double T : {-0.5, -3.0, -12.0}) {
        ElementRecord r;
        MoonPlace(T, r);
        ASSERT_TRUE(std::isfinite(r.Longitude)) << "T = " << T;
        EXPECT_LT(std::fabs(r.Latitude), 5.4) << "T = " << T;
        EXPECT_GT(r.Parallax, 0.89) << "T = " << T;  // 54 to 62 minutes of arc
        EXPECT_LT(r.Parallax, 1.03) << "T = " << T;
        EXPECT_LT(r.Longitude, 0) << "T = " << T;  // not reduced
    }
}

// The tables must have the lengths, the multipliers of M and the smallest
// amplitudes of the published series.
struct SeriesShape {
    const char* name;
    const series::LunarTerm* terms;
    // withE counts the rows whose multiplier of M is 1 or -1, withE2 those with 2 or -2.
    // lastAmplitude keeps its sign, as in the latitude table.
    int count, withE, withE2;
    double lastAmplitude;
};

TEST(LunarTables, HaveThePublishedShape) {
    const SeriesShape shapes[] = {
        {"longitude", series::kLunarLongitudeTerms, 50, 18, 5, 0.000486},
        {"latitude", series::kLunarLatitudeTerms, 45, 15, 1, -0.000283},
        {"parallax", series::kLunarParallaxTerms, 30, 12, 1, 0.000019},
    };
    // SeriesShape holds a bare pointer, which loses the array's length. These checks tie the
    // counts typed above to the real arrays, so the loop cannot run past an end; change both
    // together.
    static_assert(std::size(series::kLunarLongitudeTerms) == 50);
    static_assert(std::size(series::kLunarLatitudeTerms) == 45);
    static_assert(std::size(series::kLunarParallaxTerms) == 30);
    for (const SeriesShape& s : shapes) {
        int withE = 0, withE2 = 0;
        for (int i = 0; i < s.count; ++i) {
            const series::LunarTerm& t = s.terms[i];
            withE += std::abs(t.m) == 1;
            withE2 += std::abs(t.m) == 2;
            // Bounds on each multiplier catch a slipped column or a mistyped digit that the totals
            // would miss.
            EXPECT_TRUE(t.d >= -3 && t.d <= 4 && t.m >= -2 && t.m <= 2 && t.mp >= -3 && t.mp <= 4 &&
                        t.f >= -3 && t.f <= 3)
                << s.name << " row " << i + 1;
            if (i > 0) {
                // Sizes are compared without sign, and equal neighbours are allowed.
                EXPECT_LE(std::fabs(t.amplitude), std::fabs(s.terms[i - 1].amplitude))
                    << s.name << " row " << i + 1 << " out of order";
            }
        }
        EXPECT_EQ(withE, s.withE) << s.name;
        EXPECT_EQ(withE2, s.withE2) << s.name;
        EXPECT_EQ(s.terms[s.count - 1].amplitude, s.lastAmplitude) << s.name;
    }
}

}  // namespace
}  // namespace orbelia
