// The program's time zone: the quarter-hour rule, the zone of a clock's
// offset from Universal Time, and the zone's text.
#include "timeangle/zone.hpp"

#include <gtest/gtest.h>

#include <limits>

namespace orbelia {
namespace {

TEST(Zone, TheScreensTakeMinus14To12InQuarterHours) {
    for (double ok : {0.0, -0.0, 5.0, 4.0, -1.0, -5.5, -5.75, 3.5, 9.5, -9.5, -12.75, -14.0, 12.0, -13.75, 11.75,
                      0.25, -0.25}) {
        EXPECT_TRUE(IsQuarterHourZone(ok)) << ok;
    }
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double inf = std::numeric_limits<double>::infinity();
    for (double bad : {5.3, -3.7, 0.125, 0.1, 5.5000000000000009, -14.25, 12.25, 13.0, -15.0, 1e300, nan, inf, -inf}) {
        EXPECT_FALSE(IsQuarterHourZone(bad)) << bad;
    }
}

TEST(Zone, AClocksOffsetBecomesTheProgramsZoneToTheQuarterHour) {
    struct Case {
        const char* where;
        long long seconds_east;
        double zone;
    };
    const Case cases[] = {
        {"New York in winter", -5 * 3600, 5},
        {"New York in summer", -4 * 3600, 4},
        {"Greenwich", 0, 0},
        {"Paris in summer", 2 * 3600, -2},
        {"India", 5 * 3600 + 30 * 60, -5.5},
        {"Nepal", 5 * 3600 + 45 * 60, -5.75},
        {"Newfoundland", -(3 * 3600 + 30 * 60), 3.5},
        {"the Chatham Islands in summer", 13 * 3600 + 45 * 60, -13.75},
        {"Kiribati", 14 * 3600, -14},
        {"Baker Island", -12 * 3600, 12},
        // Local mean times of old: Amsterdam's 0:19:32 is a quarter hour,
        // Dublin's -0:25:21 a half.
        {"Amsterdam, 1920", 19 * 60 + 32, -0.25},
        {"Dublin, 1900", -(25 * 60 + 21), 0.5},
        // Halves go west; just either side goes to the nearer quarter.
        {"7.5 minutes behind", -450, 0.25},
        {"7.5 minutes ahead", 450, 0},
        {"just over 7.5 minutes ahead", 451, -0.25},
        // Beyond the range, the nearest edge.
        {"15 hours ahead", 15 * 3600, -14},
        {"13 hours behind", -13 * 3600, 12},
    };
    for (const Case& c : cases) {
        const double zone = ZoneFromUtcOffset(c.seconds_east);
        EXPECT_EQ(zone, c.zone) << c.where;
        EXPECT_TRUE(IsQuarterHourZone(zone)) << c.where;
    }
}

TEST(Zone, TextIsTheShortestDecimalAndWholeZonesReadAsEver) {
    struct Case {
        double zone;
        const char* text;
    };
    const Case cases[] = {{5, "5"},          {0, "0"},         {-0.0, "0"},      {-12, "-12"},  {12, "12"},
                          {-14, "-14"},      {-5.5, "-5.5"},   {-5.75, "-5.75"}, {3.5, "3.5"},  {-12.75, "-12.75"},
                          {0.25, "0.25"},    {5.7, "5.7"},     {-128.9, "-128.9"}};
    for (const Case& c : cases) EXPECT_EQ(ZoneText(c.zone), c.text) << c.zone;
}

}  // namespace
}  // namespace orbelia
