// Universal Time, Julian day, T and sidereal time of an instant; the date panel.
#include <gtest/gtest.h>

#include <string>

#include "shell/graphics/graphics.hpp"
#include "shell/scripted_platform.hpp"
#include "shell/session.hpp"
#include "timeangle/calendar.hpp"

namespace orbelia {
namespace {

ObservationInstant At(int year, int month, int day, int hour, int minute = 0, int second = 0) {
    ObservationInstant i;
    i.Year = year;
    i.Month = month;
    i.Day = day;
    i.Hour = hour;
    i.Minute = minute;
    i.Second = second;
    return i;
}

TEST(TimeValues, WorkedExampleOf1994March15) {
    // 21:30 local in US Eastern Standard Time (zone 5), 74 degrees west.
    const ObservationInstant instant = At(1994, 3, 15, 21, 30, 0);
    const TimeValues v = ComputeTimeValues(instant, 5, 74.0);
    EXPECT_DOUBLE_EQ(v.UniversalTime, 2.5);   // on March 16
    EXPECT_EQ(v.JulianDay0h, 2449427.5);
    EXPECT_NEAR(v.JulianDate, 2449427.6041667, 1e-7);
    EXPECT_NEAR(v.LocalSiderealTime, 9.1303, 5e-5);
    EXPECT_NEAR(v.CenturiesSince1900, (2449427.5 - 2415020.0 + 2.5 / 24) / 36525, 1e-15);

    const DatePanelTexts t = MakeDatePanelTexts(instant, v);
    EXPECT_EQ(t.date, "3_/_15_/_1994");   // the local date, not the carried one
    EXPECT_EQ(t.julian_date, "2449427.6042");
    EXPECT_EQ(t.time, "21h 30m  0s");
    EXPECT_EQ(t.sidereal_time, " 9h  7m 49s");
}

TEST(TimeValues, EpochOf2000IsExactlyOneCentury) {
    const TimeValues v = ComputeTimeValues(At(2000, 1, 1, 12), 0, 0.0);
    EXPECT_EQ(v.JulianDay0h, 2451544.5);
    EXPECT_EQ(v.CenturiesSince1900, 1.0);
    EXPECT_EQ(MakeDatePanelTexts(At(2000, 1, 1, 12), v).julian_date, "2451545.0000");
}

TEST(TimeValues, DayCarryWithoutMonthOrYearRollover) {
    struct Case {
        ObservationInstant instant;
        int zone;
        double ut, jd0;
    };
    const Case cases[] = {
        // December 32 is 1995 January 1.
        {At(1994, 12, 31, 23), 5, 4.0, 2449718.5},
        // January 0 is 1993 December 31.
        {At(1994, 1, 1, 2), -3, 23.0, 2449352.5},
        // The last days of February and March 1: day 29 of February 1995 is March 1.
        {At(1995, 2, 28, 22), 3, 1.0, 2449777.5},
        {At(1995, 3, 1, 1), 0, 1.0, 2449777.5},
        // No carry.
        {At(1994, 3, 15, 12), 0, 12.0, 2449426.5},
    };
    for (const Case& c : cases) {
        const TimeValues v = ComputeTimeValues(c.instant, c.zone, 0.0);
        EXPECT_DOUBLE_EQ(v.UniversalTime, c.ut) << c.instant.Year << "-" << c.instant.Month;
        EXPECT_EQ(v.JulianDay0h, c.jd0) << c.instant.Year << "-" << c.instant.Month;
    }
}

TEST(TimeValues, GregorianCalendarStartsOn1582October15) {
    EXPECT_EQ(ComputeTimeValues(At(1582, 10, 15, 0), 0, 0.0).JulianDay0h, 2299160.5);
    EXPECT_EQ(ComputeTimeValues(At(1582, 10, 4, 0), 0, 0.0).JulianDay0h, 2299159.5);
    // Julian-calendar dates before the change count on without the correction.
    EXPECT_EQ(ComputeTimeValues(At(1582, 10, 3, 0), 0, 0.0).JulianDay0h, 2299158.5);
    // A carried day crosses the change too: October 4, 23h local in zone 2 is October 5 UT,
    // which the Julian count puts the day after October 4.
    EXPECT_EQ(ComputeTimeValues(At(1582, 10, 4, 23), 2, 0.0).JulianDay0h, 2299160.5);
}

TEST(TimeValues, ExactlyTwentyFourHoursKeepsTheDay) {
    // 19h local in zone 5 is 24.0 UT of the same day: the full day comes
    // through the fraction, so the Julian date equals midnight of the next.
    const TimeValues v = ComputeTimeValues(At(1994, 3, 15, 19), 5, 0.0);
    EXPECT_EQ(v.UniversalTime, 24.0);
    EXPECT_EQ(v.JulianDay0h, 2449426.5);
    EXPECT_EQ(v.JulianDate, 2449427.5);
    const TimeValues next = ComputeTimeValues(At(1994, 3, 16, 0), 0, 0.0);
    EXPECT_EQ(next.JulianDate, v.JulianDate);
    EXPECT_NEAR(next.CenturiesSince1900, v.CenturiesSince1900, 1e-15);
    EXPECT_NEAR(next.LocalSiderealTime, v.LocalSiderealTime, 1e-6);
}

TEST(TimeValues, WesternLongitudeLowersSiderealTimeAndStaysInRange) {
    const ObservationInstant instant = At(1994, 3, 15, 21, 30, 0);
    const double greenwich = ComputeTimeValues(instant, 5, 0.0).LocalSiderealTime;
    const double west = ComputeTimeValues(instant, 5, 74.0).LocalSiderealTime;
    EXPECT_NEAR(greenwich - west, 74.0 / 15, 1e-9);
    for (double longitude : {-180.0, -90.0, 0.0, 90.0, 180.0}) {
        for (int hour : {0, 6, 12, 18, 23}) {
            const double lst = ComputeTimeValues(At(1994, 3, 15, hour), 0, longitude).LocalSiderealTime;
            EXPECT_GE(lst, 0.0);
            EXPECT_LT(lst, 24.0);
        }
    }
}

TEST(DatePanelTexts, TwoPlaceTimeAndPlainDate) {
    const ObservationInstant instant = At(-44, 3, 5, 7, 5, 9);
    const DatePanelTexts t = MakeDatePanelTexts(instant, ComputeTimeValues(instant, 0, 0.0));
    EXPECT_EQ(t.date, "3_/_5_/_-44");
    EXPECT_EQ(t.time, " 7h  5m  9s");
}

struct Expected {
    const char* text;
    int x, y, colour;
};

TEST(DatePanel, LabelsAndValuesAtTheirPlacesInTheSmallFont) {
    Graphics g;
    g.SetTextLogging(true);
    const ObservationInstant instant = At(1994, 3, 15, 21, 30, 0);
    DrawDatePanel(g, instant, ComputeTimeValues(instant, 5, 74.0));

    const Expected expected[] = {
        {"Date: ", 92, 5, kYellow},          {"Julian Date: ", 54, 17, kYellow},
        {"Time: ", 527, 5, kYellow},         {"Sidereal Time: ", 477, 17, kYellow},
        {"3_/_15_/_1994", 127, 5, kWhite},   {"2449427.6042", 127, 17, kWhite},
        {"21h 30m  0s", 562, 5, kWhite},     {" 9h  7m 49s", 562, 17, kWhite},
    };
    const auto& log = g.TextLog();
    ASSERT_EQ(log.size(), std::size(expected));
    for (std::size_t i = 0; i < log.size(); ++i) {
        EXPECT_EQ(log[i].text, expected[i].text);
        EXPECT_EQ(log[i].x, expected[i].x) << expected[i].text;
        EXPECT_EQ(log[i].y, expected[i].y) << expected[i].text;
        EXPECT_EQ(log[i].colour, expected[i].colour) << expected[i].text;
        EXPECT_EQ(log[i].font, kSmallFont) << expected[i].text;
        EXPECT_EQ(log[i].size, 4) << expected[i].text;
        EXPECT_EQ(log[i].horizontal, kLeftText) << expected[i].text;
        EXPECT_EQ(log[i].vertical, kTopText) << expected[i].text;
    }
    // Each label ends where its value begins.
    g.SetTextStyle(kSmallFont, 0, 4);
    for (std::size_t i = 0; i < 4; ++i) {
        EXPECT_LE(log[i].x + g.TextWidth(log[i].text), log[i + 4].x) << log[i].text;
    }
    // Something was drawn in both colours in the panel's rows.
    int yellow = 0, white = 0;
    for (int y = 0; y < 30; ++y)
        for (int x = 0; x < kScreenWidth; ++x) {
            yellow += g.ScreenPixel(x, y) == kYellow;
            white += g.ScreenPixel(x, y) == kWhite;
        }
    EXPECT_GT(yellow, 100);
    EXPECT_GT(white, 100);
}

TEST(UpdateDatePanel, ReadsTheClockUnlessTheInstantWasTyped) {
    Graphics g;
    ScriptedPlatform platform;
    ClockReading clock;
    clock.year = 1994;
    clock.month = 3;
    clock.day = 15;
    clock.hour = 21;
    clock.minute = 30;
    clock.second = 0;
    clock.hundredths = 99;
    platform.SetClock(clock);

    Session session(g, platform);
    session.settings.TimeZone = 5;
    session.settings.Longitude = 74.0;
    session.SelectionKey = 'P';
    g.SetTextLogging(true);
    UpdateDatePanel(session);
    EXPECT_EQ(platform.ClockReads(), 1);
    EXPECT_EQ(session.instant.Year, 1994);
    EXPECT_EQ(session.instant.Month, 3);
    EXPECT_EQ(session.instant.Day, 15);
    EXPECT_EQ(session.instant.Hour, 21);
    EXPECT_EQ(session.instant.Minute, 30);
    EXPECT_EQ(session.instant.Second, 0);   // the hundredths are dropped
    EXPECT_EQ(session.time.JulianDay0h, 2449427.5);
    EXPECT_NEAR(session.time.LocalSiderealTime, 9.1303, 5e-5);
    ASSERT_EQ(g.TextLog().size(), 8u);
    EXPECT_EQ(g.TextLog()[5].text, "2449427.6042");

    // A typed instant: the clock is left alone, and every plot gives the same values.
    session.SelectionKey = 'I';
    session.instant = At(2000, 1, 1, 12);
    session.settings.TimeZone = 0;
    session.settings.Longitude = 0.0;
    UpdateDatePanel(session);
    const TimeValues first = session.time;
    UpdateDatePanel(session);
    EXPECT_EQ(platform.ClockReads(), 1);
    EXPECT_EQ(session.instant.Year, 2000);
    EXPECT_EQ(session.time.CenturiesSince1900, 1.0);
    EXPECT_EQ(session.time.JulianDate, first.JulianDate);
    EXPECT_EQ(session.time.LocalSiderealTime, first.LocalSiderealTime);
}

}  // namespace
}  // namespace orbelia
