// Text placement, metrics, clipping and the text log.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "platform/graphics.hpp"

namespace orbelia {
namespace {

// Draws short texts on blank Graphics screens and checks where their pixels land. InkOf reduces a
// whole screen to the bounding box of its non-zero pixels, and the tests compare that box with
// TextWidth, the anchor point, the justification and the viewport. The box covers everything drawn
// so far, so texts measured separately need a Graphics of their own. The last test reads the text
// log instead of pixels, since the log also keeps texts that leave no ink on the screen.
struct Ink {
    // The box starts inside out, so the first inked pixel sets all four sides through min and max.
    // On a blank screen right stays at -1, which Empty tests. All sides are inclusive: a single
    // pixel gives left == right.
    int left = 1 << 30, top = 1 << 30, right = -1, bottom = -1;
    bool Empty() const { return right < 0; }
};

// Works in screen co-ordinates whatever the viewport, so a test that sets one must add its origin
// to the expected position. Colour 0 counts as blank.
Ink InkOf(const Graphics& g) {
    Ink ink;
    for (int y = 0; y < kScreenHeight; ++y)
        for (int x = 0; x < kScreenWidth; ++x)
            if (g.ScreenPixel(x, y) != 0) {
                ink.left = std::min(ink.left, x);
                ink.right = std::max(ink.right, x);
                ink.top = std::min(ink.top, y);
                ink.bottom = std::max(ink.bottom, y);
            }
    return ink;
}

TEST(SmallFont, TableTextsFitTheirCells) {
    // Widths the chart's table and labels are laid out for (size 4).
    struct Case { std::string text; int max_width; };
    const Case cases[] = {
        {"Azimuth_(Deg_&_Sector)", 122}, {"-5000 Right_Ascension", 122},
        {"23h 59.9m", 56},               {"+23\xF8_26'", 56},
        {"245.41\xF8_SW", 56},           {"384399_Km", 56},
        {"359.99\xF8_NW", 56},
    };
    Graphics g;
    g.SetTextStyle(kSmallFont, 0, 4);
    for (const Case& c : cases) {
        EXPECT_LE(g.TextWidth(c.text), c.max_width) << c.text;
        Graphics h;
        h.SetTextStyle(kSmallFont, 0, 4);
        h.OutTextXY(100, 100, c.text);
        const Ink ink = InkOf(h);
        // The right side is inclusive, hence the strict comparison: a text 56 wide drawn at x 100
        // may ink columns 100 to 155, leaving 156 for whatever follows it.
        EXPECT_LT(ink.right - 100, g.TextWidth(c.text)) << c.text;
        EXPECT_GE(ink.left, 100) << c.text;
    }
    // The word-joining underscore is a blank half as wide as a space.
    EXPECT_EQ(g.TextWidth("_"), 3);
    EXPECT_EQ(g.TextWidth(" "), 6);
    EXPECT_EQ(g.TextWidth("0123456789"), 60);
    Graphics h;
    h.SetTextStyle(kSmallFont, 0, 4);
    h.OutTextXY(100, 100, "____");
    // Underscores advance the text but leave no pixels, so words joined by them look separated by
    // a narrow space.
    EXPECT_TRUE(InkOf(h).Empty());
}

TEST(SmallFont, NeighbouringLettersKeepAGap) {
    // "rn" must not close up into "m": some column between the letters is blank.
    Graphics g;
    g.SetTextStyle(kSmallFont, 0, 4);
    g.OutTextXY(10, 10, "rn");
    const int r_width = g.TextWidth("r");
    bool gap = false;
    // The "n" starts at 10 + r_width, so this looks at that column and one on either side. The
    // blank column may belong to either letter's cell.
    for (int x = 10 + r_width - 1; x <= 10 + r_width + 1; ++x) {
        bool blank = true;
        for (int y = 0; y < 40; ++y) blank = blank && g.ScreenPixel(x, y) == 0;
        gap = gap || blank;
    }
    EXPECT_TRUE(gap);
}

TEST(SmallFont, ALabelFitsAFourteenPixelRow) {
    // A top-justified row label at line + 2 and a value centred at line + 6
    // share a baseline, with the ink between the row's lines.
    const int line = 300;
    Graphics label;
    label.SetTextStyle(kSmallFont, 0, 4);
    label.SetTextJustify(kLeftText, kTopText);
    label.OutTextXY(4, line + 2, "Geocentric_Diameter (gjpqy)");
    Graphics value;
    value.SetTextStyle(kSmallFont, 0, 4);
    value.SetTextJustify(kCenterText, kCenterText);
    value.OutTextXY(300, line + 6, "Equatorial (gjpqy)");
    for (const Graphics* g : {&label, &value}) {
        const Ink ink = InkOf(*g);
        // Both bounds are strict: with line at 300 the ink must stay within rows 301 to 313,
        // touching neither ruled line.
        EXPECT_GT(ink.top, line);
        EXPECT_LT(ink.bottom, line + 14);
    }
    // Both strings hold a capital, parentheses and the same descenders, so equal ink tops stand
    // for a shared baseline.
    EXPECT_EQ(InkOf(label).top, InkOf(value).top);
    EXPECT_LE(label.TextHeight("Ag"), 13);
}

TEST(SmallFont, DegreeSignIsARaisedRing) {
    Graphics g;
    g.SetTextStyle(kSmallFont, 0, 4);
    g.OutTextXY(50, 50, "\xF8");
    const Ink ink = InkOf(g);
    ASSERT_FALSE(ink.Empty());
    EXPECT_LE(ink.bottom, 50 + 8 - 4);   // above the middle of a digit
    EXPECT_GE(ink.right - ink.left, 1);
    EXPECT_EQ(g.TextWidth("\xF8"), 4);
}

TEST(TriplexFont, TitleStaysOnScreenCentredOnItsPoint) {
    Graphics g;
    g.SetColor(kLightRed);
    g.SetTextStyle(kTriplexFont, 0, 4);
    g.SetTextJustify(kCenterText, kCenterText);
    g.OutTextXY(337, 8, "Orbelia");
    const Ink ink = InkOf(g);
    EXPECT_GE(ink.top, 0);
    EXPECT_LE(ink.bottom, 18);
    EXPECT_NEAR((ink.left + ink.right) / 2.0, 337, 3);
    EXPECT_GT(ink.bottom - ink.top, 12);   // large letters
}

TEST(BitmapFont, CellsAreEightPixelsWithTheGapOnTheLeft) {
    Graphics g;
    g.SetColor(kWhite);
    // No style or justification is set first, so this also relies on a new Graphics starting with
    // the bitmap font at size 1, left and top justified.
    g.OutTextXY(0, 0, "HI");
    EXPECT_EQ(g.TextWidth("HI"), 16);
    EXPECT_EQ(g.TextHeight("HI"), 8);
    for (int y = 0; y < 8; ++y) EXPECT_EQ(g.ScreenPixel(0, y), 0) << y;   // column 0 is the gap
    EXPECT_EQ(g.ScreenPixel(1, 3), kWhite);                                // the H's left stem
    const Ink ink = InkOf(g);
    EXPECT_GE(ink.top, 0);
    EXPECT_LE(ink.bottom, 7);
    EXPECT_LE(ink.right, 15);
    // A single centred letter near the left edge keeps all of its ink.
    Graphics h;
    h.SetTextJustify(kCenterText, kCenterText);
    h.OutTextXY(3, 100, "D");
    // The 8-pixel cell centred on x 3 starts at 3 - 4 = -1. Only its blank gap column falls off
    // the screen, and the letter's first inked column lands on x 0.
    EXPECT_EQ(InkOf(h).left, 0);
    EXPECT_EQ(h.ScreenPixel(0, 96), kWhite);   // the D's top bar, cell rows 96..103
    // Size 2 doubles the cell.
    Graphics big;
    big.SetTextStyle(kBitmapFont, 0, 2);
    EXPECT_EQ(big.TextWidth("HI"), 32);
    big.OutTextXY(0, 0, "H");
    // The stem pixel at (1, 3) in size 1 becomes the block from (2, 6) to (3, 7); two opposite
    // corners are checked.
    EXPECT_EQ(big.ScreenPixel(2, 6), kWhite);
    EXPECT_EQ(big.ScreenPixel(3, 7), kWhite);
}

TEST(BitmapFont, DegreeSignAtCharacter248) {
    Graphics g;
    g.OutTextXY(0, 0, std::string(1, kDegreeSign));
    const Ink ink = InkOf(g);
    // Must come before the bottom check: an empty box has bottom -1, which would pass it.
    ASSERT_FALSE(ink.Empty());
    EXPECT_LE(ink.bottom, 4);   // a small raised ring
}

TEST(OutText, AdvancesOnlyWhenLeftJustified) {
    for (int font : {kBitmapFont, kSmallFont, kTriplexFont}) {
        Graphics g;
        g.SetTextStyle(font, 0, font == kBitmapFont ? 1 : 4);
        g.MoveTo(11, 266);
        g.SetColor(kWhite);
        g.OutText("M");
        EXPECT_EQ(g.GetX(), 11 + g.TextWidth("M")) << font;
        g.SetColor(kLightRed);
        g.OutText("enu");
        // Holds only if widths add up across calls, with no adjustment where "M" meets "enu".
        EXPECT_EQ(g.GetX(), 11 + g.TextWidth("Menu")) << font;
        EXPECT_EQ(g.GetY(), 266);
        // Drawn in pieces, it looks as if drawn at once (apart from colour).
        Graphics whole;
        whole.SetTextStyle(font, 0, font == kBitmapFont ? 1 : 4);
        whole.OutTextXY(11, 266, "Menu");
        // Compares inked against blank rather than colours, because the pieces are white and light
        // red.
        for (int y = 240; y < 300; ++y)
            for (int x = 0; x < 100; ++x) ASSERT_EQ(g.ScreenPixel(x, y) != 0, whole.ScreenPixel(x, y) != 0);

        g.SetTextJustify(kCenterText, kTopText);
        g.OutText("Plot");
        // The centred "Plot" must leave the position where "Menu" ended.
        EXPECT_EQ(g.GetX(), 11 + g.TextWidth("Menu")) << font;
    }
}

TEST(OutText, CentreJustificationCentresTheTextOnItsPoint) {
    for (int font : {kBitmapFont, kSmallFont, kTriplexFont}) {
        Graphics g;
        g.SetTextStyle(font, 0, font == kBitmapFont ? 1 : 4);
        g.SetTextJustify(kCenterText, kCenterText);
        g.SetViewPort(38, 35, 638, 479, true);
        g.MoveTo(259, 352);
        g.OutText("Waxing Gibbous");
        const Ink ink = InkOf(g);
        SCOPED_TRACE(font);
        // MoveTo and GetX count from the viewport's corner but the ink is in screen co-ordinates,
        // so x 259 is expected at 38 + 259 = 297.
        EXPECT_NEAR((ink.left + ink.right) / 2.0, 38 + 259, 2.0);
        EXPECT_NEAR((ink.top + ink.bottom) / 2.0, 35 + 352, 3.0);
        EXPECT_EQ(g.GetX(), 259);
    }
}

TEST(OutText, RightAndBottomJustification) {
    Graphics g;
    g.SetTextJustify(2, 0);
    g.OutTextXY(100, 100, "AB");
    const Ink ink = InkOf(g);
    // Two 8-pixel cells end just left of the anchor, in columns 84 to 99, while vertically the
    // anchor row itself is allowed, giving rows 93 to 100.
    EXPECT_LE(ink.right, 99);
    EXPECT_GE(ink.left, 84);
    EXPECT_LE(ink.bottom, 100);
    EXPECT_GE(ink.top, 93);
}

TEST(OutText, IsClippedLikePixels) {
    Graphics g;
    g.SetViewPort(38, 35, 638, 479, true);
    g.SetTextStyle(kSmallFont, 0, 4);
    g.SetTextJustify(kCenterText, kCenterText);
    g.OutTextXY(0, 100, "0h");       // half outside on the left
    g.OutTextXY(600, 100, "24h");    // half outside on the right
    g.OutTextXY(300, -2, "Top");     // half above
    const Ink ink = InkOf(g);
    EXPECT_GE(ink.left, 38);
    EXPECT_LE(ink.right, 638);
    EXPECT_GE(ink.top, 35);
    EXPECT_EQ(g.GetPixel(-1, 100), 0);

    // Without clipping only the screen bounds the text.
    Graphics h;
    h.SetTextStyle(kSmallFont, 0, 4);
    h.SetTextJustify(kCenterText, kCenterText);
    h.OutTextXY(634, 100, "0h");
    h.OutTextXY(2, 2, "+50\xF8");
    // The scan ends at column 639, so equality means the "0h" centred on 634 ran right up to the
    // screen's edge. The second text lies at the opposite corner and cannot affect this side.
    EXPECT_EQ(InkOf(h).right, 639);
}

TEST(TextLog, RecordsTextPositionFontColourAndJustification) {
    Graphics g;
    g.OutTextXY(5, 5, "not logged");
    g.SetTextLogging(true);
    g.SetViewPort(38, 35, 638, 479, true);
    g.SetTextStyle(kSmallFont, 0, 4);
    g.SetTextJustify(kCenterText, kCenterText);
    g.SetColor(kCyan);
    g.MoveTo(100, 352);
    g.OutText("23.45\xF8");
    g.SetViewPort(0, 0, 639, 479, false);
    g.SetTextStyle(kBitmapFont, 0, 1);
    g.SetTextJustify(kLeftText, kTopText);
    g.SetColor(kYellow);
    g.OutTextXY(4, 299, "1994 Right_Ascension");
    g.OutTextXY(-20, 700, "off screen, still logged");

    const auto& log = g.TextLog();
    ASSERT_EQ(log.size(), 3u);
    EXPECT_EQ(log[0].text, "23.45\xF8");
    // Logged positions are in screen co-ordinates: 100 + 38 = 138 and 352 + 35 = 387. The later
    // entries were drawn with the viewport at the origin, so theirs equal the arguments.
    EXPECT_EQ(log[0].x, 138);
    EXPECT_EQ(log[0].y, 387);
    EXPECT_EQ(log[0].font, kSmallFont);
    EXPECT_EQ(log[0].size, 4);
    EXPECT_EQ(log[0].colour, kCyan);
    EXPECT_EQ(log[0].horizontal, kCenterText);
    EXPECT_EQ(log[0].vertical, kCenterText);
    EXPECT_EQ(log[1].text, "1994 Right_Ascension");
    EXPECT_EQ(log[1].x, 4);
    EXPECT_EQ(log[1].y, 299);
    EXPECT_EQ(log[1].font, kBitmapFont);
    EXPECT_EQ(log[1].colour, kYellow);
    EXPECT_EQ(log[1].horizontal, kLeftText);
    EXPECT_EQ(log[1].vertical, kTopText);
    // The position is logged as given, neither clipped nor clamped to the screen.
    EXPECT_EQ(log[2].x, -20);

    g.ClearTextLog();
    EXPECT_TRUE(g.TextLog().empty());
    // Logging goes off after the log is emptied, so a log that is still empty after the next text
    // shows that nothing was recorded.
    g.SetTextLogging(false);
    g.OutText("x");
    EXPECT_TRUE(g.TextLog().empty());
}

}  // namespace
}  // namespace orbelia
