// Universal Time, Julian day, T and sidereal time of an instant; the date panel's texts.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

#include "timeangle/calendar.hpp"

namespace orbelia {
namespace {

TEST(TimeValues, WorkedExampleOf1994March15) {
    // 21:30 local in US Eastern Standard Time (zone 5), 74 degrees west.
    const ObservationInstant instant = ObservationInstant{1994, 3, 15, 21, 30, 0};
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
    const TimeValues v = ComputeTimeValues(ObservationInstant{2000, 1, 1, 12}, 0, 0.0);
    EXPECT_EQ(v.JulianDay0h, 2451544.5);
    EXPECT_EQ(v.CenturiesSince1900, 1.0);
    EXPECT_EQ(MakeDatePanelTexts(ObservationInstant{2000, 1, 1, 12}, v).julian_date, "2451545.0000");
}

TEST(TimeValues, DayCarryWithoutMonthOrYearRollover) {
    struct Case {
        ObservationInstant instant;
        int zone;
        double ut, jd0;
    };
    const Case cases[] = {
        // December 32 is 1995 January 1.
        {ObservationInstant{1994, 12, 31, 23}, 5, 4.0, 2449718.5},
        // January 0 is 1993 December 31.
        {ObservationInstant{1994, 1, 1, 2}, -3, 23.0, 2449352.5},
        // The last days of February and March 1: day 29 of February 1995 is March 1.
        {ObservationInstant{1995, 2, 28, 22}, 3, 1.0, 2449777.5},
        {ObservationInstant{1995, 3, 1, 1}, 0, 1.0, 2449777.5},
        // No carry.
        {ObservationInstant{1994, 3, 15, 12}, 0, 12.0, 2449426.5},
    };
    for (const Case& c : cases) {
        const TimeValues v = ComputeTimeValues(c.instant, c.zone, 0.0);
        EXPECT_DOUBLE_EQ(v.UniversalTime, c.ut) << c.instant.Year << "-" << c.instant.Month;
        EXPECT_EQ(v.JulianDay0h, c.jd0) << c.instant.Year << "-" << c.instant.Month;
    }
}

TEST(TimeValues, GregorianCalendarStartsOn1582October15) {
    EXPECT_EQ(ComputeTimeValues(ObservationInstant{1582, 10, 15, 0}, 0, 0.0).JulianDay0h, 2299160.5);
    EXPECT_EQ(ComputeTimeValues(ObservationInstant{1582, 10, 4, 0}, 0, 0.0).JulianDay0h, 2299159.5);
    // Julian-calendar dates before the change count on without the correction.
    EXPECT_EQ(ComputeTimeValues(ObservationInstant{1582, 10, 3, 0}, 0, 0.0).JulianDay0h, 2299158.5);
    // A carried day crosses the change too: October 4, 23h local in zone 2 is October 5 UT,
    // which the Julian count puts the day after October 4.
    EXPECT_EQ(ComputeTimeValues(ObservationInstant{1582, 10, 4, 23}, 2, 0.0).JulianDay0h, 2299160.5);
}

TEST(TimeValues, JulianDatesOfNamedDays) {
    // Meeus, Astronomical Algorithms, chapter 7 (years astronomical, Julian
    // calendar before 1582 October 15), and the day of Caesar's death.
    struct Case {
        ObservationInstant at;   // Universal Time (zone 0)
        double julian_date;
    };
    const Case cases[] = {
        {ObservationInstant{2000, 1, 1, 12}, 2451545.0},
        {ObservationInstant{1999, 1, 1, 0}, 2451179.5},
        {ObservationInstant{1987, 1, 27, 0}, 2446822.5},
        {ObservationInstant{1987, 6, 19, 12}, 2446966.0},
        {ObservationInstant{1988, 1, 27, 0}, 2447187.5},
        {ObservationInstant{1988, 6, 19, 12}, 2447332.0},
        {ObservationInstant{1900, 1, 1, 0}, 2415020.5},
        {ObservationInstant{1600, 1, 1, 0}, 2305447.5},
        {ObservationInstant{1600, 12, 31, 0}, 2305812.5},
        {ObservationInstant{1582, 10, 15, 0}, 2299160.5},
        {ObservationInstant{1582, 10, 4, 0}, 2299159.5},
        {ObservationInstant{333, 1, 27, 12}, 1842713.0},
        {ObservationInstant{1, 1, 1, 0}, 1721423.5},
        {ObservationInstant{0, 12, 31, 0}, 1721422.5},
        {ObservationInstant{0, 3, 1, 0}, 1721117.5},
        {ObservationInstant{0, 2, 29, 0}, 1721116.5},
        {ObservationInstant{0, 1, 1, 0}, 1721057.5},
        {ObservationInstant{-1, 12, 31, 0}, 1721056.5},
        {ObservationInstant{-43, 3, 15, 12}, 1705426.0},
        {ObservationInstant{-123, 12, 31, 0}, 1676496.5},
        {ObservationInstant{-122, 1, 1, 0}, 1676497.5},
        {ObservationInstant{-1000, 7, 12, 12}, 1356001.0},
        {ObservationInstant{-1000, 2, 29, 0}, 1355866.5},
        {ObservationInstant{-4712, 1, 1, 12}, 0.0},
        {ObservationInstant{-4712, 1, 1, 0}, -0.5},
        {ObservationInstant{-4713, 12, 31, 12}, -1.0},
    };
    for (const Case& c : cases) {
        const TimeValues v = ComputeTimeValues(c.at, 0, 0.0);
        EXPECT_EQ(v.JulianDate, c.julian_date) << c.at.Year << "-" << c.at.Month << "-" << c.at.Day;
    }
    // The panel's text of the epoch of the count.
    const ObservationInstant origin{-4712, 1, 1, 12};
    EXPECT_EQ(MakeDatePanelTexts(origin, ComputeTimeValues(origin, 0, 0.0)).julian_date, "0.0000");
}

TEST(TimeValues, LeapDaysBeforeYearOneAreDaysOfTheirOwn) {
    // -40 is a Julian leap year (41 BC): February 29 and March 1 are two days.
    const double feb29 = ComputeTimeValues(ObservationInstant{-40, 2, 29, 12}, 0, 0.0).JulianDate;
    const double mar1 = ComputeTimeValues(ObservationInstant{-40, 3, 1, 12}, 0, 0.0).JulianDate;
    const double feb28 = ComputeTimeValues(ObservationInstant{-40, 2, 28, 12}, 0, 0.0).JulianDate;
    EXPECT_EQ(mar1 - feb29, 1.0);
    EXPECT_EQ(feb29 - feb28, 1.0);
    // A zone carries the day across the year's end before year 1 as after it:
    // 1 h local on -44 January 1 three hours east of Greenwich is -45 December 31, 22 h UT.
    const TimeValues carried = ComputeTimeValues(ObservationInstant{-44, 1, 1, 1}, -3, 0.0);
    EXPECT_EQ(carried.UniversalTime, 22.0);
    EXPECT_EQ(carried.JulianDay0h, ComputeTimeValues(ObservationInstant{-45, 12, 31, 0}, 0, 0.0).JulianDay0h);
}

TEST(TimeValues, EveryDayOfTheRangeIsOneJulianDayAfterTheDayBefore) {
    // Every local date of the years -5000 to 5000, each at noon: its Julian
    // day at 0h UT is its day number less one half, so the day after each
    // date has a Julian date exactly one more and none repeats or is skipped.
    const std::int64_t first = DayNumberFromCivil(-5000, 1, 1);
    const std::int64_t last = DayNumberFromCivil(5000, 12, 31);
    double previous = ComputeTimeValues(ObservationInstant{-5001, 12, 31, 12}, 0, 0.0).JulianDate;
    for (std::int64_t j = first; j <= last; ++j) {
        ObservationInstant at{0, 0, 0, 12};
        CivilFromDayNumber(j, at.Year, at.Month, at.Day);
        const TimeValues v = ComputeTimeValues(at, 0, 0.0);
        ASSERT_EQ(v.JulianDay0h, static_cast<double>(j) - 0.5) << at.Year << "-" << at.Month << "-" << at.Day;
        ASSERT_EQ(v.JulianDate, previous + 1) << at.Year << "-" << at.Month << "-" << at.Day;
        previous = v.JulianDate;
    }
}

TEST(TimeValues, QuarterHourZonesGiveTheSameInstant) {
    // 2026 March 20, 6:45 UT on the clocks of zones to the quarter hour, in
    // the program's sign (hours added to local time to give UT).
    struct Case {
        const char* where;
        ObservationInstant local;
        double zone;
    };
    const Case cases[] = {
        {"Greenwich", ObservationInstant{2026, 3, 20, 6, 45}, 0},
        {"India", ObservationInstant{2026, 3, 20, 12, 15}, -5.5},
        {"Nepal", ObservationInstant{2026, 3, 20, 12, 30}, -5.75},
        {"Newfoundland", ObservationInstant{2026, 3, 20, 3, 15}, 3.5},
        {"central Australia", ObservationInstant{2026, 3, 20, 16, 15}, -9.5},
        {"the Chatham Islands", ObservationInstant{2026, 3, 20, 19, 30}, -12.75},
        {"Kiribati", ObservationInstant{2026, 3, 20, 20, 45}, -14},
        {"Baker Island", ObservationInstant{2026, 3, 19, 18, 45}, 12},
        {"Marquesas", ObservationInstant{2026, 3, 19, 21, 15}, 9.5},
    };
    const TimeValues ut = ComputeTimeValues(cases[0].local, 0, 74.0);
    EXPECT_EQ(ut.JulianDate, 2461119.78125);
    for (const Case& c : cases) {
        const TimeValues v = ComputeTimeValues(c.local, c.zone, 74.0);
        EXPECT_EQ(v.UniversalTime, 6.75) << c.where;
        EXPECT_EQ(v.JulianDay0h, 2461119.5) << c.where;
        EXPECT_EQ(v.JulianDate, ut.JulianDate) << c.where;
        EXPECT_EQ(v.LocalSiderealTime, ut.LocalSiderealTime) << c.where;
        // The exact half of the fourth decimal goes to the even digit.
        EXPECT_EQ(MakeDatePanelTexts(c.local, v).julian_date, "2461119.7812") << c.where;
    }
    // Across midnight in a half-hour zone: 2:00 on January 1 in India is
    // 20:30 UT on December 31.
    const TimeValues back = ComputeTimeValues(ObservationInstant{2026, 1, 1, 2}, -5.5, 0.0);
    EXPECT_EQ(back.UniversalTime, 20.5);
    EXPECT_EQ(back.JulianDay0h, ComputeTimeValues(ObservationInstant{2025, 12, 31}, 0, 0.0).JulianDay0h);
}

TEST(TimeValues, ExactlyTwentyFourHoursKeepsTheDay) {
    // 19h local in zone 5 is 24.0 UT of the same day: the full day comes
    // through the fraction, so the Julian date equals midnight of the next.
    const TimeValues v = ComputeTimeValues(ObservationInstant{1994, 3, 15, 19}, 5, 0.0);
    EXPECT_EQ(v.UniversalTime, 24.0);
    EXPECT_EQ(v.JulianDay0h, 2449426.5);
    EXPECT_EQ(v.JulianDate, 2449427.5);
    const TimeValues next = ComputeTimeValues(ObservationInstant{1994, 3, 16, 0}, 0, 0.0);
    EXPECT_EQ(next.JulianDate, v.JulianDate);
    EXPECT_NEAR(next.CenturiesSince1900, v.CenturiesSince1900, 1e-15);
    EXPECT_NEAR(next.LocalSiderealTime, v.LocalSiderealTime, 1e-6);
}

TEST(TimeValues, WesternLongitudeLowersSiderealTimeAndStaysInRange) {
    const ObservationInstant instant = ObservationInstant{1994, 3, 15, 21, 30, 0};
    const double greenwich = ComputeTimeValues(instant, 5, 0.0).LocalSiderealTime;
    const double west = ComputeTimeValues(instant, 5, 74.0).LocalSiderealTime;
    EXPECT_NEAR(greenwich - west, 74.0 / 15, 1e-9);
    for (double longitude : {-180.0, -90.0, 0.0, 90.0, 180.0}) {
        for (int hour : {0, 6, 12, 18, 23}) {
            const double lst = ComputeTimeValues(ObservationInstant{1994, 3, 15, hour}, 0, longitude).LocalSiderealTime;
            EXPECT_GE(lst, 0.0);
            EXPECT_LT(lst, 24.0);
        }
    }
}

TEST(DatePanelTexts, TwoPlaceTimeAndPlainDate) {
    const ObservationInstant instant = ObservationInstant{-44, 3, 5, 7, 5, 9};
    const DatePanelTexts t = MakeDatePanelTexts(instant, ComputeTimeValues(instant, 0, 0.0));
    EXPECT_EQ(t.date, "3_/_5_/_-44");
    EXPECT_EQ(t.time, " 7h  5m  9s");
}

TEST(DayNumber, DayNumbersAcrossTheCalendarChange) {
    EXPECT_EQ(DayNumberFromCivil(2000, 1, 1), 2451545);
    EXPECT_EQ(DayNumberFromCivil(1582, 10, 15), 2299161);
    EXPECT_EQ(DayNumberFromCivil(1582, 10, 4), 2299160);
    EXPECT_EQ(DayNumberFromCivil(-4712, 1, 1), 0);
    EXPECT_EQ(DayNumberFromCivil(1900, 1, 1), 2415021);
}

TEST(DayNumber, EveryDayOfTheRangeRoundTripsAndFollowsTheDayBefore) {
    std::int64_t previous = DayNumberFromCivil(-5000, 1, 1) - 1;
    const std::int64_t last = DayNumberFromCivil(5000, 12, 31);
    for (std::int64_t j = previous + 1; j <= last; ++j) {
        int y = 0, m = 0, d = 0;
        CivilFromDayNumber(j, y, m, d);
        ASSERT_EQ(DayNumberFromCivil(y, m, d), j) << y << "-" << m << "-" << d;
        ASSERT_TRUE(m >= 1 && m <= 12 && d >= 1 && d <= 31) << j;
        previous = j;
    }
    int y = 0, m = 0, d = 0;
    CivilFromDayNumber(2299160, y, m, d);  // the last Julian day
    EXPECT_EQ(y * 10000 + m * 100 + d, 15821004);
    CivilFromDayNumber(DayNumberFromCivil(-4000, 2, 28) + 1, y, m, d);  // a Julian leap year
    EXPECT_EQ(m * 100 + d, 229);
    CivilFromDayNumber(DayNumberFromCivil(1900, 2, 28) + 1, y, m, d);  // no Gregorian leap day
    EXPECT_EQ(m * 100 + d, 301);
}

TEST(LocalSeconds, WholeSecondsRoundTripAcrossMidnightAndBeforeTheOrigin) {
    const ObservationInstant cases[] = {
        ObservationInstant{2000, 1, 1, 0, 0, 0}, ObservationInstant{1999, 12, 31, 23, 59, 59}, ObservationInstant{1582, 10, 4, 23, 59, 59},
        ObservationInstant{1582, 10, 15, 0, 0, 0}, ObservationInstant{-4713, 12, 31, 12, 30, 1}, ObservationInstant{-5000, 1, 1, 0, 0, 0},
        ObservationInstant{5000, 12, 31, 23, 59, 59},
    };
    for (const ObservationInstant& c : cases) {
        const ObservationInstant back = InstantFromLocalSeconds(LocalSeconds(c));
        EXPECT_EQ(back.Year, c.Year);
        EXPECT_EQ(back.Month, c.Month);
        EXPECT_EQ(back.Day, c.Day);
        EXPECT_EQ(back.Hour, c.Hour) << c.Year;
        EXPECT_EQ(back.Minute, c.Minute);
        EXPECT_EQ(back.Second, c.Second);
    }
    // The calendar change is one day, midnight one second.
    EXPECT_EQ(LocalSeconds(ObservationInstant{1582, 10, 15, 0}) - LocalSeconds(ObservationInstant{1582, 10, 4, 23, 59, 59}), 1);
    EXPECT_EQ(LocalSeconds(ObservationInstant{2000, 1, 1, 0}), 2451545LL * 86400);
}

}  // namespace
}  // namespace orbelia

