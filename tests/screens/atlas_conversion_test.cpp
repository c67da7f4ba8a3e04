// From an atlas position to altitude and azimuth: the precession to the
// instant, the horizontal place at the poles, and the screen's texts.
#include "screens/atlas_conversion.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "screen_fixture.hpp"
#include "timeangle/angles.hpp"
#include "timeangle/calendar.hpp"
#include "timeangle/format.hpp"

namespace orbelia {
namespace {

// 1994 March 15, 21:30 local, time zone 5, 74 degrees west.
TimeValues Evening1994() {
    return ComputeTimeValues(ObservationInstant{1994, 3, 15, 21, 30, 0}, 5, 74.0);
}

TEST(ConvertAtlasPosition, TheWorkedExampleOf1994) {
    const TimeValues v = Evening1994();
    const AtlasResult r = ConvertAtlasPosition(DmsToDecimal(5.5510), DmsToDecimal(7.2425), 2000,
                                               v.CenturiesSince1900, v.LocalSiderealTime,
                                               DmsToDecimal(41.1500));
    EXPECT_EQ(FormatAngleText(r.RightAscension, 'A'), "5h 54m 51s");
    EXPECT_EQ(FormatAngleText(r.Declination, 'L'), "+7\xF8 24' 22\"");
    EXPECT_NEAR(r.Altitude, 35.559, 0.0005);
    EXPECT_NEAR(r.Azimuth, 245.409, 0.0005);
    EXPECT_EQ(r.Octant, 6);
    EXPECT_EQ(AtlasAltitudeText(r.Altitude), "+35.559\xF8");
    EXPECT_EQ(AtlasAzimuthText(r.Azimuth, r.Octant), "245.409\xF8 South West");
}

TEST(ConvertAtlasPosition, AtTheAtlasEpochThePositionOfDateIsTheTypedOne) {
    // 2000 January 1, 12h UT: T = 1 exactly, so t = 0 for the epoch 2000.
    const TimeValues v = ComputeTimeValues(ObservationInstant{2000, 1, 1, 12, 0, 0}, 0, 0.0);
    ASSERT_DOUBLE_EQ(v.CenturiesSince1900, 1.0);
    for (const auto& [ra, dec] : std::vector<std::pair<double, double>>{
             {5.919444, 7.406944}, {0.0, 0.0}, {23.5, -60.25}, {12.0, 89.5}}) {
        const AtlasResult r = ConvertAtlasPosition(ra, dec, 2000, 1.0, v.LocalSiderealTime, 41.25);
        EXPECT_NEAR(r.RightAscension, ra, 1e-9);
        EXPECT_NEAR(r.Declination, dec, 1e-9);
    }
    // A century later the same position has moved by about 1.4 degrees in longitude.
    const AtlasResult later = ConvertAtlasPosition(0.0, 0.0, 2000, 2.0, 0.0, 0.0);
    EXPECT_NEAR(later.RightAscension * 15.0, 1.28, 0.01);
    EXPECT_NEAR(later.Declination, 0.557, 0.001);
}

TEST(ConvertAtlasPosition, AtThePolesTheHorizontalPlaceStaysFinite) {
    for (double latitude : {41.25, -33.8678, 0.0, 90.0, -90.0}) {
        for (double dec : {90.0, -90.0}) {
            for (double lst : {0.0, 6.5, 18.25}) {
                const AtlasResult r = ConvertAtlasPosition(3.0, dec, 2000, 1.0, lst, latitude);
                ASSERT_TRUE(std::isfinite(r.Altitude) && std::isfinite(r.Azimuth))
                    << latitude << " " << dec;
                EXPECT_GE(r.Azimuth, 0.0);
                EXPECT_LE(r.Azimuth, 360.0);
                // The celestial pole stands as high as the observer's latitude.
                EXPECT_NEAR(r.Altitude, dec > 0 ? latitude : -latitude, 1e-6) << latitude << " " << dec;
            }
        }
    }
    // Seen from a middle latitude the north pole lies due north, the south pole due south.
    EXPECT_EQ(ConvertAtlasPosition(3.0, 90.0, 2000, 1.0, 6.0, 41.25).Octant, 1);
    EXPECT_EQ(ConvertAtlasPosition(3.0, -90.0, 2000, 1.0, 6.0, 41.25).Octant, 5);
}

TEST(ConvertAtlasPosition, MeridianTransitsAndCompassPoints) {
    // On the meridian (H = 0) south of the zenith: azimuth 180; north of it: 0.
    const AtlasResult south = ConvertAtlasPosition(6.0, 10.0, 2000, 1.0, 6.0, 41.25);
    EXPECT_NEAR(south.Azimuth, 180.0, 1e-9);
    EXPECT_NEAR(south.Altitude, 90.0 - 41.25 + 10.0, 1e-9);
    const AtlasResult north = ConvertAtlasPosition(6.0, 60.0, 2000, 1.0, 6.0, 41.25);
    EXPECT_NEAR(std::fmod(north.Azimuth, 360.0), 0.0, 1e-9);
    EXPECT_STREQ(CompassPointName(north.Octant), "North");

    const char* names[] = {"North", "North East", "East",  "South East",
                           "South", "South West", "West",  "North West"};
    for (int k = 1; k <= 8; ++k) EXPECT_STREQ(CompassPointName(k), names[k - 1]);
    EXPECT_EQ(AtlasAltitudeText(0.0), "+0.000\xF8");
    EXPECT_EQ(AtlasAltitudeText(-0.0004), "-0.000\xF8");
    EXPECT_EQ(AtlasAzimuthText(22.5, CompassOctant(22.5)), "22.500\xF8 North East");
}

class AtlasScreenTest : public testing::ScreenTest {
protected:
    void SetUp() override {
        ScreenTest::SetUp();
        session.SelectionKey = 'A';
        platform.SetClock(ClockReading{2026, 12, 20, 3, 4, 5, 0});
    }
};

TEST_F(AtlasScreenTest, TheWorkedExampleThroughTheScreen) {
    platform.AddKeys("x");   // ignored at the question
    platform.AddKeys("Y");
    platform.AddKeys("1994.0315\r21.3\r5\r41.1500\r74\r2000\r");
    platform.AddKeys("5.5510\r7.2425\r");
    platform.AddKeys("M");
    AtlasConversionScreen(session);

    EXPECT_EQ(session.SelectionKey, 'A');
    EXPECT_EQ(platform.KeysLeft(), 0u);
    EXPECT_EQ(session.instant.Year, 1994);
    // The date panel took the typed instant, not the clock.
    EXPECT_NEAR(session.time.JulianDate, 2449427.6042, 0.00005);

    struct Line {
        int y;
        int colour;
        std::string text;
    };
    const std::vector<Line> lines{
        {75, kWhite, "Atlas to Alt-Az Conversions"},
        {90, kWhite, "Parenthesis = Current Value"},
        {140, kCyan, "2000 R.A. [HH.MMSS] (0.0000)? "},
        {155, kYellow, "5h 55m 10s"},
        {190, kCyan, "2000 Dec. [DD.MMSS] (0.0000)? "},
        {205, kYellow, "+7\xF8 24' 25\""},
        {240, kCyan, "1994 Right Ascension"},
        {255, kYellow, "5h 54m 51s"},
        {290, kCyan, "1994 Declination"},
        {305, kYellow, "+7\xF8 24' 22\""},
        {340, kCyan, "Altitude"},
        {355, kYellow, "+35.559\xF8"},
        {390, kCyan, "Azimuth & Quadrant"},
        {405, kYellow, "245.409\xF8 South West"},
        {455, kYellow, "A"},
    };
    for (const Line& line : lines) {
        const DrawnText t = LastAt(220, line.y);
        EXPECT_EQ(t.text, line.text) << line.y;
        EXPECT_EQ(t.colour, line.colour) << line.y;
        EXPECT_EQ(t.font, kBitmapFont) << line.y;
    }
    EXPECT_EQ(LastAt(228, 455).text, "nother Object, or ");
    EXPECT_EQ(LastAt(228 + 8 * 18, 455).text, "M");
    EXPECT_EQ(LastAt(228 + 8 * 18, 455).colour, kYellow);
    EXPECT_EQ(LastAt(236 + 8 * 18, 455).text, "ain Menu");
}

TEST_F(AtlasScreenTest, TheOpeningQuestionFillsTheParentheses) {
    platform.AddKeys("n\r\rm");
    AtlasConversionScreen(session);
    const auto at75 = TextsAt(220, 75);
    ASSERT_FALSE(at75.empty());
    EXPECT_EQ(at75.front().text, "Do You Require Input of Time");
    EXPECT_EQ(at75.front().colour, kCyan);
    const auto at90 = TextsAt(220, 90);
    EXPECT_EQ(at90.front().text, "and Location Variables ( , )?");
    const DrawnText letters = LastAt(412, 90);
    EXPECT_EQ(letters.text, "Y N");
    EXPECT_EQ(letters.colour, kYellow);
    // The Y stands in the first blank of "( , )": 24 cells from the left.
    EXPECT_EQ(std::string("and Location Variables ( , )?").find("( , )") + 1, 24u);
}

TEST_F(AtlasScreenTest, WithoutInputTheClockIsReadForEveryObject) {
    // At 2000 January 1, 12:00 UT (time zone 0) with the epoch 2000 the
    // position of date is the typed one; Dec. 90 stands at the latitude.
    platform.SetClock(ClockReading{2000, 1, 1, 12, 0, 0, 0});
    session.settings.Latitude = 41.25;
    platform.AddKeys("N");
    platform.AddKeys("5.5510\r90\r");
    platform.AddKeys("a");
    platform.AddKeys("\r\r");   // the next object keeps the last position
    platform.AddKeys("m");
    AtlasConversionScreen(session);

    EXPECT_DOUBLE_EQ(session.time.CenturiesSince1900, 1.0);
    EXPECT_EQ(platform.ClockReads(), 2);
    EXPECT_EQ(CountText("2000 Right Ascension"), 2);
    EXPECT_EQ(LastAt(220, 140).text, "2000 R.A. [HH.MMSS] (5.5510)? ");
    EXPECT_EQ(LastAt(220, 190).text, "2000 Dec. [DD.MMSS] (90.0000)? ");
    EXPECT_EQ(LastAt(220, 305).text, "+90\xF8 0' 0\"");
    EXPECT_EQ(LastAt(220, 355).text, "+41.250\xF8");
    EXPECT_EQ(LastAt(220, 405).text.substr(0, 5), "0.000");
    EXPECT_EQ(session.SelectionKey, 'A');

    // A new visit starts again at 0h, 0 degrees, and Enter converts that.
    g.ClearTextLog();
    platform.AddKeys("n\r\rm");
    AtlasConversionScreen(session);
    EXPECT_EQ(LastAt(220, 140).text, "2000 R.A. [HH.MMSS] (0.0000)? ");
    EXPECT_EQ(LastAt(220, 190).text, "2000 Dec. [DD.MMSS] (0.0000)? ");
    EXPECT_EQ(LastAt(220, 255).text, "0h 0m 0s");
}

TEST_F(AtlasScreenTest, WithInputEveryObjectBeginsWithTheInputScreen) {
    platform.AddKeys("y");
    platform.AddKeys("1994.0315\r21.3\r5\r41.15\r74\r2000\r5.5510\r7.2425\r");
    platform.AddKeys("A");
    platform.AddKeys("\r\r\r\r\r\r\r\r");
    platform.AddKeys("M");
    AtlasConversionScreen(session);
    EXPECT_EQ(CountText("Orbelia Variable Input"), 2);
    // The second object took the clock's instant again (Enter at the date).
    EXPECT_EQ(session.instant.Year, 2026);
    EXPECT_EQ(LastAt(220, 240).text, "2026 Right Ascension");
    EXPECT_EQ(LastAt(220, 140).text, "2000 R.A. [HH.MMSS] (5.5510)? ");
    EXPECT_EQ(session.SelectionKey, 'A');
}

}  // namespace
}  // namespace orbelia
