// The sexagesimal texts of the six modes, and the number texts.
#include <gtest/gtest.h>

#include <charconv>
#include <cmath>
#include <limits>
#include <random>
#include <string>
#include <vector>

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

// FixedText takes whole-number arithmetic where it can: its texts must be the
// correctly rounded ones of std::to_chars for every double, exact halves and
// the doubles next to them included, at every size and with 0 to 4 decimals.
TEST(FixedText, SameTextAsToCharsForEveryKindOfDouble) {
    auto reference = [](double x, int decimals) {
        char buffer[kMaxFixedChars];
        std::string t(buffer, std::to_chars(buffer, buffer + sizeof buffer, x, std::chars_format::fixed, decimals).ptr);
        if (x == 0 && t.front() == '-') t.erase(0, 1);
        return t;
    };
    std::vector<double> values = {0.0, -0.0, 0.5, -0.5, 1.5, 2.5, 0.05, 0.005, 0.0005, 0.125, 0.375, 2.675, 1.005,
                                  59.95, 599.5, 4294967295.5, 4294967296.5, 429496.7295, -429496.72955,
                                  2449427.6041666665, 17592186044415.5, 17592186044416.0, 17592186044417.0,
                                  1759218604.44155, 17592186044.4155, -17592186044.41649,
                                  1e-300, -1e-300, 5e-324, 1e300, -1.7976931348623157e308,
                                  std::numeric_limits<double>::infinity(), std::numeric_limits<double>::quiet_NaN()};
    // Halves and their neighbours at each number of decimals.
    for (double half : {0.5, 0.05, 0.005, 0.0005, 12.5, 1.25, 0.125, 0.0125, 7.000005, 1234567.5}) {
        for (int k = -3; k <= 3; ++k) {
            double v = half;
            for (int n = 0; n < std::abs(k); ++n) v = std::nextafter(v, k < 0 ? 0.0 : 1e300);
            values.push_back(v);
            values.push_back(-v);
        }
    }
    std::mt19937_64 random(20261220);
    for (int i = 0; i < 200000; ++i) {
        // Uniform in the exponent from 1e-6 to 1e12, and whole tenths and
        // hundredths as the cells compute them.
        const double magnitude = std::pow(10.0, std::uniform_real_distribution<double>(-6, 12)(random));
        values.push_back(i % 2 ? magnitude : -magnitude);
        values.push_back(static_cast<double>(random() % 100000) / 10);
        values.push_back(static_cast<double>(random() % 100000) / 100);
    }
    for (double x : values) {
        for (int decimals = 0; decimals <= 4; ++decimals) {
            ASSERT_EQ(FixedText(x, decimals), reference(x, decimals)) << std::hexfloat << x << " " << decimals;
        }
    }
}

}  // namespace
}  // namespace orbelia
