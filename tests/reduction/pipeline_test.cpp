// The nine bodies of one instant through the whole pipeline, and the texts
// of their table columns.
#include <gtest/gtest.h>

#include <cmath>

#include "reduction/cells.hpp"
#include "reduction/pipeline.hpp"
#include "timeangle/angles.hpp"
#include "timeangle/calendar.hpp"

namespace orbelia {
namespace {

// 1994 March 15, 21:30 local time, time zone 5 (UT 2:30 on March 16), at
// 41.25 N, 74 W, atlas epoch 2000.
PlotInputs Evening1994() {
    const ObservationInstant at{1994, 3, 15, 21, 30};
    const TimeValues t = ComputeTimeValues(at, 5, 74);
    EXPECT_NEAR(t.JulianDate, 2449427.6041667, 1e-6);
    EXPECT_NEAR(t.LocalSiderealTime, 9.1303, 1e-4);
    PlotInputs in;
    in.T = t.CenturiesSince1900;
    in.LocalSiderealTime = t.LocalSiderealTime;
    in.Latitude = 41.25;
    in.AtlasEpoch = 2000;
    return in;
}

TEST(BodyIdentity, LettersAndNames) {
    const char* names[] = {"Sun", "Moon", "Mercury", "Venus", "Mars", "Jupiter", "Saturn", "Uranus", "Neptune"};
    const char letters[] = "SMEVRJTUN";
    for (int k = 0; k < kBodyCount; ++k) {
        const BodyInfo& info = AllBodies()[k];
        EXPECT_EQ(static_cast<int>(info.body), k);
        EXPECT_STREQ(info.name, names[k]);
        EXPECT_EQ(info.id, letters[k]);
        EXPECT_EQ(&InfoFor(info.body), &info);
    }
}

// The cells of every body for the 1994 evening. Checked against a modern
// ephemeris (topocentric apparent places of date, refraction off): the
// places agree to 0.1 min of RA and 1' of declination, the altitudes and
// azimuths to 0.02 degrees, the distances to the last digit shown (the
// Moon's to 11 km), the diameters to 0.2", the Moon's elongation from the
// Sun to 0.03 degrees.
struct Column {
    const char* name;
    const char* cells[kTableRows];
};
const Column kEvening1994[kBodyCount] = {
    {"Sun", {"23h 42.7m", "-1\xF8_53'", "23h 43.0m", "-1\xF8_51'", "32'_9\"", nullptr, nullptr, nullptr, "0.995_Au", nullptr, nullptr, "-37.44\xF8", "308.07\xF8_NW"}},
    {"Moon", {"2h 13.2m", "+14\xF8_44'", "2h 13.6m", "+14\xF8_46'", "29'_27\"", "29'_27\"", "41.61\xF8", "405796_Km", "405814_Km", nullptr, nullptr, "-0.22\xF8", "289.98\xF8_W"}},
    {"Mercury", {"22h 0.7m", "-12\xF8_45'", "22h 1.0m", "-12\xF8_43'", "7.7\"", nullptr, nullptr, nullptr, "0.874_Au", "27.48\xF8", "27.48\xF8_Mo", "-59.24\xF8", "334.14\xF8_NW"}},
    {"Venus", {"0h 36.1m", "+2\xF8_41'", "0h 36.4m", "+2\xF8_43'", "10.1\"", nullptr, nullptr, nullptr, "1.647_Au", "14.10\xF8", "14.06\xF8_Ev", "-25.53\xF8", "299.19\xF8_NW"}},
    {"Mars", {"22h 35.8m", "-10\xF8_3'", "22h 36.1m", "-10\xF8_1'", "4.1\"", nullptr, nullptr, nullptr, "2.291_Au", "18.51\xF8", "18.47\xF8_Mo", "-53.27\xF8", "321.91\xF8_NW"}},
    {"Jupiter", {"14h 48.9m", "-14\xF8_50'", "14h 49.2m", "-14\xF8_52'", "41.6\"", nullptr, nullptr, nullptr, "4.731_Au", "131.00\xF8", "131.01\xF8_Mo", "-6.25\xF8", "104.27\xF8_E"}},
    {"Saturn", {"22h 31.5m", "-10\xF8_50'", "22h 31.8m", "-10\xF8_49'", "15.5\"", nullptr, nullptr, nullptr, "10.688_Au", "19.80\xF8", "19.75\xF8_Mo", "-54.46\xF8", "322.87\xF8_NW"}},
    {"Uranus", {"19h 50.2m", "-21\xF8_31'", "19h 50.5m", "-21\xF8_30'", "3.5\"", nullptr, nullptr, nullptr, "20.128_Au", "59.80\xF8", "59.80\xF8_Mo", "-64.35\xF8", "45.59\xF8_NE"}},
    {"Neptune", {"19h 38.5m", "-20\xF8_54'", "19h 38.8m", "-20\xF8_53'", "2.2\"", nullptr, nullptr, nullptr, "30.628_Au", "62.37\xF8", "62.37\xF8_Mo", "-62.24\xF8", "49.64\xF8_NE"}},
};

TEST(ComputeBodies, Evening1994Cells) {
    const auto bodies = ComputeBodies(Evening1994());
    for (int b = 0; b < kBodyCount; ++b) {
        EXPECT_EQ(bodies[b].body, AllBodies()[b].body);
        const auto cells = BodyCells(bodies[b]);
        for (int row = 0; row < kTableRows; ++row) {
            const char* want = kEvening1994[b].cells[row];
            if (want == nullptr) {
                EXPECT_FALSE(cells[row].has_value()) << kEvening1994[b].name << " row " << row + 1;
            } else {
                ASSERT_TRUE(cells[row].has_value()) << kEvening1994[b].name << " row " << row + 1;
                EXPECT_EQ(*cells[row], want) << kEvening1994[b].name << " row " << row + 1;
            }
        }
    }
    EXPECT_STREQ(PhaseName(bodies[1].PhaseIndex), "Waxing Crecent");
}

TEST(ComputeBodies, Evening1994Values) {
    const auto bodies = ComputeBodies(Evening1994());
    for (const BodyReport& r : bodies) {
        EXPECT_NEAR(r.HourAngle, 15 * (Evening1994().LocalSiderealTime - r.RAOfDate), 1e-9);
        EXPECT_EQ(r.Sector, CompassOctant(r.Azimuth));
    }
    EXPECT_EQ(bodies[1].PhaseIndex, 2);
    EXPECT_NEAR(bodies[1].MoonPhaseAngle, 41.61, 0.005);
    // The planets solved Kepler's equation in a few passes.
    for (int b = 2; b < kBodyCount; ++b) {
        EXPECT_GE(bodies[b].KeplerPasses, 1);
        EXPECT_LE(bodies[b].KeplerPasses, 10);
    }
}

TEST(ComputeBody, EachBodyAloneIsItsPlaceInTheNine) {
    const PlotInputs in = Evening1994();
    const auto all = ComputeBodies(in);
    for (const BodyInfo& info : AllBodies()) {
        const BodyReport one = ComputeBody(info.body, in, MakePlotConstants(in));
        EXPECT_EQ(BodyCells(one), BodyCells(all[static_cast<int>(info.body)])) << info.name;
        EXPECT_EQ(one.RAOfDate, all[static_cast<int>(info.body)].RAOfDate) << info.name;
    }
}

TEST(BodyCells, HatchedCellsAndTheHeldNumberText) {
    BodyReport r;
    for (const BodyInfo& info : AllBodies()) {
        r.body = info.body;
        const auto c = BodyCells(r);
        int present = 0;
        for (const auto& cell : c) present += cell.has_value();
        const int want = info.body == Body::Sun ? 8 : info.body == Body::Moon ? 11 : 10;
        EXPECT_EQ(present, want) << info.name;
        EXPECT_EQ(c[6].has_value(), info.body == Body::Moon) << info.name;
    }
    // A number text is held to 10 characters before its unit.
    EXPECT_EQ(DistanceKmText(123456789012.0), "1234567890_Km");
    EXPECT_EQ(DistanceAuText(1234567.891), "1234567.89_Au");
    EXPECT_EQ(TableNumberText(-0.004, 2), "-0.00");
    EXPECT_STREQ(SectorName(1), "N");
    EXPECT_STREQ(SectorName(8), "NW");
    EXPECT_STREQ(SectorName(0), "");
}

}  // namespace
}  // namespace orbelia
