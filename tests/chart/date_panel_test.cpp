// The date panel: its labels and values, places, fonts and colours.
#include <gtest/gtest.h>

#include <string>

#include "chart/date_panel.hpp"
#include "platform/graphics.hpp"

namespace orbelia {
namespace {

// Draws the date panel for one evening with text logging on, then checks it in two ways: the log
// gives each string with its place, colour and style, and the framebuffer shows that ink reached
// the screen. The expected rows hold the four labels first and their four values after, in the
// order they are drawn, so both loops work by index.
struct Expected {
    const char* text;
    int x, y, colour;
};

TEST(DatePanel, LabelsAndValuesAtTheirPlacesInTheSmallFont) {
    Graphics g;
    g.SetTextLogging(true);
    // With zone 5, 21:30 local time is 02:30 Universal Time on 16 March, so the Julian date is
    // 2449427.5 + 2.5 / 24 = 2449427.6042.
    const ObservationInstant instant = ObservationInstant{1994, 3, 15, 21, 30, 0};
    DrawDatePanel(g, instant, ComputeTimeValues(instant, 5, 74.0));

    const Expected expected[] = {
        {"Date: ", 92, 5, kYellow},          {"Julian Date: ", 54, 17, kYellow},
        {"Time: ", 527, 5, kYellow},         {"Sidereal Time: ", 477, 17, kYellow},
        {"3_/_15_/_1994", 127, 5, kWhite},   {"2449427.6042", 127, 17, kWhite},
        {"21h 30m  0s", 562, 5, kWhite},     {" 9h  7m 49s", 562, 17, kWhite},
    };
    const auto& log = g.TextLog();
    // A wrong count must stop the test here, because the loop indexes both lists with the same i.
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
    // Label i pairs with value i + 4: "Date: " starts at 92 and its value at 127, so it may be at
    // most 35 pixels wide.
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

}  // namespace
}  // namespace orbelia
