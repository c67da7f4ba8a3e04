// The sexagesimal texts of the six modes, and the number texts.
#include <gtest/gtest.h>

#include <string>

#include "platform/graphics.hpp"
#include "timeangle/format.hpp"

namespace orbelia {
namespace {

struct ModeCase {
    char mode;
    double x;
    const char* text;
};

TEST(FormatAngleText, EveryModeWithItsCarries) {
    const ModeCase cases[] = {
        // Right ascension: hours and minutes to one decimal; 59.99.. minutes carry.
        {'R', 23.99999, "0h 0.0m"},
        {'R', 5.575, "5h 34.5m"},
        {'R', -5.575, "5h 34.5m"},
        {'R', 0.0, "0h 0.0m"},
        {'R', 5 + 59.99 / 60, "6h 0.0m"},
        {'R', 5 + 59.94 / 60, "5h 59.9m"},
        // Declination: signed degrees and whole arc-minutes.
        {'D', -0.5, "-0\xF8_30'"},
        {'D', 0.5, "+0\xF8_30'"},
        {'D', 89.9999, "+90\xF8_0'"},
        {'D', -23.4392, "-23\xF8_26'"},
        {'D', 0.0, "+0\xF8_0'"},
        {'D', -(10 + 59.99 / 60), "-11\xF8_0'"},
        {'D', 359.999, "+0\xF8_0'"},
        // Sidereal time: three numbers in two places each.
        {'T', 23.9999999, " 0h  0m  0s"},
        {'T', 5.1, " 5h  6m  0s"},
        {'T', 21.5, "21h 30m  0s"},
        {'T', 12.5125, "12h 30m 45s"},
        // Atlas right ascension: no leading blanks.
        {'A', 12.5125, "12h 30m 45s"},
        {'A', 5.1, "5h 6m 0s"},
        {'A', 23.9999999, "0h 0m 0s"},
        // Latitude and longitude: seconds mark, no range reduction.
        {'L', -33.8675, "-33\xF8 52' 3\""},
        {'L', 0.0, "+0\xF8 0' 0\""},
        {'L', 179.99999, "+180\xF8 0' 0\""},
        {'L', 41.425, "+41\xF8 25' 30\""},
        {'L', -0.5, "-0\xF8 30' 0\""},
        {'L', 359.99999, "+360\xF8 0' 0\""},
        // Apparent diameters: minutes and seconds only.
        {'S', 0.2666667, "16'_0\""},
        {'S', 0.5125, "30'_45\""},
        {'S', -0.2666667, "16'_0\""},
    };
    for (const ModeCase& c : cases) EXPECT_EQ(FormatAngleText(c.x, c.mode), c.text) << c.mode << " " << c.x;
}

TEST(ZeroPadStr, PadsWithZerosAndCutsToEight) {
    struct Case { double x; int width, decimals; const char* text; };
    const Case cases[] = {
        {3, 2, 0, "03"},  {12, 2, 0, "12"},     {7, 2, 0, "07"},   {0, 2, 0, "00"},
        {123, 2, 0, "123"}, {2.5, 6, 2, "002.50"}, {9, 4, 0, "0009"},
        {123456789, 10, 0, "01234567"},   // padded to 10, then cut to its first 8
        {3, 0, 0, "3"},
    };
    for (const Case& c : cases) EXPECT_EQ(ZeroPadStr(c.x, c.width, c.decimals), c.text) << c.x;
}

TEST(FixedText, ShortestTextWithTheDecimalsAsked) {
    struct Case { double x; int decimals; const char* text; };
    const Case cases[] = {
        {2449427.6041666665, 4, "2449427.6042"}, {2451545.0, 4, "2451545.0000"}, {1.25, 2, "1.25"},
        {-1.5, 1, "-1.5"}, {-0.0, 2, "0.00"}, {0.125, 2, "0.12"}, {0.375, 2, "0.38"},
        {12.7, 0, "13"}, {-3.2, 0, "-3"}, {34.5, 1, "34.5"}, {1e6, 0, "1000000"},
    };
    for (const Case& c : cases) EXPECT_EQ(FixedText(c.x, c.decimals), c.text) << c.x;
}

}  // namespace
}  // namespace orbelia
