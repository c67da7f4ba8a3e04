// Typing the instant and the observer's place: the decoding of dates and
// times, the prompts with their current values, and what stays in memory.
#include "screens/manual_input.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "reduction/pipeline.hpp"
#include "screen_fixture.hpp"
#include "screens/settings_screen.hpp"
#include "timeangle/angles.hpp"
#include "timeangle/calendar.hpp"
#include "timeangle/format.hpp"

namespace orbelia {
namespace {

// The whole part is the year or hour, the first two decimals the month or minute, the next two the
// day or second. So 1994.0315 gives 1994, 3, 15. Most such decimals have no exact binary form, so
// cutting digits off without rounding could land one too low.
TEST(TypedDateAndTime, PackedValuesTakenApart) {
    struct DateCase {
        double v;
        int year, month, day;
    };
    // The minus sign belongs to the year alone: -44.0315 keeps month 3 and day 15, and -0.0101
    // gives year 0 with January 1. The decoder does not check the calendar, so 1994.1350 yields
    // month 13, day 50, and a bare 5000 yields month 0, day 0.
    const std::vector<DateCase> dates{
        {1994.0315, 1994, 3, 15}, {-44.0315, -44, 3, 15}, {2000.0101, 2000, 1, 1},
        {1994.1231, 1994, 12, 31}, {1994.1350, 1994, 13, 50}, {5000, 5000, 0, 0},
        {-0.0101, 0, 1, 1},
    };
    for (const DateCase& c : dates) {
        const TypedDate d = DecodeTypedDate(c.v);
        EXPECT_EQ(d.year, c.year) << c.v;
        EXPECT_EQ(d.month, c.month) << c.v;
        EXPECT_EQ(d.day, c.day) << c.v;
    }
    struct TimeCase {
        double v;
        int hour, minute, second;
    };
    // Missing decimals count as trailing zeros: 21.3 is 21.3000, thus 30 minutes and not 3, while
    // 0.0001 is a single second.
    const std::vector<TimeCase> times{
        {21.3, 21, 30, 0}, {24, 24, 0, 0}, {9.0507, 9, 5, 7}, {23.5959, 23, 59, 59},
        {0.0001, 0, 0, 1}, {12.15, 12, 15, 0},
    };
    for (const TimeCase& c : times) {
        const TypedTime t = DecodeTypedTime(c.v);
        EXPECT_EQ(t.hour, c.hour) << c.v;
        EXPECT_EQ(t.minute, c.minute) << c.v;
        EXPECT_EQ(t.second, c.second) << c.v;
    }
}

class ManualInputTest : public testing::ScreenTest {
protected:
    // The base fixture is set up first, then the clock is fixed, so that the values offered in
    // parentheses are known: 2026.1220 for the date and 3.0405 for the time.
    void SetUp() override {
        ScreenTest::SetUp();
        platform.SetClock(ClockReading{2026, 12, 20, 3, 4, 5, 67});
        session.SelectionKey = 'I';
    }
};

TEST_F(ManualInputTest, TypedInstantAndPlaceAreTakenAndEchoed) {
    // Six answers, each ended by Enter, in the order the screen asks: date, time, zone, latitude,
    // longitude, epoch. A seventh prompt or a changed order would shift every later answer.
    platform.AddKeys("1994.0315\r21.3\r5.5\r-33.5204\r74\r1950\r");
    ManualInputScreen(session);

    EXPECT_EQ(session.instant.Year, 1994);
    EXPECT_EQ(session.instant.Month, 3);
    EXPECT_EQ(session.instant.Day, 15);
    EXPECT_EQ(session.instant.Hour, 21);
    EXPECT_EQ(session.instant.Minute, 30);
    EXPECT_EQ(session.instant.Second, 0);
    EXPECT_EQ(session.settings.TimeZone, 5.5);
    // The place is typed as DD.MMSS but kept in decimal degrees: 33 + 52/60 + 4/3600 = 33.86778,
    // with the sign applied to the whole.
    EXPECT_NEAR(session.settings.Latitude, -33.8678, 0.00005);
    EXPECT_DOUBLE_EQ(session.settings.Longitude, 74.0);
    EXPECT_EQ(session.settings.AtlasEpoch, 1950);
    EXPECT_EQ(session.SelectionKey, 'I');
    EXPECT_EQ(platform.Pauses(), std::vector<int>{1000});

    struct Line {
        int y;
        int colour;
        std::string text;
    };
    // Prompts stand 50 pixels apart with the accepted value 15 pixels below each. The parentheses
    // hold what was current before typing, the yellow lines what was taken.
    const std::vector<Line> lines{
        {75, kWhite, "Orbelia Variable Input"},
        {90, kWhite, "Parenthesis = Current Value"},
        {140, kCyan, "Date [YYYY.MMDD] (2026.1220)? "},
        {155, kYellow, "3/15/1994"},
        {190, kCyan, "Time 24h:[HH.MMSS] (3.0405)? "},
        {205, kYellow, "21h 30m 0s"},
        {240, kCyan, "Time Zone 5=Est 4=Edst (0)? "},
        {255, kYellow, "5.5"},
        {290, kCyan, "Latitude [DD.MMSS] (0.0000)? "},
        {305, kYellow, "-33\xF8 52' 4\""},
        {340, kCyan, "Longitude [DD.MMSS] (0.0000)? "},
        {355, kYellow, "+74\xF8 0' 0\""},
        {390, kCyan, "Atlas Epoch (2000)? "},
        {405, kYellow, "1950"},
    };
    for (const Line& line : lines) {
        const auto texts = TextsAt(220, line.y);
        // This must stop the test, since front() on an empty vector is undefined.
        ASSERT_FALSE(texts.empty()) << line.y;
        EXPECT_EQ(texts.front().text, line.text) << line.y;
        EXPECT_EQ(texts.front().colour, line.colour) << line.y;
        EXPECT_EQ(texts.front().font, kBitmapFont) << line.y;
    }
    // The date's echo starts right after its prompt: 30 characters of 8 pixels.
    EXPECT_EQ(LastAt(220 + 8 * 30, 140).text, "1");
}

// Enter alone accepts the value in parentheses. The prompt shows 41.425 degrees as 41.2530,
// because 0.425 degrees is 25 minutes 30 seconds.
TEST_F(ManualInputTest, EnterEverywhereTakesTheClockAndKeepsTheSettings) {
    session.settings.TimeZone = -3;
    session.settings.Latitude = 41.425;
    session.settings.Longitude = -0.1234567;   // not a whole number of seconds
    session.settings.AtlasEpoch = 1950;
    const ObserverSettings before = session.settings;
    platform.AddKeys("\r\r\r\r\r\r");
    ManualInputScreen(session);

    EXPECT_EQ(session.instant.Year, 2026);
    EXPECT_EQ(session.instant.Month, 12);
    EXPECT_EQ(session.instant.Day, 20);
    EXPECT_EQ(session.instant.Hour, 3);
    EXPECT_EQ(session.instant.Minute, 4);
    EXPECT_EQ(session.instant.Second, 5);
    EXPECT_EQ(session.settings.TimeZone, before.TimeZone);
    EXPECT_EQ(session.settings.Latitude, before.Latitude);
    // Exact equality shows that Enter leaves the stored number alone instead of reading back the
    // rounded prompt. 0.1234567 degrees is about 444.44 seconds; a trip through 7' 24" would
    // return 0.12333.
    EXPECT_EQ(session.settings.Longitude, before.Longitude);
    EXPECT_EQ(session.settings.AtlasEpoch, before.AtlasEpoch);
    EXPECT_EQ(platform.ClockReads(), 2);
    EXPECT_EQ(LastAt(220, 155).text, "12/20/2026");
    EXPECT_EQ(LastAt(220, 205).text, "3h 4m 5s");
    EXPECT_EQ(LastAt(220, 290).text, "Latitude [DD.MMSS] (41.2530)? ");
    EXPECT_EQ(LastAt(220, 240).text, "Time Zone 5=Est 4=Edst (-3)? ");
}

TEST_F(ManualInputTest, DateAndTimeAreReadFromTheClockAtTheirOwnPrompts) {
    // The date is read before its prompt, the time before its own.
    platform.AddClockReading(ClockReading{2026, 12, 31, 23, 59, 59, 99});
    // The two readings lie on either side of midnight, so the year 2026 and the second 1 below can
    // only come from different readings.
    platform.AddClockReading(ClockReading{2027, 1, 1, 0, 0, 1, 0});
    platform.AddKeys("\r\r\r\r\r\r");
    ManualInputScreen(session);
    EXPECT_EQ(LastAt(220, 140).text, "Date [YYYY.MMDD] (2026.1231)? ");
    EXPECT_EQ(LastAt(220, 190).text, "Time 24h:[HH.MMSS] (0.0001)? ");
    EXPECT_EQ(session.instant.Year, 2026);
    EXPECT_EQ(session.instant.Second, 1);
}

TEST_F(ManualInputTest, NegativeYearAndQuarterHourZones) {
    // The zones of the world to the quarter hour, in the program's sign
    // (hours added to local time to give UT), and their echoes.
    struct Case {
        std::string typed;
        double zone;
        std::string echo;
    };
    // Quarter hours are exact in binary, so the zones can be compared with plain equality. The
    // echo is the number rewritten, not the keys typed: 0.25e1 comes back as 2.5.
    const Case cases[] = {
        {"-5.5", -5.5, "-5.5"},       // India
        {"-5.75", -5.75, "-5.75"},    // Nepal
        {"3.5", 3.5, "3.5"},          // Newfoundland
        {"-9.5", -9.5, "-9.5"},       // central Australia
        {"-12.75", -12.75, "-12.75"}, // the Chatham Islands
        {"-14", -14, "-14"},          // Kiribati's Line Islands
        {"12", 12, "12"},             // Baker Island
        {"5", 5, "5"},                // New York in winter
        {"-0", 0, "0"},
        {"0.25e1", 2.5, "2.5"},
    };
    for (const Case& c : cases) {
        // With the log emptied, an echo left by an earlier case cannot satisfy the checks. The
        // session itself carries over from case to case.
        g.ClearTextLog();
        platform.AddKeys("-43.0315\r24\r" + c.typed + "\r\r\r\r");
        ManualInputScreen(session);
        EXPECT_EQ(session.instant.Year, -43);
        EXPECT_EQ(session.instant.Month, 3);
        EXPECT_EQ(session.instant.Day, 15);
        EXPECT_EQ(session.instant.Hour, 24);
        EXPECT_EQ(session.settings.TimeZone, c.zone) << c.typed;
        if (c.zone == 0) {
            // Negative zero compares equal to zero, so the equality above cannot tell them apart;
            // only the sign bit shows that -0 was stored as plain 0.
            EXPECT_FALSE(std::signbit(session.settings.TimeZone)) << c.typed;
        }
        EXPECT_EQ(LastAt(220, 255).text, c.echo) << c.typed;
        // The next opening shows the zone taken as the current value.
        g.ClearTextLog();
        platform.AddKeys("\r\r\r\r\r\r");
        ManualInputScreen(session);
        EXPECT_EQ(LastAt(220, 240).text, "Time Zone 5=Est 4=Edst (" + c.echo + ")? ") << c.typed;
        EXPECT_EQ(session.settings.TimeZone, c.zone) << c.typed;
    }
    EXPECT_EQ(platform.Bells(), 0);
}

// 5.3, -3.7, 5.1 and 0.125 are not multiples of a quarter; -14.25, 12.25, 13, -15 and 1e3 lie
// outside -14 to 12, whose ends are themselves accepted; "5." and "x" are refused as written.
TEST_F(ManualInputTest, AZoneOutOfRangeOrBetweenQuarterHoursGetsTheErrorPrompt) {
    // Each is refused with the bell and the blinking Error, then -5.5 is typed.
    for (const std::string typed : {"5.3", "-3.7", "5.1", "0.125", "-14.25", "12.25", "13", "-15", "1e3", "5.", "x"}) {
        g.ClearTextLog();
        // The bell count runs on through the loop, so each case measures its own increase.
        const int bells = platform.Bells();
        // The k answers the error and is not taken as part of the next entry. The zone is then
        // asked again, and three Enters finish the screen.
        platform.AddKeys("\r\r" + typed + "\rk-5.5\r\r\r\r");
        ManualInputScreen(session);
        EXPECT_EQ(platform.Bells(), bells + 1) << typed;
        EXPECT_EQ(session.settings.TimeZone, -5.5) << typed;
        EXPECT_EQ(LastAt(220, 255).text, "-5.5") << typed;
        // No key left over means the refused entry cost exactly one extra key and one repeated
        // prompt.
        EXPECT_EQ(platform.KeysLeft(), 0u) << typed;
    }
}

// 24 is the highest time taken, so 24.01, one minute more, is refused. Only the time is asked
// again; the date already accepted stands.
TEST_F(ManualInputTest, OutOfRangeTimeRaisesTheErrorAndIsTypedAgain) {
    platform.AddKeys("\r24.01\rk24\r\r\r\r\r");
    ManualInputScreen(session);
    EXPECT_EQ(platform.Bells(), 1);
    EXPECT_EQ(session.instant.Hour, 24);
    EXPECT_EQ(session.instant.Minute, 0);
    EXPECT_EQ(LastAt(220, 205).text, "24h 0m 0s");
}

// The stored decimal degrees must turn back into the same DD.MMSS digits, and accepting them with
// Enter must not shift the latitude.
TEST_F(ManualInputTest, LatitudeComesBackInDegreesMinutesSecondsOnReopening) {
    platform.AddKeys("\r\r\r-33.5204\r\r\r");
    ManualInputScreen(session);
    g.ClearTextLog();
    platform.AddKeys("\r\r\r\r\r\r");
    ManualInputScreen(session);
    EXPECT_EQ(LastAt(220, 290).text, "Latitude [DD.MMSS] (-33.5204)? ");
    EXPECT_NEAR(session.settings.Latitude, -33.8678, 0.00005);
}

// Typed settings last only in the session. Opening the settings screen replaces them with the
// file's 0, 0, 0 and 2000, both in its prompts and in memory.
TEST_F(ManualInputTest, TheSettingsScreenAfterwardsShowsTheFilesValues) {
    platform.AddKeys("\r\r5\r41.15\r74\r1950\r");
    ManualInputScreen(session);
    g.ClearTextLog();
    platform.AddKeys("\r\r\r\r\r");
    SettingsFileScreen(session);
    EXPECT_EQ(LastAt(220, 140).text, "Time Zone 5=Est 4=Edst (0)? ");
    EXPECT_EQ(LastAt(220, 190).text, "Latitude [DD.MMSS] (0.0000)? ");
    EXPECT_EQ(LastAt(220, 240).text, "Longitude [DD.MMSS] (0.0000)? ");
    EXPECT_EQ(LastAt(220, 290).text, "Atlas Epoch (2000)? ");
    EXPECT_EQ(session.settings.TimeZone, 0);
    EXPECT_EQ(session.settings.AtlasEpoch, 2000);
}

TEST_F(ManualInputTest, AnImpossibleDateStillGivesFiniteTimeValues) {
    // Month 13, day 50; a time of 99.9999 is refused, then 23.9999 (minute
    // and second 99) is taken.
    platform.AddKeys("1994.1350\r99.9999\rk23.9999\r\r\r\r\r");
    ManualInputScreen(session);
    EXPECT_EQ(platform.Bells(), 1);
    // The upper limit applies to the packed number, not to its parts: 23.9999 is below 24 and
    // passes, although it means 99 minutes and 99 seconds. The parts are stored as typed, without
    // carrying into the hour.
    EXPECT_EQ(session.instant.Minute, 99);
    EXPECT_EQ(session.instant.Second, 99);
    EXPECT_EQ(session.instant.Month, 13);
    EXPECT_EQ(session.instant.Day, 50);
    EXPECT_EQ(LastAt(220, 155).text, "13/50/1994");
    const TimeValues v = ComputeTimeValues(session.instant, 5, 74.0);
    EXPECT_TRUE(std::isfinite(v.JulianDate));
    EXPECT_TRUE(std::isfinite(v.CenturiesSince1900));
    EXPECT_TRUE(std::isfinite(v.LocalSiderealTime));
    // Finite is not enough here: sidereal time must also be wrapped into 0 up to, but not
    // including, 24 hours, even for an instant no calendar has.
    EXPECT_GE(v.LocalSiderealTime, 0.0);
    EXPECT_LT(v.LocalSiderealTime, 24.0);

    // And the plot's nine bodies for that instant are all finite.
    const PlotInputs in{v.CenturiesSince1900, v.LocalSiderealTime, session.settings.Latitude,
                        session.settings.AtlasEpoch};
    for (const BodyReport& r : ComputeBodies(in)) {
        for (double x : {r.RAOfDate, r.DecOfDate, r.AtlasRA, r.AtlasDec, r.Altitude, r.Azimuth,
                         r.GeocentricDistance, r.GeocentricDiameter}) {
            EXPECT_TRUE(std::isfinite(x)) << InfoFor(r.body).name;
        }
        for (const auto& cell : BodyCells(r)) {
            // A body may have no value for a cell, so each is tested before it is read. The
            // searches catch a bad number that shows up only once formatted as text.
            if (cell) {
                EXPECT_EQ(cell->find("nan"), std::string::npos) << *cell;
                EXPECT_EQ(cell->find("inf"), std::string::npos) << *cell;
            }
        }
    }
}

}  // namespace
}  // namespace orbelia
