// The rise, transit and set screen: its layout for a fixed day and place,
// its dates against published ones, its keys, and the session's date.
#include "screens/rise_transit_set.hpp"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "platform/png.hpp"
#include "screen_fixture.hpp"
#include "screens/plot.hpp"
#include "timeangle/calendar.hpp"

namespace orbelia {
namespace {

constexpr const char* kHeading = "Rise, Transit and Set for the Day";

ClockReading ClockAt(int year, int month, int day, int hour = 21, int minute = 30) {
    ClockReading c;
    c.year = year;
    c.month = month;
    c.day = day;
    c.hour = hour;
    c.minute = minute;
    return c;
}

class RiseTransitSetTest : public testing::ScreenTest {
protected:
    // 41 15' N (typed 41.1500), 74 W, zone 5 (US Eastern Standard Time).
    void SetUp() override {
        ScreenTest::SetUp();
        session.settings.TimeZone = 5;
        session.settings.Latitude = 41.25;
        session.settings.Longitude = 74;
        platform.SetClock(ClockAt(1994, 3, 15));
    }
    // The dates of the place line, one for each time the screen was drawn.
    std::vector<std::string> DatesShown() const {
        std::vector<std::string> dates;
        for (const DrawnText& t : TextsAt(80, 90)) dates.push_back(t.text);
        return dates;
    }
    // The text drawn last at a column of the line at y.
    std::string At(int x, int y) const { return LastAt(x, y).text; }
};

struct Expected {
    int x, y, colour;
    const char* text;
};

// Every text of the screen for 1994 March 15, in drawing order: the title,
// the heading, the place, the twilights, the Moon, the body table (a row a
// body: rise, azimuth and compass point, transit and altitude, set, azimuth
// and compass point, constellation, magnitude, illuminated fraction), the
// next events and the key line.
const Expected kLayout1994March15[] = {
    {320, 10, kLightRed, "Orbelia"},
    {220, 75, kWhite, "Rise, Transit and Set for the Day"},
    {40, 90, kCyan, "Date "},
    {80, 90, kYellow, "3/15/1994"},
    {152, 90, kCyan, "  Latitude "},
    {240, 90, kYellow, "+41\xF8 15' 0\""},
    {328, 90, kCyan, "  Longitude "},
    {424, 90, kYellow, "+74\xF8 0' 0\""},
    {504, 90, kCyan, "  Zone "},
    {560, 90, kYellow, "5"},
    {40, 108, kCyan, "Dawn  "},
    {88, 108, kCyan, "Astronomical"},
    {192, 108, kYellow, "04:36"},
    {248, 108, kCyan, "Nautical"},
    {320, 108, kYellow, "05:09"},
    {376, 108, kCyan, "Civil"},
    {424, 108, kYellow, "05:41"},
    {480, 108, kCyan, "Sunrise"},
    {544, 108, kYellow, "06:08"},
    {40, 118, kCyan, "Dusk  "},
    {88, 118, kCyan, "Sunset"},
    {144, 118, kYellow, "18:03"},
    {200, 118, kCyan, "Civil"},
    {248, 118, kYellow, "18:30"},
    {304, 118, kCyan, "Nautical"},
    {376, 118, kYellow, "19:02"},
    {432, 118, kCyan, "Astronomical"},
    {536, 118, kYellow, "19:35"},
    {40, 128, kCyan, "Moon  "},
    {88, 128, kYellow, "Waxing Crecent"},
    {200, 128, kCyan, ", "},
    {216, 128, kYellow, "10%"},
    {240, 128, kCyan, " illuminated"},
    {40, 146, kCyan, "Body"},
    {112, 146, kCyan, "Rise"},
    {168, 146, kCyan, "Azim"},
    {240, 146, kCyan, "Trans"},
    {304, 146, kCyan, "Alt"},
    {344, 146, kCyan, "Set"},
    {400, 146, kCyan, "Azim"},
    {472, 146, kCyan, "Con"},
    {520, 146, kCyan, "Mag"},
    {560, 146, kCyan, "Illum"},
    {40, 158, kCyan, "Sun"},
    {112, 158, kYellow, "06:08"},
    {168, 158, kYellow, "92.1"},
    {208, 158, kYellow, "E"},
    {240, 158, kYellow, "12:05"},
    {296, 158, kYellow, "46.7"},
    {344, 158, kYellow, "18:03"},
    {392, 158, kYellow, "268.2"},
    {440, 158, kYellow, "W"},
    {472, 158, kYellow, "Psc"},
    {40, 168, kCyan, "Moon"},
    {112, 168, kYellow, "07:25"},
    {168, 168, kYellow, "72.0"},
    {208, 168, kYellow, "E"},
    {240, 168, kYellow, "14:25"},
    {296, 168, kYellow, "62.8"},
    {344, 168, kYellow, "21:33"},
    {392, 168, kYellow, "290.5"},
    {440, 168, kYellow, "W"},
    {472, 168, kYellow, "Ari"},
    {560, 168, kYellow, "0.10"},
    {40, 178, kCyan, "Mercury"},
    {112, 178, kYellow, "05:06"},
    {160, 178, kYellow, "106.7"},
    {208, 178, kYellow, "E"},
    {240, 178, kYellow, "10:23"},
    {296, 178, kYellow, "35.9"},
    {344, 178, kYellow, "15:40"},
    {392, 178, kYellow, "253.4"},
    {440, 178, kYellow, "W"},
    {472, 178, kYellow, "Aqr"},
    {520, 178, kYellow, "0.3"},
    {560, 178, kYellow, "0.48"},
    {40, 188, kCyan, "Venus"},
    {112, 188, kYellow, "06:47"},
    {168, 188, kYellow, "86.4"},
    {208, 188, kYellow, "E"},
    {240, 188, kYellow, "12:58"},
    {296, 188, kYellow, "51.3"},
    {344, 188, kYellow, "19:10"},
    {392, 188, kYellow, "274.0"},
    {440, 188, kYellow, "W"},
    {472, 188, kYellow, "Cet"},
    {512, 188, kYellow, "-3.9"},
    {560, 188, kYellow, "0.97"},
    {40, 198, kCyan, "Mars"},
    {112, 198, kYellow, "05:32"},
    {160, 198, kYellow, "103.2"},
    {208, 198, kYellow, "E"},
    {240, 198, kYellow, "10:58"},
    {296, 198, kYellow, "38.6"},
    {344, 198, kYellow, "16:25"},
    {392, 198, kYellow, "257.0"},
    {440, 198, kYellow, "W"},
    {472, 198, kYellow, "Aqr"},
    {520, 198, kYellow, "1.2"},
    {560, 198, kYellow, "0.99"},
    {40, 208, kCyan, "Jupiter"},
    {112, 208, kYellow, "22:01"},
    {160, 208, kYellow, "109.4"},
    {208, 208, kYellow, "E"},
    {240, 208, kYellow, "03:14"},
    {296, 208, kYellow, "33.9"},
    {344, 208, kYellow, "08:23"},
    {392, 208, kYellow, "250.6"},
    {440, 208, kYellow, "W"},
    {472, 208, kYellow, "Lib"},
    {512, 208, kYellow, "-2.3"},
    {560, 208, kYellow, "1.00"},
    {40, 218, kCyan, "Saturn"},
    {112, 218, kYellow, "05:32"},
    {160, 218, kYellow, "104.0"},
    {208, 218, kYellow, "E"},
    {240, 218, kYellow, "10:55"},
    {296, 218, kYellow, "37.9"},
    {344, 218, kYellow, "16:19"},
    {392, 218, kYellow, "256.0"},
    {440, 218, kYellow, "W"},
    {472, 218, kYellow, "Aqr"},
    {520, 218, kYellow, "1.0"},
    {560, 218, kYellow, "1.00"},
    {40, 228, kCyan, "Uranus"},
    {112, 228, kYellow, "03:33"},
    {160, 228, kYellow, "118.6"},
    {208, 228, kYellow, "SE"},
    {240, 228, kYellow, "08:14"},
    {296, 228, kYellow, "27.2"},
    {344, 228, kYellow, "12:56"},
    {392, 228, kYellow, "241.4"},
    {440, 228, kYellow, "SW"},
    {472, 228, kYellow, "Sgr"},
    {520, 228, kYellow, "5.8"},
    {560, 228, kYellow, "1.00"},
    {40, 238, kCyan, "Neptune"},
    {112, 238, kYellow, "03:18"},
    {160, 238, kYellow, "117.8"},
    {208, 238, kYellow, "SE"},
    {240, 238, kYellow, "08:03"},
    {296, 238, kYellow, "27.9"},
    {344, 238, kYellow, "12:47"},
    {392, 238, kYellow, "242.2"},
    {440, 238, kYellow, "SW"},
    {472, 238, kYellow, "Sgr"},
    {520, 238, kYellow, "8.0"},
    {560, 238, kYellow, "1.00"},
    {40, 272, kCyan, "Next after the day, within a year:"},
    {40, 284, kCyan, "Moon"},
    {112, 284, kCyan, "New Moon"},
    {368, 284, kYellow, "4/10/1994"},
    {464, 284, kYellow, "19:19"},
    {40, 294, kCyan, "Moon"},
    {112, 294, kCyan, "Full Moon"},
    {368, 294, kYellow, "3/27/1994"},
    {464, 294, kYellow, "06:11"},
    {40, 304, kCyan, "Sun"},
    {112, 304, kCyan, "March Equinox"},
    {368, 304, kYellow, "3/20/1994"},
    {464, 304, kYellow, "15:28"},
    {40, 314, kCyan, "Sun"},
    {112, 314, kCyan, "Annular Solar Eclipse"},
    {368, 314, kYellow, "5/10/1994"},
    {464, 314, kYellow, "12:13"},
    {40, 324, kCyan, "Moon"},
    {112, 324, kCyan, "Partial Lunar Eclipse"},
    {368, 324, kYellow, "5/24/1994"},
    {464, 324, kYellow, "22:32"},
    {40, 334, kCyan, "Mercury"},
    {112, 334, kCyan, "Greatest Elongation West 27.7\xF8"},
    {368, 334, kYellow, "3/18/1994"},
    {464, 334, kYellow, "20:12"},
    {40, 344, kCyan, "Venus"},
    {112, 344, kCyan, "Greatest Elongation East 46.0\xF8"},
    {368, 344, kYellow, "8/24/1994"},
    {464, 344, kYellow, "18:34"},
    {40, 354, kCyan, "Mars"},
    {112, 354, kCyan, "Opposition"},
    {368, 354, kYellow, "2/11/1995"},
    {464, 354, kYellow, "21:36"},
    {40, 364, kCyan, "Jupiter"},
    {112, 364, kCyan, "Opposition"},
    {368, 364, kYellow, "4/30/1994"},
    {464, 364, kYellow, "03:29"},
    {40, 374, kCyan, "Saturn"},
    {112, 374, kCyan, "Opposition"},
    {368, 374, kYellow, "9/1/1994"},
    {464, 374, kYellow, "11:22"},
    {40, 384, kCyan, "Uranus"},
    {112, 384, kCyan, "Opposition"},
    {368, 384, kYellow, "7/16/1994"},
    {464, 384, kYellow, "22:41"},
    {40, 394, kCyan, "Neptune"},
    {112, 394, kCyan, "Opposition"},
    {368, 394, kYellow, "7/14/1994"},
    {464, 394, kYellow, "10:24"},
    {220, 455, kYellow, "N"},
    {228, 455, kCyan, "ext Day, "},
    {300, 455, kCyan, "Day "},
    {332, 455, kYellow, "B"},
    {340, 455, kCyan, "efore, "},
    {396, 455, kYellow, "T"},
    {404, 455, kCyan, "oday or "},
    {468, 455, kYellow, "M"},
    {476, 455, kCyan, "ain Menu"},
};

TEST_F(RiseTransitSetTest, TheLayoutOf1994March15) {
    SetProgramPalette(g);
    platform.AddKeys("");
    DrawRiseTransitSet(g, DayNumberFromCivil(1994, 3, 15), session.settings);
    // The picture, for a look (the tests leave their renders in the build folder).
    ASSERT_TRUE(WritePng(g, std::string(ORBELIA_BINARY_DIR) + "/rise_transit_set.png", 1));

    const std::vector<DrawnText>& log = g.TextLog();
    ASSERT_EQ(log.size(), std::size(kLayout1994March15));
    for (std::size_t i = 0; i < log.size(); ++i) {
        const Expected& e = kLayout1994March15[i];
        EXPECT_EQ(log[i].text, e.text) << i;
        EXPECT_EQ(log[i].x, e.x) << e.text;
        EXPECT_EQ(log[i].y, e.y) << e.text;
        EXPECT_EQ(log[i].colour, e.colour) << e.text;
        // The title in Triplex as on every screen, the rest in the 8 x 8 font,
        // left and top justified.
        EXPECT_EQ(log[i].font, i == 0 ? kTriplexFont : kBitmapFont) << e.text;
        if (i > 0) {
            EXPECT_EQ(log[i].horizontal, kLeftText) << e.text;
            EXPECT_EQ(log[i].vertical, kTopText) << e.text;
        }
    }
    // Nothing is drawn outside the screen, nor into the bottom lines.
    for (const DrawnText& t : log) {
        if (t.font != kBitmapFont) continue;
        EXPECT_GE(t.x, 0) << t.text;
        EXPECT_LE(t.x + 8 * static_cast<int>(t.text.size()), kScreenWidth) << t.text;
        EXPECT_LE(t.y + 8, kScreenHeight) << t.text;
    }
}

// Local (EST) minutes since 1994 March 15, 0h, of a date and time as the
// screen writes them ("3/27/1994", "06:11").
long MinutesOf(const std::string& date, const std::string& time) {
    int m = 0, d = 0, y = 0, hh = 0, mm = 0;
    if (std::sscanf(date.c_str(), "%d/%d/%d", &m, &d, &y) != 3) return -1;
    if (std::sscanf(time.c_str(), "%d:%d", &hh, &mm) != 2) return -1;
    return static_cast<long>(DayNumberFromCivil(y, m, d) - DayNumberFromCivil(1994, 3, 15)) * 1440 + hh * 60 + mm;
}

TEST_F(RiseTransitSetTest, TheNextEventsOf1994March15AreThePublishedOnes) {
    DrawRiseTransitSet(g, DayNumberFromCivil(1994, 3, 15), session.settings);
    // Published instants (UT), less the zone's 5 hours; the Moon's, the
    // season's and the eclipses' to the minute, the planets' to the day. The
    // program's series are the low-precision ones: a few minutes for the
    // Moon, about a day for a planet's opposition or greatest elongation.
    const struct {
        int y;
        const char* body;
        const char* what;
        int year, month, day, hour, minute;
        long tolerance;  // minutes
    } published[] = {
        {284, "Moon", "New Moon", 1994, 4, 11, 0, 17, 5},
        {294, "Moon", "Full Moon", 1994, 3, 27, 11, 10, 5},
        {304, "Sun", "March Equinox", 1994, 3, 20, 20, 28, 5},
        // Greatest eclipse (Espenak's canon, TD less the minute of Delta T).
        {314, "Sun", "Annular Solar Eclipse", 1994, 5, 10, 17, 10, 5},
        {324, "Moon", "Partial Lunar Eclipse", 1994, 5, 25, 3, 30, 5},
        {334, "Mercury", "Greatest Elongation West 27.7\xF8", 1994, 3, 19, 12, 0, 1440},
        {344, "Venus", "Greatest Elongation East 46.0\xF8", 1994, 8, 24, 12, 0, 1440},
        {354, "Mars", "Opposition", 1995, 2, 12, 12, 0, 1440},
        {364, "Jupiter", "Opposition", 1994, 4, 30, 12, 0, 1440},
        {374, "Saturn", "Opposition", 1994, 9, 1, 12, 0, 1440},
    };
    for (const auto& p : published) {
        EXPECT_EQ(At(40, p.y), p.body);
        EXPECT_EQ(At(112, p.y), p.what);
        const long shown = MinutesOf(At(368, p.y), At(464, p.y));
        const long want = static_cast<long>(DayNumberFromCivil(p.year, p.month, p.day) -
                                            DayNumberFromCivil(1994, 3, 15)) * 1440 +
                          (p.hour - 5) * 60 + p.minute;
        EXPECT_NEAR(shown, want, p.tolerance) << p.what << " " << At(368, p.y) << " " << At(464, p.y);
    }
}

TEST_F(RiseTransitSetTest, KeysNBTMInEitherCaseOthersIgnored) {
    // From the clock's day: N, n, B, b, T, t; then keys that choose nothing
    // (an arrow whose scan code is the code of 'M', Enter, Escape, letters),
    // and m back to the menu.
    platform.AddKeys("NnBbbTt");
    platform.AddExtendedKey(kScanRight);  // 0 then 77, the code of 'M'
    platform.AddKeys("\r");
    platform.AddKey(kKeyEscape);
    platform.AddKeys("xqpa 1");
    platform.AddKeys("m");
    session.SelectionKey = 'R';
    RiseTransitSetScreen(session);
    EXPECT_EQ(DatesShown(), (std::vector<std::string>{"3/15/1994", "3/16/1994", "3/17/1994", "3/16/1994",
                                                       "3/15/1994", "3/14/1994", "3/15/1994", "3/15/1994"}));
    EXPECT_EQ(CountText(kHeading), 8);  // the ignored keys drew nothing
    EXPECT_EQ(platform.KeysLeft(), 0u);
    EXPECT_EQ(platform.Bells(), 0);
    EXPECT_EQ(session.SelectionKey, 'R');  // the menu is drawn afresh
}

TEST_F(RiseTransitSetTest, TodayIsTheClocksDayAtTheTimeOfTheKey) {
    // The clock moves on while the screen is shown: T takes its new date.
    platform.AddClockReading(ClockAt(1994, 3, 15));
    platform.AddClockReading(ClockAt(1994, 3, 16, 0, 1));
    platform.AddKeys("nnntm");
    RiseTransitSetScreen(session);
    EXPECT_EQ(DatesShown(),
              (std::vector<std::string>{"3/15/1994", "3/16/1994", "3/17/1994", "3/18/1994", "3/16/1994"}));
}

TEST_F(RiseTransitSetTest, TheSessionsTypedDateOrTheClocks) {
    // A typed instant (the last plot was of it) is the screen's day...
    session.instant = ObservationInstant{-44, 3, 15, 12, 0};
    session.instant_typed = true;
    platform.AddKeys("m");
    RiseTransitSetScreen(session);
    EXPECT_EQ(DatesShown().back(), "3/15/-44");
    // ...the clock's reading otherwise.
    g.ClearTextLog();
    session.instant_typed = false;
    platform.AddKeys("m");
    RiseTransitSetScreen(session);
    EXPECT_EQ(DatesShown().back(), "3/15/1994");
    // A typed date the calendar does not have is taken as the Julian-day
    // formula takes it: February 30 is March 2.
    g.ClearTextLog();
    session.instant = ObservationInstant{1994, 2, 30, 12, 0};
    session.instant_typed = true;
    platform.AddKeys("m");
    RiseTransitSetScreen(session);
    EXPECT_EQ(DatesShown().back(), "3/2/1994");
}

TEST_F(RiseTransitSetTest, TheZoneIsWrittenAsTheInputScreensWriteIt) {
    // Kathmandu's -5.75, India's -5.5, New York's 5, Greenwich's 0.
    for (const auto& [zone, text] : std::vector<std::pair<double, std::string>>{
             {-5.75, "-5.75"}, {-5.5, "-5.5"}, {5, "5"}, {0, "0"}, {-14, "-14"}}) {
        g.ClearTextLog();
        session.settings.TimeZone = zone;
        DrawRiseTransitSet(g, DayNumberFromCivil(1994, 3, 15), session.settings);
        EXPECT_EQ(At(504, 90), "  Zone ");
        EXPECT_EQ(At(560, 90), text);
    }
}

TEST_F(RiseTransitSetTest, DaysStepThroughTheCalendarsAndStopAtTheEnds) {
    struct Case {
        ObservationInstant from;
        const char* keys;
        std::vector<std::string> dates;
    };
    const Case cases[] = {
        // The change of calendar: 1582 October 4 (Julian) was followed by
        // October 15 (Gregorian).
        {{1582, 10, 15, 12, 0}, "bnm", {"10/15/1582", "10/4/1582", "10/15/1582"}},
        // Leap days of either calendar: 1900 is not one, 2000 and 1500 are.
        {{1900, 2, 28, 12, 0}, "nm", {"2/28/1900", "3/1/1900"}},
        {{2000, 2, 28, 12, 0}, "nnm", {"2/28/2000", "2/29/2000", "3/1/2000"}},
        {{1500, 3, 1, 12, 0}, "bm", {"3/1/1500", "2/29/1500"}},
        {{1995, 1, 1, 12, 0}, "bm", {"1/1/1995", "12/31/1994"}},
        // The years a date may be typed in end the steps.
        {{5000, 12, 31, 12, 0}, "nbm", {"12/31/5000", "12/31/5000", "12/30/5000"}},
        {{-5000, 1, 1, 12, 0}, "bnm", {"1/1/-5000", "1/1/-5000", "1/2/-5000"}},
    };
    for (const Case& c : cases) {
        g.ClearTextLog();
        session.instant = c.from;
        session.instant_typed = true;
        platform.AddKeys(c.keys);
        RiseTransitSetScreen(session);
        EXPECT_EQ(DatesShown(), c.dates) << c.keys;
    }
}

TEST_F(RiseTransitSetTest, PolarDayAndNightAndTheTwilightsThatDoNotHappen) {
    // Longyearbyen (78.2 N, 15.6 E, zone -1): the midnight Sun at midsummer,
    // the polar night at midwinter; London (51.5 N) at midsummer has no
    // astronomical night (the Sun is 15 degrees down at midnight).
    struct Case {
        double latitude, longitude;
        int zone;
        int year, month, day;
        const char* sun;  // the Sun's rise column
        std::vector<std::string> dawn;  // astronomical, nautical, civil, sunrise ("*": a time)
    };
    const Case cases[] = {
        {78.2, -15.6, -1, 2026, 6, 21, "always up", {"none", "none", "none", "none"}},
        // At noon the Sun is 11.6 degrees down: nautical twilight, no more.
        {78.2, -15.6, -1, 2026, 12, 21, "always down", {"*", "*", "none", "none"}},
        {51.5, 0.1, 0, 2026, 6, 21, nullptr, {"none", "*", "*", "03:43"}},
    };
    for (const Case& c : cases) {
        g.ClearTextLog();
        session.settings.Latitude = c.latitude;
        session.settings.Longitude = c.longitude;
        session.settings.TimeZone = c.zone;
        DrawRiseTransitSet(g, DayNumberFromCivil(c.year, c.month, c.day), session.settings);
        if (c.sun) {
            EXPECT_EQ(At(112, 158), c.sun) << c.latitude;
        }
        // London's sunrise is published as 04:43 BST, 03:43 UT.
        const int dawn_x[] = {192, 320, 424, 544};
        for (int k = 0; k < 4; ++k) {
            const std::string shown = At(dawn_x[k], 108);
            if (c.dawn[k] == "*") {
                EXPECT_TRUE(shown.size() == 5 && shown[2] == ':') << shown;
            } else {
                EXPECT_EQ(shown, c.dawn[k]) << c.latitude << " " << k;
            }
        }
    }
}

}  // namespace
}  // namespace orbelia
