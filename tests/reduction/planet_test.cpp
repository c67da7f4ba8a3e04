// Kepler's equation and the planets' geocentric place from hand-made elements.
#include <gtest/gtest.h>

#include <cmath>
#include <random>

#include "reduction/cells.hpp"
#include "reduction/planet.hpp"
#include "timeangle/angles.hpp"
#include "timeangle/trig.hpp"

namespace orbelia {
namespace {

TEST(SolveKepler, CircularOrbitSettlesOnTheFirstPass) {
    const KeplerSolution k = SolveKepler(123.4, 0.0);
    EXPECT_EQ(k.passes, 1);
    EXPECT_EQ(k.E, 123.4);
}

TEST(SolveKepler, ConvergedValueSatisfiesTheEquation) {
    struct Case {
        double M, e;
    } cases[] = {{119680.29162, 0.2056}, {47026.84714, 0.0068}, {2653.08148, 0.048}, {-3000.5, 0.2}, {10, 0.24}};
    for (const Case& c : cases) {
        const KeplerSolution k = SolveKepler(c.M, c.e);
        EXPECT_LE(k.passes, kKeplerPassLimit);
        const double residual = k.E - kDegPerRad * c.e * std::sin(k.E * kRadPerDeg) - c.M;
        EXPECT_NEAR(residual, 0, 1e-9) << "M " << c.M << " e " << c.e;
    }
}

TEST(SolveKepler, CyclingNewtonStepsStopAtThePassLimitWithASolution) {
    // In doubles these steps fall into a cycle between neighbouring values and
    // never repeat one exactly: without the limit the loop would not end.
    const KeplerSolution k = SolveKepler(15631.41596, 0.048);
    EXPECT_EQ(k.passes, kKeplerPassLimit);
    const double residual = k.E - kDegPerRad * 0.048 * std::sin(k.E * kRadPerDeg) - 15631.41596;
    EXPECT_NEAR(residual, 0, 1e-9);
}

TEST(SolveKepler, SineAndCosineAreThoseOfTheValueReturned) {
    // Random planets' cases with the cycling ones among them (about one in
    // fifty): settled or stopped at the limit, the sine and cosine handed on
    // are E's own, and a cycling case ends on the limit's last pass.
    std::mt19937_64 random(4242);
    std::uniform_real_distribution<double> anomaly(-2e5, 2e5), eccentricity(0, 0.25);
    int cycling = 0;
    for (int round = 0; round < 10000; ++round) {
        const double M = anomaly(random), e = eccentricity(random);
        const KeplerSolution k = SolveKepler(M, e);
        ASSERT_EQ(k.CosE, CosDeg(k.E)) << M << " " << e;
        ASSERT_EQ(k.SinE, SinDeg(k.E)) << M << " " << e;
        ASSERT_LE(k.passes, kKeplerPassLimit);
        if (k.passes == kKeplerPassLimit) {
            ++cycling;
            // The step from the value returned moves it: it did not settle.
            const double next = k.E + (M + kDegPerRad * e * SinDeg(k.E) - k.E) / (1 - e * CosDeg(k.E));
            EXPECT_NE(next, k.E);
        }
    }
    EXPECT_GT(cycling, 20);
}

TEST(PlanetHeliocentric, CircularOrbitInTheEcliptic) {
    ElementRecord rec;
    rec.SemiMajorAxis = 1.5;
    rec.Eccentricity = 0;
    rec.MeanAnomaly = 123.4;
    rec.MeanLongitude = 200;
    rec.RadiusPerturbation = 0.01;
    rec.LongitudePerturbation = 0.5;
    rec.LatitudePerturbation = -0.25;
    const HeliocentricPlace h = PlanetHeliocentric(rec);
    EXPECT_EQ(h.KeplerPasses, 1);
    EXPECT_DOUBLE_EQ(h.Radius, 1.51);
    // nu = M, so the argument of latitude is the mean longitude.
    EXPECT_NEAR(Norm360(h.Longitude), 200.5, 1e-9);
    EXPECT_NEAR(h.Latitude, -0.25, 1e-12);
}

TEST(PlanetHeliocentric, InclinedOrbitAtTheTopOfItsLatitude) {
    ElementRecord rec;
    rec.SemiMajorAxis = 1;
    rec.Eccentricity = 0;
    rec.MeanAnomaly = 0;
    rec.MeanLongitude = 130;  // u = L - Omega = 90
    rec.AscendingNode = 40;
    rec.Inclination = 7;
    const HeliocentricPlace h = PlanetHeliocentric(rec);
    EXPECT_NEAR(h.Latitude, 7, 1e-9);
    EXPECT_NEAR(Norm360(h.Longitude), 130, 1e-9);
}

// A planet in the ecliptic seen with the Sun at longitude 0, 1 AU away.
struct Seen {
    ElementRecord rec;
    BodyReport report;
};
PlotConstants SunAtZeroOneAuAway() {
    PlotConstants k;
    k.SunLongitude = 0;
    k.SunDistance = 1;
    k.SinSunLongitude = 0;
    k.CosSunLongitude = 1;
    return k;
}

Seen SeeFrom(Body body, double helio_longitude, double radius) {
    Seen s;
    HeliocentricPlace h;
    h.Longitude = helio_longitude;
    h.Radius = radius;
    h.KeplerPasses = 3;
    s.report.body = body;
    PlanetGeocentric(body, SunAtZeroOneAuAway(), h, s.rec, s.report);
    return s;
}

TEST(PlanetGeocentric, BehindTheSunAndInOpposition) {
    // Behind the Sun: lambda - sun is 0, the elongation 0, the evening side.
    const Seen behind = SeeFrom(Body::Mars, 0, 1.5);
    EXPECT_EQ(behind.rec.Longitude, 0);
    EXPECT_DOUBLE_EQ(behind.report.GeocentricDistance, 2.5);
    EXPECT_EQ(DegreesText(behind.report.ApparentElongation), "0.00\xF8");
    EXPECT_EQ(ElongationInLongitudeText(behind.report.ElongationInLongitude, behind.report.Evening), "0.00\xF8_Ev");
    EXPECT_EQ(behind.report.KeplerPasses, 3);

    // In opposition: 180 from the Sun, shown as 180.00 on the morning side.
    const Seen opposite = SeeFrom(Body::Jupiter, 180, 5.2);
    EXPECT_NEAR(opposite.rec.Longitude, 180, 1e-12);
    EXPECT_NEAR(opposite.report.ElongationInLongitude, 180, 1e-12);
    EXPECT_EQ(DegreesText(opposite.report.ApparentElongation), "180.00\xF8");
    // Jupiter 4.2 AU away is 46.9 seconds of arc across.
    EXPECT_NEAR(opposite.report.GeocentricDistance, 4.2, 1e-12);
    EXPECT_NEAR(opposite.report.GeocentricDiameter, 46.87, 0.01);
    EXPECT_EQ(PlanetDiameterText(opposite.report.GeocentricDiameter), "46.9\"");
    EXPECT_EQ(DistanceAuText(opposite.report.GeocentricDistance), "4.200_Au");
    // The horizontal parallax is 8.794 seconds of arc at 1 AU.
    EXPECT_NEAR(opposite.rec.Parallax * 3600, 8.794 / 4.2, 1e-6);
}

TEST(Elongations, ConjunctionOppositionAndTheSides) {
    EXPECT_EQ(DegreesText(ElongationFromCosine(1)), "0.00\xF8");
    EXPECT_EQ(DegreesText(ElongationFromCosine(-1)), "180.00\xF8");
    EXPECT_NEAR(ElongationFromCosine(1), 0, 1e-12);
    EXPECT_NEAR(ElongationFromCosine(-1), 180, 1e-12);
    EXPECT_NEAR(ElongationFromCosine(0), 90, 1e-12);
    EXPECT_NEAR(ElongationFromCosine(0.5), 60, 1e-9);
    EXPECT_NEAR(ElongationFromCosine(-0.5), 120, 1e-9);

    struct Case {
        double lambda, sun, shown;
        const char* text;
    } cases[] = {{180, 0, 180, "180.00\xF8_Mo"}, {0, 0, 0, "0.00\xF8_Ev"},   {10, 350, 20, "20.00\xF8_Ev"},
                 {350, 10, 20, "20.00\xF8_Mo"},  {200, 20, 180, "180.00\xF8_Mo"}, {45, 300, 105, "105.00\xF8_Ev"}};
    for (const Case& c : cases) {
        const LongitudeElongation e = ElongationInLongitude(c.lambda, c.sun);
        EXPECT_NEAR(e.shown, c.shown, 1e-9) << c.lambda << " " << c.sun;
        EXPECT_EQ(ElongationInLongitudeText(e.shown, e.evening), c.text);
    }
}

TEST(PlanetGeocentric, EastOfTheSunIsTheEveningSky) {
    // The Earth is at heliocentric longitude 180; Venus at 90, r = 0.723,
    // lies 1 AU along and 0.723 AU across from it: at arctan(0.723 / 1).
    const Seen east = SeeFrom(Body::Venus, 90, 0.723);
    EXPECT_NEAR(east.rec.Longitude, std::atan(0.723) * kDegPerRad, 1e-9);
    EXPECT_TRUE(east.report.Evening);
    EXPECT_NEAR(east.report.ApparentElongation, east.report.ElongationInLongitude, 1e-9);

    const Seen west = SeeFrom(Body::Venus, 270, 0.723);
    EXPECT_FALSE(west.report.Evening);
    EXPECT_NEAR(west.report.ElongationInLongitude, std::atan(0.723) * kDegPerRad, 1e-9);
}

TEST(PlanetGeocentric, LatitudeSeenFromTheEarth) {
    ElementRecord rec;
    HeliocentricPlace h;
    h.Longitude = 180;
    h.Radius = 2;
    h.Latitude = 10;
    BodyReport r;
    PlanetGeocentric(Body::Mars, SunAtZeroOneAuAway(), h, rec, r);
    const double z = 2 * std::sin(10 * kRadPerDeg);
    const double x = 2 * std::cos(10 * kRadPerDeg) - 1;
    EXPECT_NEAR(r.GeocentricDistance, std::hypot(x, z), 1e-12);
    EXPECT_NEAR(rec.Latitude, std::atan2(z, x) * kDegPerRad, 1e-9);
    // The elongation counts the latitude, the elongation in longitude does not.
    EXPECT_NEAR(r.ApparentElongation, 180 - rec.Latitude, 1e-9);
    EXPECT_NEAR(r.ElongationInLongitude, 180, 1e-9);
}

TEST(PlanetRadiusKm, EveryPlanetHasItsRadius) {
    EXPECT_EQ(PlanetRadiusKm(Body::Mercury), 2439);
    EXPECT_EQ(PlanetRadiusKm(Body::Venus), 6052);
    EXPECT_EQ(PlanetRadiusKm(Body::Mars), 3393);
    EXPECT_EQ(PlanetRadiusKm(Body::Jupiter), 71377);
    EXPECT_EQ(PlanetRadiusKm(Body::Saturn), 60028);
    EXPECT_EQ(PlanetRadiusKm(Body::Uranus), 25588);
    EXPECT_EQ(PlanetRadiusKm(Body::Neptune), 24760);
    EXPECT_EQ(PlanetRadiusKm(Body::Sun), 0);
}

}  // namespace
}  // namespace orbelia
