// The Sun's and the Moon's own values and texts.
#include <gtest/gtest.h>

#include <cmath>

#include "reduction/cells.hpp"
#include "reduction/sun_moon.hpp"
#include "timeangle/angles.hpp"

namespace orbelia {
namespace {

// At 1 AU the diameter is 0.533128 degrees, or 1919.26 seconds of arc, which is 31' 59.26" and
// shows as 31' 59".
TEST(ReportSun, OneAstronomicalUnit) {
    ElementRecord rec;
    rec.SunDistance = 1;
    BodyReport r;
    ReportSun(rec, r);
    EXPECT_EQ(r.GeocentricDistance, 1);
    EXPECT_NEAR(r.GeocentricDiameter, 0.533128 * 3600, 1e-9);
    EXPECT_EQ(DistanceAuText(r.GeocentricDistance), "1.000_Au");
    EXPECT_EQ(ArcMinutesSecondsText(r.GeocentricDiameter), "31'_59\"");
}

// The diameter goes as 1 / distance, and the text rounds to the nearest second: 1919.26 /
// 0.98326537 = 1951.93" shows as 32' 32", and 1919.26 / 1.0167 = 1887.74" as 31' 28".
TEST(ReportSun, PerihelionAndAphelion) {
    ElementRecord rec;
    rec.SunDistance = 0.98326537;
    BodyReport r;
    ReportSun(rec, r);
    EXPECT_EQ(DistanceAuText(r.GeocentricDistance), "0.983_Au");
    EXPECT_EQ(ArcMinutesSecondsText(r.GeocentricDiameter), "32'_32\"");
    rec.SunDistance = 1.0167;
    ReportSun(rec, r);
    EXPECT_EQ(ArcMinutesSecondsText(r.GeocentricDiameter), "31'_28\"");
}

// The Moon at its mean parallax, made topocentric for an observer.
struct MoonCase {
    // The record after the topocentric step: Longitude and Latitude hold the place seen by the
    // observer, no longer the one passed in.
    ElementRecord rec;
    TopocentricPlace topo;
    BodyReport report;
};
// Runs the Moon's steps in the order they depend on each other. The sines and cosines are taken
// from the geocentric angles before MakeTopocentric overwrites them, and ReportMoon then needs
// both the vector and the changed record. MoonGeocentricLongitude keeps the longitude without
// parallax.
MoonCase SeeMoon(double longitude, double latitude, double parallax, const PlotInputs& in) {
    MoonCase m;
    m.rec.Longitude = longitude;
    m.rec.Latitude = latitude;
    m.rec.MoonGeocentricLongitude = longitude;
    m.rec.Parallax = parallax;
    const PlotConstants k = MakePlotConstants(in);
    m.topo = MakeTopocentric(Body::Moon, k, GeocentricTrigOf(m.rec), m.rec);
    ReportMoon(k, m.topo, m.rec, m.report);
    return m;
}

TEST(ReportMoon, MeanDistanceAndDiameter) {
    PlotInputs in;
    in.T = 0.8;
    const MoonCase m = SeeMoon(100, 2, 0.950724, in);
    // The distance is the Earth's radius over the sine of the parallax: 6378.14 / sin(0.950724) =
    // 384399 km.
    EXPECT_NEAR(m.report.GeocentricDistance, 384399, 1);
    EXPECT_EQ(DistanceKmText(m.report.GeocentricDistance), "384399_Km");
    EXPECT_NEAR(m.report.GeocentricDiameter, 0.544952 * 0.950724 * 3600, 1e-9);
    EXPECT_EQ(ArcMinutesSecondsText(m.report.GeocentricDiameter), "31'_5\"");
}

TEST(ReportMoon, ZenithAndHorizon) {
    // Observer on the equator at sidereal time 0: ecliptic longitude 0 is in
    // the zenith, longitude 90 on the horizon.
    PlotInputs in;
    // Latitude and sidereal time are left at their defaults, which give the observer described
    // above.
    in.T = 0.8;
    const MoonCase zenith = SeeMoon(0, 0, 0.950724, in);
    const double earth_radius = 6378.14;
    EXPECT_NEAR(zenith.report.GeocentricDistance - zenith.report.TopocentricDistance, earth_radius, 1);
    EXPECT_GT(zenith.report.TopocentricDiameter, zenith.report.GeocentricDiameter);
    // The disc grows as the distance shrinks: 384399 / 378021 is about 1.0169.
    EXPECT_NEAR(zenith.report.TopocentricDiameter / zenith.report.GeocentricDiameter,
                zenith.report.GeocentricDistance / zenith.report.TopocentricDistance, 1e-4);

    const MoonCase horizon = SeeMoon(90, 0, 0.950724, in);
    // Here the Earth's radius is at right angles to the Moon's direction, so the distance grows
    // only to sqrt(384399^2 + 6378^2), about 53 km more, and the diameter shrinks by about 0.26".
    EXPECT_NEAR(horizon.report.TopocentricDiameter, horizon.report.GeocentricDiameter, 0.5);
    EXPECT_NEAR(horizon.report.TopocentricDistance, horizon.report.GeocentricDistance, 60);
}

TEST(ReportMoon, PhaseAngleFromTheGeometricSun) {
    // The Sun's geometric longitude at T = 0.8 is 280.2340220.
    PlotInputs in;
    in.T = 0.8;
    struct Case {
        // Geocentric longitude, given as the Sun's plus the wanted angle. One case adds two full
        // turns to show that the phase angle is brought back into 0 to 360.
        double moon;
        double angle;
        int index;
        const char* name;
    } cases[] = {{280.2340220, 0, 1, "New Moon"},
                 {280.2340220 + 22.5, 22.5, 2, "Waxing Crecent"},
                 {280.2340220 + 90, 90, 3, "First Quarter"},
                 {280.2340220 + 180, 180, 5, "Full Moon"},
                 {280.2340220 - 22.5 + 720, 337.5, 1, "New Moon"},
                 {280.2340220 - 60, 300, 8, "Waning Crecent"}};
    for (const Case& c : cases) {
        const MoonCase m = SeeMoon(c.moon, 0, 0.95, in);
        EXPECT_NEAR(m.report.MoonPhaseAngle, c.angle, 1e-6) << c.name;
        EXPECT_GE(m.report.MoonPhaseAngle, 0);
        EXPECT_LT(m.report.MoonPhaseAngle, 360);
        EXPECT_EQ(m.report.PhaseIndex, CompassOctant(m.report.MoonPhaseAngle));
        // 22.5 and 337.5 are octant bounds, where a rounding error in the subtraction can tip the
        // index to either side. There only the agreement with CompassOctant above is required.
        if (std::fabs(c.angle - 22.5) > 1e-9 && std::fabs(c.angle - 337.5) > 1e-9) {
            EXPECT_EQ(m.report.PhaseIndex, c.index) << c.name;
        }
    }
    // The bounds of the names themselves.
    EXPECT_STREQ(PhaseName(CompassOctant(22.5)), "Waxing Crecent");
    // A bound belongs to the octant it opens: 337.5 starts octant 1, which runs through 0 to just
    // below 22.5.
    EXPECT_STREQ(PhaseName(CompassOctant(337.5)), "New Moon");
    EXPECT_STREQ(PhaseName(CompassOctant(180)), "Full Moon");
    // These three names are not reached by the cases above.
    EXPECT_STREQ(PhaseName(4), "Waxing Gibbous");
    EXPECT_STREQ(PhaseName(6), "Waning Gibbous");
    EXPECT_STREQ(PhaseName(7), "Last Quarter");
    // Indices outside 1 to 8 give an empty text.
    EXPECT_STREQ(PhaseName(0), "");
    EXPECT_STREQ(PhaseName(9), "");
}

TEST(ReportMoon, VanishingXKeepsTheDiameterFinite) {
    // A hand-made topocentric step whose X came out 0: the distance ratio
    // comes from the whole vector.
    ElementRecord rec;
    rec.Parallax = 0.95;
    rec.Longitude = 90;
    rec.Latitude = 0;
    // Filled by hand instead of by MakeTopocentric, so that X is exactly 0. The vector is in units
    // of the geocentric distance.
    TopocentricPlace topo;
    topo.X = 0;
    topo.Y = 0.99;
    topo.Z = 0;
    BodyReport r;
    PlotInputs in;
    in.T = 0.9;
    ReportMoon(MakePlotConstants(in), topo, rec, r);
    EXPECT_TRUE(std::isfinite(r.TopocentricDiameter));
    EXPECT_TRUE(std::isfinite(r.TopocentricDistance));
    // The length of (0, 0.99, 0) is 0.99, so the Moon is at 0.99 of its geocentric distance. A
    // ratio formed by dividing by X would not be finite.
    EXPECT_NEAR(r.TopocentricDistance, 0.99 * r.GeocentricDistance, 1);
}

}  // namespace
}  // namespace orbelia
