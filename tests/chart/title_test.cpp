/*
 * Checks that DrawTitle can take over a used screen: it must reset the viewport, clear the old
 * drawing and write one line centred on the given point. The first test dirties a Graphics, then
 * compares pixels, the text log and the drawing state left behind. The second measures the drawn
 * letters through BoxOf.
 */
#include "chart/title.hpp"

#include <gtest/gtest.h>

#include <algorithm>

#include "chart/frame.hpp"
#include "chart_test_support.hpp"
#include "platform/graphics.hpp"

namespace orbelia {
namespace {

// Starts inside out, so the first matching pixel sets all four inclusive edges, and a colour that
// is absent leaves right and bottom at -1.
struct InkBox {
    int left = kScreenWidth, top = kScreenHeight, right = -1, bottom = -1;
};

InkBox BoxOf(const Graphics& g, int colour) {
    InkBox b;
    for (int y = 0; y < kScreenHeight; ++y)
        for (int x = 0; x < kScreenWidth; ++x)
            if (g.ScreenPixel(x, y) == colour) {
                b.left = std::min(b.left, x);
                b.right = std::max(b.right, x);
                b.top = std::min(b.top, y);
                b.bottom = std::max(b.bottom, y);
            }
    return b;
}

TEST(Title, EndsTheChartViewportClearsTheScreenAndWritesTheTitle) {
    Graphics g;
    g.SetTextLogging(true);
    DrawChartFrame(g);   // a previous plot's clipped chart viewport
    g.PutPixel(300, 400, kWhite);
    g.PutPixel(-30, -30, kWhite);   // clipped: nothing
    // Colour, font and justification differ here from what is expected after the call, so a
    // DrawTitle that relied on inherited state would fail below.
    g.SetColor(kCyan);
    g.SetTextStyle(kSmallFont, 0, 4);
    g.SetTextJustify(kCenterText, kCenterText);

    DrawTitle(g, 337, 8);

    const ViewPort& v = g.GetViewPort();
    EXPECT_EQ(v.left, 0);
    EXPECT_EQ(v.top, 0);
    EXPECT_EQ(v.right, 639);
    EXPECT_EQ(v.bottom, 479);
    EXPECT_FALSE(v.clip);
    // Only the title's light red remains: the frame and the pixel are gone.
    EXPECT_EQ(testing::CountColour(g, kWhite), 0);
    EXPECT_GT(testing::CountColour(g, kLightRed), 100);
    EXPECT_EQ(testing::CountColour(g, kLightRed) + testing::CountColour(g, kBlack),
              kScreenWidth * kScreenHeight);

    ASSERT_EQ(g.TextLog().size(), 1u);
    const DrawnText& t = g.TextLog()[0];
    EXPECT_EQ(t.text, "Orbelia");
    EXPECT_EQ(t.x, 337);
    EXPECT_EQ(t.y, 8);
    EXPECT_EQ(t.font, kTriplexFont);
    EXPECT_EQ(t.size, 4);
    EXPECT_EQ(t.colour, kLightRed);
    EXPECT_EQ(t.horizontal, kCenterText);
    EXPECT_EQ(t.vertical, kCenterText);

    EXPECT_EQ(g.GetColor(), kLightRed);
    EXPECT_EQ(g.GetFont(), kTriplexFont);
    EXPECT_EQ(g.GetTextSize(), 4);
    // The title was logged as centred, yet left and top must be in force afterwards, while the
    // colour and font stay as the title set them.
    EXPECT_EQ(g.GetHorizontalJustify(), kLeftText);
    EXPECT_EQ(g.GetVerticalJustify(), kTopText);

    // Later drawing is in screen co-ordinates.
    g.PutPixel(5, 5, kWhite);
    EXPECT_EQ(g.ScreenPixel(5, 5), kWhite);
}

TEST(Title, CentredOnTheGivenPoint) {
    for (const auto& [x, y] : {std::pair{337, 8}, std::pair{320, 10}}) {
        Graphics g;
        DrawTitle(g, x, y);
        const InkBox b = BoxOf(g, kLightRed);
        // Comparing twice the centre keeps half pixels in integers: for x = 337, left + right may
        // run from 671 to 677, a centre within 1.5 pixels.
        EXPECT_LE(std::abs((b.left + b.right) - 2 * x), 3) << x;
        EXPECT_LE(std::abs((b.top + b.bottom) - 2 * y), 4) << y;
        EXPECT_GE(b.top, 0);   // on screen at the plot's y = 8
    }
}

}  // namespace
}  // namespace orbelia
