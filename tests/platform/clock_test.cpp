// The clock reading: the broken-down time's fields as the program counts
// them, and a leap second that never shows as :60.
#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>
#include <string>

#include "platform/clock.hpp"

namespace orbelia {
namespace {

std::tm Local(int year, int month, int day, int hour, int minute, int second) {
    std::tm t{};
    t.tm_year = year - 1900;
    t.tm_mon = month - 1;
    t.tm_mday = day;
    t.tm_hour = hour;
    t.tm_min = minute;
    t.tm_sec = second;
    return t;
}

TEST(ClockReadingFrom, FieldsHundredthsAndTheLeapSecond) {
    struct Case {
        std::tm local;
        long long milliseconds;
        int year, month, day, hour, minute, second, hundredths;
    };
    const Case cases[] = {
        {Local(1994, 3, 15, 21, 30, 0), 0, 1994, 3, 15, 21, 30, 0, 0},
        {Local(2026, 12, 31, 23, 59, 59), 999, 2026, 12, 31, 23, 59, 59, 99},
        {Local(2016, 12, 31, 23, 59, 60), 500, 2016, 12, 31, 23, 59, 59, 50},  // a leap second
        {Local(2000, 1, 1, 0, 0, 0), 1000, 2000, 1, 1, 0, 0, 0, 99},         // never 100
    };
    for (const Case& c : cases) {
        const ClockReading r = ClockReadingFrom(c.local, c.milliseconds);
        EXPECT_EQ(r.year, c.year);
        EXPECT_EQ(r.month, c.month);
        EXPECT_EQ(r.day, c.day);
        EXPECT_EQ(r.hour, c.hour);
        EXPECT_EQ(r.minute, c.minute);
        EXPECT_EQ(r.second, c.second) << c.year;
        EXPECT_EQ(r.hundredths, c.hundredths) << c.milliseconds;
    }
}

TEST(ReadLocalClock, TheComputersLocalDate) {
    const std::time_t before = std::time(nullptr);
    const ClockReading r = ReadLocalClock();
    std::tm local{};
    localtime_r(&before, &local);
    // Both read within the same minute but at a year's end.
    EXPECT_GE(r.year, local.tm_year + 1900);
    EXPECT_LE(r.year, local.tm_year + 1901);
    EXPECT_GE(r.month, 1);
    EXPECT_LE(r.month, 12);
    EXPECT_GE(r.second, 0);
    EXPECT_LE(r.second, 59);
    EXPECT_GE(r.hundredths, 0);
    EXPECT_LE(r.hundredths, 99);
}

TEST(ReadLocalUtcOffset, FollowsTheZoneOfTheTZVariable) {
    // Zones written out in POSIX's form (the name, then the hours to add to
    // local time to give UT), so no zone database is needed.
    const char* old = std::getenv("TZ");
    const std::string saved = old ? old : "";
    struct Case {
        const char* tz;
        long long seconds_east;
    };
    const Case cases[] = {
        {"UTC0", 0}, {"EST5", -18000}, {"IST-5:30", 19800}, {"NPT-5:45", 20700},
        {"NST3:30", -12600}, {"LINT-14", 50400}, {"AoE12", -43200},
    };
    for (const Case& c : cases) {
        ASSERT_EQ(setenv("TZ", c.tz, 1), 0);
        EXPECT_EQ(ReadLocalUtcOffset(), c.seconds_east) << c.tz;
        SystemClock clock;
        EXPECT_EQ(clock.UtcOffsetSeconds(), c.seconds_east) << c.tz;
    }
    // A zone with summer time the whole year round reads its summer offset.
    ASSERT_EQ(setenv("TZ", "XST5XDT4,J1/0,J365/25", 1), 0);
    EXPECT_EQ(ReadLocalUtcOffset(), -14400);
    if (old) {
        setenv("TZ", saved.c_str(), 1);
    } else {
        unsetenv("TZ");
    }
    tzset();
}

}  // namespace
}  // namespace orbelia
