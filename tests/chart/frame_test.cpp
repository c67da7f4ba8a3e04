// The chart frame, its axis labels, ticks, equator and ecliptic, and the
// mapping of right ascension and declination onto the chart.
#include "chart/frame.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "chart/title.hpp"
#include "chart_test_support.hpp"
#include "platform/graphics.hpp"

namespace orbelia {
namespace {

using testing::CountColour;
using testing::IsChartViewPort;

// Chart co-ordinates to screen.
int Sx(int x) { return x + kChartOriginX; }
int Sy(int y) { return y + kChartOriginY; }

TEST(ChartMapping, RightAscensionAndDeclinationToChartPixels) {
    struct Case {
        double value;
        int expected;
    };
    // 25 pixels an hour from 600 at 0h; 25 * ra = 12.5 and 37.5 are exact halves.
    const std::vector<Case> ra_cases{
        {0.0, 600}, {12.0, 300}, {23.999, 0}, {23.99, 0}, {6.0, 450}, {18.0, 150},
        {0.5, 588}, {1.5, 562}, {0.019, 600}, {0.021, 599}};
    for (const Case& c : ra_cases) EXPECT_EQ(ChartXForRa(c.value), c.expected) << "ra " << c.value;

    // 2 pixels a degree from 100 at the equator; 2 * dec = 0.5, 1.5, -0.5, -1.5 are halves.
    const std::vector<Case> dec_cases{
        {50.0, 0}, {-50.0, 200}, {0.0, 100}, {23.0, 54}, {0.25, 100}, {0.75, 98},
        {-0.25, 100}, {-0.75, 102}, {10.3, 79}, {60.0, -20}, {-75.0, 250}};
    for (const Case& c : dec_cases) EXPECT_EQ(ChartYForDec(c.value), c.expected) << "dec " << c.value;
}

TEST(ChartFrame, WhiteRectangleOnePixelOutsideTheChartThenClippedViewport) {
    Graphics g;
    g.SetColor(kRed);
    g.SetLineStyle(kUserBitLine, 0x5555, 1);
    DrawChartFrame(g);

    for (int x = 37; x <= 639; ++x) {
        ASSERT_EQ(g.ScreenPixel(x, 34), kWhite) << x;
        ASSERT_EQ(g.ScreenPixel(x, 236), kWhite) << x;
    }
    for (int y = 34; y <= 236; ++y) {
        ASSERT_EQ(g.ScreenPixel(37, y), kWhite) << y;
        ASSERT_EQ(g.ScreenPixel(639, y), kWhite) << y;
    }
    // Nothing else: the perimeter of a 603 x 203 rectangle.
    EXPECT_EQ(CountColour(g, kWhite), 2 * 603 + 2 * 201);

    EXPECT_TRUE(IsChartViewPort(g.GetViewPort()));
    EXPECT_EQ(g.GetColor(), kWhite);
    EXPECT_EQ(g.GetLineStyle(), kSolidLine);
}

TEST(ChartFrame, ViewportClipsLeftRightAndTopButNotBelowTheChart) {
    Graphics g;
    DrawChartFrame(g);
    g.ClearDevice();
    g.SetColor(kWhite);
    g.Line(-10, 50, 610, 50);
    EXPECT_EQ(g.ScreenPixel(Sx(-1), Sy(50)), kBlack);
    EXPECT_EQ(g.ScreenPixel(Sx(0), Sy(50)), kWhite);
    EXPECT_EQ(g.ScreenPixel(Sx(600), Sy(50)), kWhite);
    EXPECT_EQ(g.ScreenPixel(Sx(601), Sy(50)), kBlack);

    g.PutPixel(-3, 60, kWhite);
    g.PutPixel(603, 60, kWhite);
    g.PutPixel(300, -1, kWhite);
    g.PutPixel(0, 300, kYellow);
    g.PutPixel(600, 444, kYellow);
    EXPECT_EQ(g.ScreenPixel(Sx(-3), Sy(60)), kBlack);
    EXPECT_EQ(CountColour(g, kWhite, 0, Sy(60), 639, Sy(60)), 0);   // neither -3 nor 603 drawn
    EXPECT_EQ(g.ScreenPixel(Sx(300), Sy(-1)), kBlack);
    EXPECT_EQ(g.ScreenPixel(Sx(0), Sy(300)), kYellow);
    EXPECT_EQ(g.ScreenPixel(Sx(600), Sy(444)), kYellow);
}

TEST(ChartTicks, HourTicksTopAndBottomAndDeclinationTicksEachSideSixPixelsLong) {
    Graphics g;
    DrawChartFrame(g);
    g.ClearDevice();   // only the ticks remain to be seen
    g.SetColor(kRed);
    g.SetLineStyle(kUserBitLine, 0x5555, 1);
    DrawChartTicks(g);

    for (int i = 0; i <= 24; ++i) {
        const int x = 25 * i;
        for (int y = 0; y <= 5; ++y) ASSERT_EQ(g.GetPixel(x, y), kWhite) << x << "," << y;
        for (int y = 195; y <= 200; ++y) ASSERT_EQ(g.GetPixel(x, y), kWhite) << x << "," << y;
        EXPECT_EQ(g.GetPixel(x, 6), kBlack) << x;
        EXPECT_EQ(g.GetPixel(x, 194), kBlack) << x;
    }
    for (int j = 0; j <= 10; ++j) {
        const int y = 20 * j;
        for (int x = 0; x <= 5; ++x) ASSERT_EQ(g.GetPixel(x, y), kWhite) << x << "," << y;
        for (int x = 595; x <= 600; ++x) ASSERT_EQ(g.GetPixel(x, y), kWhite) << x << "," << y;
        EXPECT_EQ(g.GetPixel(6, y), kBlack) << y;
        EXPECT_EQ(g.GetPixel(594, y), kBlack) << y;
    }
    // 25 + 25 hour ticks and 11 + 11 declination ticks of 6 pixels, the four
    // corners shared: no grid lines, nothing else.
    EXPECT_EQ(CountColour(g, kWhite), 50 * 6 + 22 * 6 - 4);
    EXPECT_EQ(g.GetColor(), kWhite);
    EXPECT_EQ(g.GetLineStyle(), kSolidLine);
}

TEST(EquatorAndEcliptic, RedEquatorAndDottedSineWithHourRings) {
    Graphics g;
    DrawChartFrame(g);
    g.ClearDevice();
    g.SetLineStyle(kUserBitLine, 0x5555, 1);
    DrawEquatorAndEcliptic(g);

    // The equator, whole except where the three crossing rings lie on it.
    for (int x = 0; x <= 600; ++x) {
        const bool ring = x <= 1 || (x >= 299 && x <= 301) || x >= 599;
        if (!ring) {
            ASSERT_EQ(g.GetPixel(x, 100), kRed) << x;
        }
    }
    EXPECT_EQ(g.ScreenPixel(Sx(-1), Sy(100)), kBlack);

    // The stated sample points of the curve.
    const std::vector<std::pair<int, int>> samples{
        {0, 100},  {25, 112},  {50, 123},  {75, 133},  {100, 140}, {125, 144},
        {150, 146}, {175, 144}, {300, 100}, {325, 88}, {450, 54},  {600, 100}};
    for (const auto& [x, y] : samples) EXPECT_EQ(g.GetPixel(x, y), kLightRed) << x << "," << y;

    // 121 light red dots, one in each column x = 5i, none elsewhere.
    EXPECT_EQ(CountColour(g, kLightRed), 121);
    for (int x = 0; x <= 600; x += 5) {
        EXPECT_EQ(CountColour(g, kLightRed, Sx(x), Sy(0), Sx(x), Sy(200)), 1) << x;
    }
    // A yellow ring of the 8 pixels around each whole-hour dot: 25 rings, less
    // the 3 pixels of each end ring that fall outside the chart.
    EXPECT_EQ(CountColour(g, kYellow), 25 * 8 - 6);
    for (int x = 0; x <= 600; x += 5) {
        int y = -1;
        for (int yy = 0; yy <= 200 && y < 0; ++yy)
            if (g.GetPixel(x, yy) == kLightRed) y = yy;
        ASSERT_GE(y, 0);
        const bool hour = x % 25 == 0;
        EXPECT_EQ(g.GetPixel(x, y - 1) == kYellow, hour) << x;
        EXPECT_EQ(g.GetPixel(x, y + 1) == kYellow, hour) << x;
        if (x < 600) {
            EXPECT_EQ(g.GetPixel(x + 1, y + 1) == kYellow, hour) << x;
        }
    }
    EXPECT_EQ(g.GetColor(), kYellow);
}

TEST(ChartAxisLabels, HourAndDeclinationLabelsAndCaptions) {
    Graphics g;
    g.SetTextLogging(true);
    DrawTitle(g, 337, 8);
    g.ClearTextLog();
    DrawChartAxisLabels(g);

    std::vector<DrawnText> expected;
    for (int i = 1; i <= 24; ++i)
        expected.push_back({std::to_string(i) + "h", 638 - 25 * i, 243, kSmallFont, 4, kWhite,
                            kCenterText, kCenterText});
    expected.push_back({"0h", 634, 243, kSmallFont, 4, kWhite, kCenterText, kCenterText});
    const char* dec[] = {"+50", "+40", "+30", "+20", "+10", "+0", "-10", "-20", "-30", "-40", "-50"};
    for (int j = 0; j <= 10; ++j)
        expected.push_back({std::string(dec[j]) + kDegreeSign, 21, 34 + 20 * j, kSmallFont, 4,
                            kWhite, kCenterText, kCenterText});
    expected.push_back({"Right Ascension", 339, 256, kBitmapFont, 1, kYellow, kCenterText,
                        kCenterText});
    const std::string word = "Declination";
    for (int k = 0; k < 11; ++k)
        expected.push_back({std::string(1, word[k]), 3, 96 + 8 * k, kBitmapFont, 1, kYellow,
                            kCenterText, kCenterText});

    const auto& log = g.TextLog();
    ASSERT_EQ(log.size(), expected.size());
    for (std::size_t n = 0; n < log.size(); ++n) {
        const DrawnText& a = log[n];
        const DrawnText& e = expected[n];
        EXPECT_EQ(a.text, e.text) << n;
        EXPECT_EQ(a.x, e.x) << e.text;
        EXPECT_EQ(a.y, e.y) << e.text;
        EXPECT_EQ(a.font, e.font) << e.text;
        EXPECT_EQ(a.size, e.size) << e.text;
        EXPECT_EQ(a.colour, e.colour) << e.text;
        EXPECT_EQ(a.horizontal, e.horizontal) << e.text;
        EXPECT_EQ(a.vertical, e.vertical) << e.text;
    }

    // The labels keep to the screen and clear of the frame: the declination
    // labels end left of x 37, the hour labels lie between the frame (236) and
    // the caption, and the first caption letter keeps its left column on screen.
    EXPECT_EQ(testing::CountInk(g, 37, 30, 639, 236), 0);
    EXPECT_GT(testing::CountInk(g, 0, 92, 7, 100), 0);   // the "D"
    EXPECT_GT(testing::CountInk(g, 630, 237, 639, 250), 0);   // "0h" at the right end

    EXPECT_EQ(g.GetColor(), kYellow);
    EXPECT_EQ(g.GetFont(), kBitmapFont);
    EXPECT_EQ(g.GetHorizontalJustify(), kLeftText);
    EXPECT_EQ(g.GetVerticalJustify(), kTopText);
}

}  // namespace
}  // namespace orbelia
