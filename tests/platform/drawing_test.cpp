// Pixel-exact checks of the drawing operations.
#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <set>
#include <utility>

#include "platform/graphics.hpp"

namespace orbelia {
namespace {

using Points = std::set<std::pair<int, int>>;

// Gathers each screen pixel whose colour is not 0, in screen coordinates whatever the viewport. A
// pixel painted in colour 0 counts as blank, so a test that draws in black must first lay another
// colour underneath.
Points InkedPixels(const Graphics& g) {
    Points out;
    for (int y = 0; y < kScreenHeight; ++y)
        for (int x = 0; x < kScreenWidth; ++x)
            if (g.ScreenPixel(x, y) != 0) out.insert({x, y});
    return out;
}

// Works on absolute screen coordinates, so the pattern does not move with the shape being filled.
// The two diagonals never meet, as cx == cy and cx == 7 - cy would need cy = 3.5, which leaves two
// set pixels in each tile row. For (16, 8) cx = 0 and cy = 0, so it is set; (17, 8) is clear; (23,
// 8) has cx = 7 = 7 - 0 and is set.
int CrossHatchAt(int x, int y) {
    // The diagonal cross-hatch: the pixel is set on either diagonal of its
    // 8 x 8 tile.
    const int cx = x & 7, cy = y & 7;
    return cx == cy || cx == 7 - cy;
}

TEST(Line, IncludesBothEndPointsAndIsConnected) {
    struct Case { int x1, y1, x2, y2; };
    // Flat lines both ways, a vertical, a shallow and a steep slope, a single point, and both
    // screen diagonals.
    const Case cases[] = {{5, 5, 20, 5},   {20, 9, 5, 9},  {7, 3, 7, 30},   {3, 3, 30, 12},
                          {30, 40, 3, 2},  {10, 10, 10, 10}, {0, 0, 639, 479}, {639, 0, 0, 479}};
    for (const Case& c : cases) {
        Graphics g;
        g.SetColor(kYellow);
        g.Line(c.x1, c.y1, c.x2, c.y2);
        SCOPED_TRACE(testing::Message() << c.x1 << "," << c.y1 << " - " << c.x2 << "," << c.y2);
        EXPECT_EQ(g.ScreenPixel(c.x1, c.y1), kYellow);
        EXPECT_EQ(g.ScreenPixel(c.x2, c.y2), kYellow);
        // One pixel for each step along the longer axis, plus the first one: (3,3) - (30,12) gives
        // max(27, 9) + 1 = 28, and the single point gives 1. A gap would lower the count and a
        // doubled step would raise it.
        const std::size_t expected =
            static_cast<std::size_t>(std::max(std::abs(c.x2 - c.x1), std::abs(c.y2 - c.y1))) + 1;
        EXPECT_EQ(InkedPixels(g).size(), expected);
    }
}

TEST(Line, UserPatternSetsPixelsByBitFromTheStart) {
    Graphics g;
    g.SetColor(kWhite);
    g.SetLineStyle(kUserBitLine, 0x5555, 1);
    EXPECT_EQ(g.GetLineStyle(), kUserBitLine);
    g.Line(10, 20, 29, 20);
    // 0x5555 has its even bits set and bit 0 belongs to the first pixel, so x = 10, 12, 14 are
    // drawn and 11, 13, 15 stay blank.
    for (int x = 10; x <= 29; ++x) EXPECT_EQ(g.ScreenPixel(x, 20), (x - 10) % 2 == 0 ? kWhite : 0) << x;

    // Bit i for the i-th pixel, cycling every 16 pixels, drawn from the
    // first end point whichever way the line runs.
    Graphics h;
    // Bits 0 to 3 are set, so pixels 0-3, 16-19 and 32-35 are drawn. The lines are 36 pixels long
    // so that the 16-bit pattern wraps twice.
    h.SetLineStyle(kUserBitLine, 0x000F, 1);
    h.Line(40, 5, 40, 40);   // downwards
    h.Line(60, 40, 60, 5);   // upwards
    for (int i = 0; i <= 35; ++i) {
        EXPECT_EQ(h.ScreenPixel(40, 5 + i) != 0, i % 16 < 4) << i;
        EXPECT_EQ(h.ScreenPixel(60, 40 - i) != 0, i % 16 < 4) << i;
    }

    // Back to solid.
    h.SetLineStyle(kSolidLine, 0, 1);
    h.Line(70, 5, 80, 5);
    for (int x = 70; x <= 80; ++x) EXPECT_NE(h.ScreenPixel(x, 5), 0);
}

TEST(Rectangle, DrawsTheFourSidesInTheLineStyle) {
    Graphics g;
    g.SetColor(kLightRed);
    g.Rectangle(10, 10, 20, 15);
    // The box is 11 wide and 6 high. The top and bottom rows hold 11 pixels each, and the sides
    // add rows 11 to 14, 4 pixels each, which makes 30 with each corner counted once.
    EXPECT_EQ(InkedPixels(g).size(), 2u * 11 + 2u * 4);
    for (auto [x, y] : {std::pair{10, 10}, {20, 10}, {20, 15}, {10, 15}, {15, 10}, {10, 12}})
        EXPECT_EQ(g.ScreenPixel(x, y), kLightRed);
    EXPECT_EQ(g.ScreenPixel(15, 12), 0);
}

// At this radius the ring includes its diagonal corners, about 1.41 from the centre, and the
// centre itself stays blank. Comparing whole sets also catches stray pixels elsewhere on the
// screen.
TEST(Circle, RadiusOneIsTheRingOfEightPixels) {
    Graphics g;
    g.SetColor(kLightGreen);
    g.Circle(100, 50, 1);
    Points expected;
    for (int dy = -1; dy <= 1; ++dy)
        for (int dx = -1; dx <= 1; ++dx)
            if (dx != 0 || dy != 0) expected.insert({100 + dx, 50 + dy});
    EXPECT_EQ(InkedPixels(g), expected);
}

TEST(Circle, IsRoundSymmetricSolidAndConnected) {
    for (int r : {2, 3, 5, 7, 12, 40}) {
        Graphics g;
        g.SetColor(kWhite);
        g.SetLineStyle(kUserBitLine, 0x5555, 1);   // circles ignore the line style
        g.Circle(200, 200, r);
        const Points pts = InkedPixels(g);
        SCOPED_TRACE(r);
        // An empty set would pass the loop below without a single check, so stop here if nothing
        // was drawn.
        ASSERT_FALSE(pts.empty());
        for (auto [x, y] : pts) {
            const int dx = x - 200, dy = y - 200;
            // Each pixel lies within half a pixel of the ideal radius: for r = 7 the offset (2, 7)
            // is at 7.28 and (3, 6) at 6.71.
            EXPECT_NEAR(std::hypot(dx, dy), r, 0.5);
            // Symmetric under both mirrors and the diagonal.
            EXPECT_TRUE(pts.count({200 - dx, y}));
            EXPECT_TRUE(pts.count({x, 200 - dy}));
            // Swaps dx and dy, so (3, 6) requires (6, 3). Together with the two mirrors this
            // demands all eight reflections of a pixel.
            EXPECT_TRUE(pts.count({200 + dy, 200 + dx}));
            // 8-connected: every pixel has exactly two or more neighbours.
            int neighbours = 0;
            for (int ny = -1; ny <= 1; ++ny)
                for (int nx = -1; nx <= 1; ++nx)
                    if ((nx || ny) && pts.count({x + nx, y + ny})) ++neighbours;
            // A loose end of a broken ring would have a single neighbour.
            EXPECT_GE(neighbours, 2);
        }
        EXPECT_TRUE(pts.count({200 + r, 200}));
        EXPECT_TRUE(pts.count({200, 200 - r}));
    }
    Graphics g;
    g.SetColor(kWhite);
    g.Circle(200, 200, 7);
    // The radius-7 circle: one quadrant of the ring.
    for (auto [dx, dy] : {std::pair{0, 7}, {1, 7}, {2, 7}, {3, 6}, {4, 6}, {5, 5}, {6, 4}, {6, 3}, {7, 2}})
        EXPECT_EQ(g.ScreenPixel(200 + dx, 200 - dy), kWhite) << dx << "," << dy;
}

TEST(FillEllipse, FillsInTheFillStyleAndOutlinesInTheCurrentColour) {
    Graphics g;
    g.SetColor(kYellow);
    g.SetFillStyle(kSolidFill, kBlue);
    g.FillEllipse(100, 100, 20, 10);
    EXPECT_EQ(g.ScreenPixel(100, 100), kBlue);
    // The radii are 20 and 10, so the outline crosses the centre row at x = 80 and 120, and 119 is
    // the last pixel of the fill.
    EXPECT_EQ(g.ScreenPixel(119, 100), kBlue);
    for (auto [x, y] : {std::pair{120, 100}, {80, 100}, {100, 90}, {100, 110}})
        EXPECT_EQ(g.ScreenPixel(x, y), kYellow) << x << "," << y;
    EXPECT_EQ(g.ScreenPixel(121, 100), 0);
    EXPECT_EQ(g.ScreenPixel(100, 89), 0);
    // The outline is solid and closed: a flood fill from inside with the
    // outline as border stays inside.
    g.SetFillStyle(kSolidFill, kRed);
    // The interior is already blue, so the fill has to run over a colour that is neither 0 nor the
    // border.
    g.FloodFill(100, 100, kYellow);
    EXPECT_EQ(g.ScreenPixel(100, 100), kRed);
    EXPECT_EQ(g.ScreenPixel(0, 0), 0);
    EXPECT_EQ(g.ScreenPixel(130, 100), 0);
}

TEST(FillEllipse, EmptyFillPaintsColourZero) {
    Graphics g;
    g.SetFillStyle(kSolidFill, kWhite);
    // A white backdrop, since an ellipse filled with colour 0 could not be told from an untouched
    // screen.
    g.Bar(0, 0, 50, 50);
    g.SetColor(kGreen);
    // The white passed here must not show: the empty style paints colour 0 whatever its fill
    // colour.
    g.SetFillStyle(kEmptyFill, kWhite);
    g.FillEllipse(25, 25, 5, 5);
    EXPECT_EQ(g.ScreenPixel(25, 25), 0);
    EXPECT_EQ(g.ScreenPixel(30, 25), kGreen);
    EXPECT_EQ(g.ScreenPixel(40, 25), kWhite);
}

TEST(Bar, FillsTheRectangleWithoutOutline) {
    Graphics g;
    g.SetColor(kWhite);
    g.SetFillStyle(kCrossHatchFill, kLightCyan);
    // Both corners are included, so the bar covers 16 x 16 pixels, exactly four pattern tiles. The
    // current colour is white, so an outline would show up as white pixels in the comparison
    // below.
    g.Bar(16, 8, 31, 23);
    for (int y = 0; y < 40; ++y)
        for (int x = 0; x < 40; ++x) {
            const bool inside = x >= 16 && x <= 31 && y >= 8 && y <= 23;
            EXPECT_EQ(g.ScreenPixel(x, y), inside && CrossHatchAt(x, y) ? kLightCyan : 0) << x << "," << y;
        }
}

TEST(FloodFill, StopsAtTheBorderAndPaintsThePattern) {
    Graphics g;
    g.SetColor(kWhite);
    g.Rectangle(10, 10, 40, 30);
    g.Line(0, 50, 639, 50);   // something outside that must stay as it is
    g.SetFillStyle(kSolidFill, kRed);
    g.FloodFill(20, 20, kWhite);
    for (int y = 0; y < 60; ++y)
        for (int x = 0; x < 60; ++x) {
            const bool inside = x > 10 && x < 40 && y > 10 && y < 30;
            const bool frame = !inside && x >= 10 && x <= 40 && y >= 10 && y <= 30;
            // Reads as a chain: red inside, white on the frame or on row 50, colour 0 elsewhere.
            const int want = inside ? kRed : frame || y == 50 ? kWhite : 0;
            EXPECT_EQ(g.ScreenPixel(x, y), want) << x << "," << y;
        }

    // Cross-hatch: set bits in the fill colour, clear bits in colour 0,
    // aligned to the screen.
    g.SetFillStyle(kCrossHatchFill, kGreen);
    // This fill runs over the red of the previous one, so the clear bits must really be painted
    // with 0 and not skipped.
    g.FloodFill(20, 20, kWhite);
    for (int y = 11; y < 30; ++y)
        for (int x = 11; x < 40; ++x) EXPECT_EQ(g.ScreenPixel(x, y), CrossHatchAt(x, y) ? kGreen : 0);

    // A seed on the border colour does nothing.
    const auto before = g.Pixels();
    g.SetFillStyle(kSolidFill, kYellow);
    g.FloodFill(10, 20, kWhite);
    EXPECT_EQ(g.Pixels(), before);
}

TEST(FloodFill, CrossHatchInTheBorderColourStaysInItsGridCell) {
    // A 13-row table grid in colour 8; hatching a cell in colour 8 paints
    // border-coloured pixels, which must not let the fill leak.
    Graphics g;
    g.SetColor(kDarkGray);
    // The grid spans y 254 to 436, 13 rows of 14 pixels, with columns 60 pixels wide.
    const int left = 0, right = 600, top = 254, row = 14;
    for (int i = 0; i <= 13; ++i) g.Line(left, top + i * row, right, top + i * row);
    for (int x = left; x <= right; x += 60) g.Line(x, top, x, top + 13 * row);
    const auto before = g.Pixels();
    g.SetFillStyle(kCrossHatchFill, kDarkGray);
    // Rows count from 0, so row 3 lies between the lines at y = 296 and 310, and the seed is at y
    // = 301. The interior is x 61 to 119 and y 297 to 309.
    g.FloodFill(90, top + 3 * row + 5, kDarkGray);   // the cell x 60..120, row 3
    for (int y = 0; y < kScreenHeight; ++y)
        for (int x = 0; x < kScreenWidth; ++x) {
            const bool cell = x > 60 && x < 120 && y > top + 3 * row && y < top + 4 * row;
            // Outside the cell the expected value is the saved framebuffer, stored row by row, so
            // a leak anywhere on the screen is caught.
            const int want = cell ? (CrossHatchAt(x, y) ? kDarkGray : 0)
                                  : before[static_cast<std::size_t>(y) * kScreenWidth + x];
            ASSERT_EQ(g.ScreenPixel(x, y), want) << x << "," << y;
        }
    // Filling the same cell again still stays inside.
    const auto once = g.Pixels();
    // The seed (90, 301) has cx = 2 and cy = 5 = 7 - 2, so the first fill hatched it and it now
    // has the border colour itself. The picture must come out unchanged.
    g.FloodFill(90, top + 3 * row + 5, kDarkGray);
    EXPECT_EQ(g.Pixels(), once);
}

TEST(FloodFill, StaysInsideTheClippingViewport) {
    Graphics g;
    g.SetViewPort(100, 100, 199, 149, true);
    g.SetFillStyle(kSolidFill, kMagenta);
    // The seed is relative to the viewport and lands on screen pixel (110, 110). Both viewport
    // edges are included, which gives 100 x 50 filled pixels.
    g.FloodFill(10, 10, kWhite);   // an open screen, bounded only by the clip
    const Points pts = InkedPixels(g);
    EXPECT_EQ(pts.size(), 100u * 50u);
    EXPECT_TRUE(pts.count({100, 100}));
    EXPECT_TRUE(pts.count({199, 149}));
    // A seed outside the viewport does nothing.
    Graphics h;
    h.SetViewPort(100, 100, 199, 149, true);
    // This is screen pixel (95, 110), which is on the screen but left of the clip.
    h.FloodFill(-5, 10, kWhite);
    EXPECT_TRUE(InkedPixels(h).empty());
}

TEST(ViewPort, OffsetsAndClipsLikeTheChart) {
    Graphics g;
    g.SetViewPort(38, 35, 638, 479, true);
    // With the origin at (38, 35) the visible range is x 0 to 600 and y from 0. These three points
    // land on screen x = 35, x = 641 and y = 34, each just outside.
    g.PutPixel(-3, 300, kWhite);
    g.PutPixel(603, 300, kWhite);
    g.PutPixel(10, -1, kWhite);
    EXPECT_TRUE(InkedPixels(g).empty());
    g.PutPixel(0, 300, kYellow);
    g.PutPixel(600, 300, kYellow);
    EXPECT_EQ(g.ScreenPixel(38, 335), kYellow);
    EXPECT_EQ(g.ScreenPixel(638, 335), kYellow);
    // GetPixel takes viewport coordinates and ScreenPixel absolute ones, so (0, 300) here is the
    // pixel read above as (38, 335).
    EXPECT_EQ(g.GetPixel(0, 300), kYellow);
    EXPECT_EQ(InkedPixels(g).size(), 2u);

    // Lines, circles and bars crossing the edge are cut at it.
    g.SetColor(kWhite);
    g.Line(-50, 10, 650, 10);
    // Centred on the left edge of the viewport, so its left half has to be cut off.
    g.Circle(0, 100, 20);
    g.SetFillStyle(kSolidFill, kRed);
    // Reaches screen x = 738 unclipped; what remains is x 628 to 638 and y 235 to 245.
    g.Bar(590, 200, 700, 210);
    for (int y = 0; y < kScreenHeight; ++y)
        for (int x = 0; x < kScreenWidth; ++x)
            if (x < 38 || x > 638 || y < 35) {
                ASSERT_EQ(g.ScreenPixel(x, y), 0) << x << "," << y;
            }
    EXPECT_EQ(g.ScreenPixel(38, 45), kWhite);
    EXPECT_EQ(g.ScreenPixel(638, 45), kWhite);
    EXPECT_EQ(g.ScreenPixel(638, 240), kRed);
    EXPECT_EQ(g.ScreenPixel(628, 235), kRed);
}

TEST(ViewPort, WithoutClipNothingIsWrittenOffScreen) {
    Graphics g;
    g.SetViewPort(38, 35, 638, 479, false);
    g.SetColor(kWhite);
    // The origin still applies without clipping: -3 + 38 = 35.
    g.PutPixel(-3, 300, kWhite);   // still on screen: drawn
    EXPECT_EQ(g.ScreenPixel(35, 335), kWhite);
    g.PutPixel(-100, 0, kWhite);
    g.PutPixel(700, 0, kWhite);
    g.PutPixel(0, 500, kWhite);
    // The distance from INT_MIN to INT_MAX does not fit in an int, and neither does INT_MAX plus
    // the viewport origin. The calls from here on must cope with such values and return without
    // writing outside the framebuffer.
    g.Line(INT_MIN, INT_MIN, INT_MAX, INT_MAX);
    g.Line(-2000000000, 5, 2000000000, 5);
    g.Rectangle(-10000, -10000, 10000, 10000);
    g.Circle(INT_MAX, INT_MAX, 5);
    g.Circle(100, 100, 100000);
    g.FillEllipse(-1000000, 0, 5, 5);
    g.FillEllipse(10, 10, INT_MAX, 3);
    g.SetFillStyle(kSolidFill, kRed);
    // The lower edge lands on screen row -36 + 35 = -1, one row above the visible area.
    g.Bar(INT_MIN, INT_MIN, INT_MAX, -36);   // entirely above the screen
    g.FloodFill(INT_MAX, 0, kWhite);
    g.SetTextStyle(kSmallFont, 0, 4);
    g.OutTextXY(INT_MAX, INT_MAX, "far away");
    g.MoveTo(INT_MAX - 10, 0);
    g.OutText("far away");
    // Reading off the screen yields colour 0, for viewport and for screen coordinates alike.
    EXPECT_EQ(g.GetPixel(INT_MAX, INT_MIN), 0);
    EXPECT_EQ(g.ScreenPixel(-1, 0), 0);
    EXPECT_EQ(g.ScreenPixel(640, 479), 0);
    // The diagonal line from corner to corner crossed the screen.
    EXPECT_EQ(g.ScreenPixel(0, 0), kWhite);
}

TEST(ViewPort, ClearDeviceClearsTheWholeScreenAndHomes) {
    Graphics g;
    g.SetColor(kWhite);
    // Drawn before the viewport is set, so there is ink outside it, such as at (0, 0), that
    // ClearDevice has to remove too.
    g.Line(0, 0, 639, 479);
    g.SetViewPort(38, 35, 638, 479, true);
    // Moves the pen off its start position, so that the zeros below show a reset. The viewport
    // itself must survive the clearing.
    g.MoveTo(50, 60);
    g.ClearDevice();
    EXPECT_TRUE(InkedPixels(g).empty());
    EXPECT_EQ(g.GetX(), 0);
    EXPECT_EQ(g.GetY(), 0);
    EXPECT_EQ(g.GetViewPort().left, 38);
    EXPECT_TRUE(g.GetViewPort().clip);
}

// Other tests lean on these defaults: several draw without choosing a colour and count on the
// white one to leave visible pixels.
TEST(Graphics, StartsInTheDocumentedState) {
    const Graphics g;
    EXPECT_EQ(g.GetColor(), kWhite);
    EXPECT_EQ(g.GetLineStyle(), kSolidLine);
    EXPECT_EQ(g.GetFillPattern(), kSolidFill);
    EXPECT_EQ(g.GetFillColour(), kWhite);
    EXPECT_EQ(g.GetFont(), kBitmapFont);
    EXPECT_EQ(g.GetTextSize(), 1);
    EXPECT_EQ(g.GetHorizontalJustify(), kLeftText);
    EXPECT_EQ(g.GetVerticalJustify(), kTopText);
    EXPECT_EQ(g.GetViewPort().left, 0);
    EXPECT_EQ(g.GetViewPort().right, 639);
    EXPECT_EQ(g.GetViewPort().bottom, 479);
    EXPECT_FALSE(g.GetViewPort().clip);
    EXPECT_EQ(g.GetX(), 0);
    EXPECT_TRUE(InkedPixels(g).empty());
}

TEST(GraphErrorMsg, NamesEachStartUpResult) {
    EXPECT_EQ(GraphErrorMsg(kGraphOk), "No error");
    EXPECT_EQ(GraphErrorMsg(kGraphNotDetected), "Graphics hardware not detected");
    EXPECT_EQ(GraphErrorMsg(kGraphInitFailed), "Graphics could not be started");
    EXPECT_EQ(GraphErrorMsg(kGraphInvalidFont), "Invalid font file");
    // A code without a text of its own falls back to a message that carries the number.
    EXPECT_EQ(GraphErrorMsg(-7), "Graphics error (-7)");
}

}  // namespace
}  // namespace orbelia
