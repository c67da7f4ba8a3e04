// Hour angle, altitude and azimuth with their table texts.
#include <gtest/gtest.h>

#include <cmath>

#include "reduction/cells.hpp"
#include "reduction/horizontal.hpp"
#include "timeangle/trig.hpp"
#include "timeangle/angles.hpp"

namespace orbelia {
namespace {

// Right ascension and sidereal time are in hours, declination and latitude in degrees. Equal times
// put the body on the meridian, where its altitude is 90 - |latitude - declination|: 58.75 for
// declination 10, 71.25 for 60.
TEST(EquatorialToHorizontal, OnTheMeridian) {
    // South of the zenith: H = 0, dec < latitude.
    const HorizontalPlace south = EquatorialToHorizontal(6, 10, 6, 41.25);
    // Exact comparison holds because 6 - 6 is exactly zero; the values that pass through
    // trigonometry get a tolerance.
    EXPECT_EQ(south.HourAngle, 0);
    EXPECT_NEAR(south.Altitude, 90 - 41.25 + 10, 1e-9);
    EXPECT_EQ(AzimuthText(south.Azimuth, CompassOctant(south.Azimuth)), "180.00\xF8_S");
    // North of the zenith: 360 reduced to 0.
    const HorizontalPlace north = EquatorialToHorizontal(6, 60, 6, 41.25);
    EXPECT_NEAR(north.Altitude, 90 - 60 + 41.25, 1e-9);
    EXPECT_GE(north.Azimuth, 0);
    EXPECT_LT(north.Azimuth, 360);
    EXPECT_EQ(AzimuthText(north.Azimuth, CompassOctant(north.Azimuth)), "0.00\xF8_N");
}

TEST(EquatorialToHorizontal, RisingAndSettingSides) {
    // An equator star six hours east of the meridian rises due east.
    const HorizontalPlace east = EquatorialToHorizontal(12, 0, 6, 41.25);
    // Sidereal time minus right ascension, at 15 degrees an hour: (6 - 12) * 15 = -90, negative
    // east of the meridian. Right ascension 0 gives +90, the setting side.
    EXPECT_NEAR(east.HourAngle, -90, 1e-12);
    EXPECT_NEAR(east.Altitude, 0, 1e-9);
    EXPECT_NEAR(east.Azimuth, 90, 1e-9);
    const HorizontalPlace west = EquatorialToHorizontal(0, 0, 6, 41.25);
    EXPECT_NEAR(west.Azimuth, 270, 1e-9);
    // The hour angle is not reduced.
    EXPECT_NEAR(EquatorialToHorizontal(23, 0, 1, 0).HourAngle, -330, 1e-12);
}

// At latitude 90 the hour angle drops out of the altitude, so changing the sidereal time must
// change nothing. Azimuth is left unchecked, having no natural zero there.
TEST(EquatorialToHorizontal, AtTheNorthPoleAltitudeIsDeclination) {
    for (double dec : {-89.0, -23.5, 0.0, 12.25, 66.6}) {
        for (double lst : {0.0, 7.5, 19.0}) {
            EXPECT_NEAR(EquatorialToHorizontal(3.3, dec, lst, 90).Altitude, dec, 1e-9) << dec << " " << lst;
        }
    }
}

// With the body at the zenith or nadir, as for declination 90 at latitude 90 or -90, no azimuth is
// defined. Only a finite value within 0 to 360, 360 excluded, is required.
TEST(EquatorialToHorizontal, PolesOfTheSkyStayFinite) {
    for (double dec : {90.0, -90.0}) {
        for (double lat : {90.0, 41.25, 0.0, -90.0}) {
            const HorizontalPlace p = EquatorialToHorizontal(5, dec, 17, lat);
            EXPECT_TRUE(std::isfinite(p.Altitude)) << dec << " " << lat;
            EXPECT_TRUE(std::isfinite(p.Azimuth)) << dec << " " << lat;
            EXPECT_GE(p.Azimuth, 0);
            EXPECT_LT(p.Azimuth, 360);
        }
    }
    // The celestial north pole from 41.25 N stands due north at 41.25.
    const HorizontalPlace pole = EquatorialToHorizontal(5, 90, 17, 41.25);
    EXPECT_NEAR(pole.Altitude, 41.25, 1e-9);
    // Octant 1 straddles north, so rounding may leave the azimuth just above 0 or just below 360.
    EXPECT_EQ(CompassOctant(pole.Azimuth), 1);
}

TEST(HorizontalTexts, AltitudeSignAndAzimuthSectors) {
    EXPECT_EQ(AltitudeText(0), "+0.00\xF8");
    // Negative zero prints a plus, yet -0.004 keeps its minus after rounding to 0.00: the sign
    // follows the unrounded value.
    EXPECT_EQ(AltitudeText(-0.0), "+0.00\xF8");
    EXPECT_EQ(AltitudeText(-0.004), "-0.00\xF8");
    EXPECT_EQ(AltitudeText(41.255), "+41.26\xF8");
    EXPECT_EQ(AltitudeText(-90), "-90.00\xF8");

    // Sectors are 45 degrees wide and include their lower edge. The sector comes from the
    // unrounded azimuth, so 22.4999 prints as 22.50 but is still N.
    struct Case {
        double azimuth;
        const char* text;
    } cases[] = {{22.5, "22.50\xF8_NE"},   {22.4999, "22.50\xF8_N"}, {337.5, "337.50\xF8_N"},
                 {337.49, "337.49\xF8_NW"}, {90, "90.00\xF8_E"},     {135, "135.00\xF8_SE"},
                 {202.5, "202.50\xF8_SW"},  {270, "270.00\xF8_W"},   {0, "0.00\xF8_N"}};
    for (const Case& c : cases) EXPECT_EQ(AzimuthText(c.azimuth, CompassOctant(c.azimuth)), c.text);
}

TEST(ReportHorizontal, FillsTheReport) {
    BodyReport r;
    r.RAOfDate = 6;
    r.DecOfDate = 10;
    PlotInputs in;
    in.LocalSiderealTime = 6;
    in.Latitude = 41.25;
    // The sines and cosines of the declination and of 6 hours of right ascension.
    const EquatorialTrig t{SinCosDeg(10), SinCosDeg(90)};
    ReportHorizontal(in, MakePlotConstants(in), t, r);
    EXPECT_EQ(r.HourAngle, 0);
    EXPECT_NEAR(r.Altitude, 58.75, 1e-9);
    EXPECT_NEAR(r.Azimuth, 180, 1e-9);
    // Octants count clockwise from north as 1, which makes south 5.
    EXPECT_EQ(r.Sector, 5);
}

}  // namespace
}  // namespace orbelia