namespace orbelia {
namespace {

std::string Iso(int y, int m, int d) { return IsoDateText(y, m, d); }
std::string IsoTime(int h, int m, int s) {
    char text[kMaxIsoChars];
    return std::string(text, PutIsoTime(text, h, m, s));
}

TEST(IsoText, DatesWithAtLeastFourYearDigitsAndAMinusBeforeYearZero) {
    struct Case {
        int y, m, d;
        const char* text;
    };
    const std::vector<Case> cases{
        {1994, 3, 15, "1994-03-15"}, {-44, 3, 15, "-0044-03-15"}, {0, 1, 1, "0000-01-01"},
        {-1, 12, 31, "-0001-12-31"}, {5000, 12, 31, "5000-12-31"}, {-5000, 1, 1, "-5000-01-01"},
        {12345, 1, 2, "12345-01-02"}, {800, 10, 5, "0800-10-05"},
    };
    for (const Case& c : cases) EXPECT_EQ(Iso(c.y, c.m, c.d), c.text);
}

TEST(IsoText, TimesOfDayInTwoDigitsEach) {
    EXPECT_EQ(IsoTime(21, 30, 0), "21:30:00");
    EXPECT_EQ(IsoTime(0, 0, 0), "00:00:00");
    EXPECT_EQ(IsoTime(24, 0, 0), "24:00:00");
    EXPECT_EQ(IsoTime(9, 5, 7), "09:05:07");
}

// Every day of the program's years as printf writes it, the form the
// report's files have always had.
TEST(IsoText, EveryYearAsPrintfPadsIt) {
    for (int y = -5000; y <= 5000; ++y) {
        for (int m : {1, 9, 10, 12}) {
            char want[48];
            std::snprintf(want, sizeof want, "%s%04d-%02d-%02d", y < 0 ? "-" : "", y < 0 ? -y : y, m, m + 18);
            ASSERT_EQ(Iso(y, m, m + 18), want);
        }
    }
}

}  // namespace
}  // namespace orbelia
