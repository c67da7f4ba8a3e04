// The body table under the chart: grid, hatched cells, row labels, body
// names, symbol legend and key bar.
#include "chart/legend.hpp"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <utility>
#include <vector>

#include "chart/frame.hpp"
#include "chart/symbols.hpp"
#include "chart/title.hpp"
#include "chart_test_support.hpp"
#include "platform/graphics.hpp"
#include "reduction/cells.hpp"

namespace orbelia {
namespace {

using testing::FindText;

// Draws the legend on a screen prepared as for a plot, then checks it through the pixels, the text
// log and the graphics state left behind. LegendScreen builds that screen for each test, and
// Hatched is the independent table of which cells must be empty. The log is read by position, so
// the tests depend on the drawing order: row labels, body names, the symbols' letters, then the
// key bar.
constexpr int kColumnLeft[] = {126, 183, 240, 297, 354, 411, 468, 525, 582};   // + 57
// Row r, counted from 0, has its top line at 297 + 14 r; the line under the thirteenth row is 297
// + 182 = 479, the last line of the screen.
constexpr int kRowTop = 297;   // + 14 r

// The plot screen's steps before the legend: title and axis labels.
Graphics LegendScreen(int year, int epoch) {
    Graphics g;
    g.SetTextLogging(true);
    DrawTitle(g, 337, 8);
    DrawChartAxisLabels(g);
    // Drops the title and axis label entries, so that log[0] is the first row label; the pixels
    // and text state they left stay in place.
    g.ClearTextLog();
    DrawChartLegend(g, year, epoch);
    return g;
}

// Body column k (0 Sun .. 8 Neptune), row 1..13 hatched?
bool Hatched(int k, int row) {
    // Built once, on the first call. The entries add up to 5 for the Sun, 2 for the Moon, 4 for
    // Mercury and Venus and 15 for the other five, 26 in all.
    static const std::set<std::pair<int, int>> cells = [] {
        std::set<std::pair<int, int>> s;
        for (int r : {6, 7, 8, 10, 11}) s.insert({0, r});
        for (int r : {10, 11}) s.insert({1, r});
        // Row 7 is left out for Mercury and Venus because it is not hatched there: the two cells
        // form one open space.
        for (int k2 : {2, 3})
            for (int r : {6, 8}) s.insert({k2, r});
        for (int k2 = 4; k2 <= 8; ++k2)
            for (int r : {6, 7, 8}) s.insert({k2, r});
        return s;
    }();
    return cells.count({k, row}) != 0;
}

TEST(ChartLegend, GridLinesWithTheRowSevenGapAtTheMercuryVenusBorder) {
    const Graphics g = LegendScreen(1994, 2000);
    for (int x : {0, 126, 183, 240, 297, 354, 411, 468, 525, 582, 639}) {
        for (int y = 297; y <= 479; ++y) {
            // x 297 is the border between Mercury and Venus. Row 7 lies between the lines at 381
            // and 395, so only the 13 pixels from 382 to 394 are missing and both horizontal lines
            // stay whole.
            const bool gap = x == 297 && y >= 382 && y <= 394;
            ASSERT_EQ(g.ScreenPixel(x, y), gap ? kBlack : kDarkGray) << x << "," << y;
        }
    }
    for (int r = 0; r <= 13; ++r)
        for (int x = 0; x <= 639; ++x) ASSERT_EQ(g.ScreenPixel(x, 297 + 14 * r), kDarkGray) << x << "," << r;
}

TEST(ChartLegend, ExactlyTheTwentySixEmptyCellsAreCrossHatched) {
    const Graphics g = LegendScreen(1994, 2000);
    // The hatching of a cell as a plain cross-hatched bar over its inside.
    Graphics hatch;
    // One bar over the whole screen serves as the pattern for every cell. Comparing at equal
    // screen positions works only while the hatching is aligned to the screen and not to the
    // corner of each bar.
    hatch.SetFillStyle(kCrossHatchFill, kDarkGray);
    hatch.Bar(0, 0, 639, 479);

    int hatched = 0;
    for (int k = 0; k < 9; ++k) {
        for (int row = 1; row <= 13; ++row) {
            // The inside of a cell without its grid lines, 56 by 13 pixels: the Sun's row 1 is x
            // 127 to 182, y 298 to 310.
            const int x1 = kColumnLeft[k] + 1, x2 = kColumnLeft[k] + 56;
            const int y1 = kRowTop + 14 * (row - 1) + 1, y2 = y1 + 12;
            const bool want = Hatched(k, row);
            hatched += want;
            int dark = 0;
            for (int y = y1; y <= y2; ++y)
                for (int x = x1; x <= x2; ++x) {
                    // A cell that is not hatched must be wholly black, so stray ink or text in it
                    // fails too.
                    const int expected = want ? static_cast<int>(hatch.ScreenPixel(x, y)) : 0;
                    ASSERT_EQ(g.ScreenPixel(x, y), expected)
                        << "column " << k << " row " << row << " at " << x << "," << y;
                    dark += g.ScreenPixel(x, y) == kDarkGray;
                }
            if (want) {
                // Guards against a blank pattern matching a blank cell: more than 728 / 8 = 91
                // pixels must be dark.
                EXPECT_GT(dark, 56 * 13 / 8) << "column " << k << " row " << row;
            }
        }
    }
    // This counts the cells Hatched names, not the screen, and so catches a slip in the expected
    // table itself.
    EXPECT_EQ(hatched, 26);
    // The open Mercury-Venus space of row 7, across the gap in the border.
    EXPECT_EQ(testing::CountInk(g, 241, 382, 353, 394), 0);
}

TEST(ChartLegend, RowLabelsCarryTheYearAndTheEpochInFourCharacters) {
    struct Case {
        int year, epoch;
        std::string row1, row3;
    };
    // The numbers are padded on the left to four characters, so 800 becomes " 800"; longer ones
    // such as 12345 keep all their digits. The year heads rows 1 and 2, the epoch rows 3 and 4.
    const std::vector<Case> cases{
        {1994, 2000, "1994 Right_Ascension", "2000 Right_Ascension"},
        {800, 1950, " 800 Right_Ascension", "1950 Right_Ascension"},
        {-44, 2000, " -44 Right_Ascension", "2000 Right_Ascension"},
        {12345, -5000, "12345 Right_Ascension", "-5000 Right_Ascension"},   // not cut
    };
    for (const Case& c : cases) {
        const Graphics g = LegendScreen(c.year, c.epoch);
        const auto& log = g.TextLog();
        ASSERT_GE(log.size(), 13u);
        // Cutting before " Right" keeps the padding: " 800 Right_Ascension" gives " 800".
        const std::string y = c.row1.substr(0, c.row1.find(" Right"));
        const std::string e = c.row3.substr(0, c.row3.find(" Right"));
        const std::vector<std::string> labels{
            c.row1, y + " Declination", c.row3, e + " Declination",
            "Geocentric_Diameter", "Topocentric_Diameter", "Phase_Angle_(Degrees)",
            "Topocentric_Distance", "Geocentric_Distance", "Apparent_Elongation",
            "Elongation_in_Longitude", "Altitude_(Degrees)", "Azimuth_(Deg_&_Sector)"};
        for (int r = 0; r < 13; ++r) {
            const DrawnText& t = log[static_cast<std::size_t>(r)];
            EXPECT_EQ(t.text, labels[static_cast<std::size_t>(r)]);
            // TableRowLabel counts rows from 1, while r and the log count from 0.
            EXPECT_EQ(TableRowLabel(r + 1, c.year, c.epoch), t.text);
            EXPECT_EQ(t.x, 4);
            EXPECT_EQ(t.y, 299 + 14 * r) << t.text;
            EXPECT_EQ(t.font, kSmallFont);
            EXPECT_EQ(t.size, 4);
            EXPECT_EQ(t.colour, kYellow);
            EXPECT_EQ(t.horizontal, kLeftText);
            EXPECT_EQ(t.vertical, kTopText);
        }
    }
}

TEST(ChartLegend, LabelsFitTheirRowsAndTheLabelColumn) {
    const Graphics g = LegendScreen(1994, 2000);
    // Yellow label ink stays inside the label column, off the grid lines.
    EXPECT_EQ(testing::CountColour(g, kYellow, 126, 297, 639, 479), 0);
    for (int r = 0; r < 13; ++r) {
        const int top = 297 + 14 * r;
        // Each row is counted between its own grid lines, so a label that slipped into a
        // neighbouring row would leave this one short.
        EXPECT_GT(testing::CountColour(g, kYellow, 1, top + 1, 125, top + 13), 20) << r;
    }
}

TEST(ChartLegend, BodyNamesAndSymbolLegendAboveTheColumns) {
    const Graphics g = LegendScreen(1994, 2000);
    const char* names[] = {"Sun", "Moon", "Mercury", "Venus", "Mars",
                           "Jupiter", "Saturn", "Uranus", "Neptune"};
    for (int k = 0; k < 9; ++k) {
        const auto t = FindText(g, names[k]);
        ASSERT_TRUE(t) << names[k];
        // The middle of the column: 126 + 28 = 154 for the Sun, then 57 further for each body.
        EXPECT_EQ(t->x, 154 + 57 * k);
        EXPECT_EQ(t->y, 283);
        EXPECT_EQ(t->font, kSmallFont);
        EXPECT_EQ(t->colour, kLightRed);
        EXPECT_EQ(t->horizontal, kCenterText);
        EXPECT_EQ(t->vertical, kTopText);
    }
    // The symbols, each as it looks when drawn alone at its legend point.
    Graphics alone;
    DrawSunSymbol(alone, 154, 274);
    DrawMoonSymbol(alone, 211, 274, 5);
    DrawMercurySymbol(alone, 268, 276);
    DrawVenusSymbol(alone, 325, 276);
    DrawMarsSymbol(alone, 382, 276);
    DrawJupiterSymbol(alone, 439, 276);
    DrawSaturnSymbol(alone, 496, 276);
    DrawUranusSymbol(alone, 553, 276);
    DrawNeptuneSymbol(alone, 610, 276);
    // The area compared starts to the right of the key bar and ends above the names at y 283, so
    // it holds the symbols alone.
    for (int y = 260; y <= 281; ++y)
        for (int x = 130; x <= 639; ++x)
            ASSERT_EQ(g.ScreenPixel(x, y), alone.ScreenPixel(x, y)) << x << "," << y;
    // The legend's Moon is the full Moon: a tan disc with its letter.
    EXPECT_EQ(g.ScreenPixel(205, 274), kBrown);
    // The key bar also logs an "M", for Menu. FindText returns the first match, which is the
    // symbol's letter because the symbols are drawn earlier.
    const auto m = FindText(g, "M");
    ASSERT_TRUE(m);
    EXPECT_EQ(m->x, 209);
    EXPECT_EQ(m->y, 269);
    EXPECT_EQ(m->colour, kBlack);
}

TEST(ChartLegend, KeyBarWithWhiteKeyLettersAndTheStateLeft) {
    const Graphics g = LegendScreen(1994, 2000);
    struct Key {
        std::string letter, rest;
        int x, y;
    };
    const std::vector<Key> keys{{"M", "enu", 11, 266}, {"I", "nput", 11, 281},
                                {"P", "lot", 70, 266}, {"Q", "uit", 70, 281}};
    const auto& log = g.TextLog();
    // The exact total must hold before the lines below count back from the end of the log.
    ASSERT_EQ(log.size(), 13u + 9u + 2u + 8u);   // labels, names, "S" and "M", key bar
    for (std::size_t n = 0; n < keys.size(); ++n) {
        // The key bar is the last eight entries, a letter and the rest of its word for each key:
        // Menu is at size - 8 and size - 7, Quit at size - 2 and size - 1.
        const DrawnText& a = log[log.size() - 8 + 2 * n];
        const DrawnText& b = log[log.size() - 7 + 2 * n];
        EXPECT_EQ(a.text, keys[n].letter);
        EXPECT_EQ(a.x, keys[n].x);
        EXPECT_EQ(a.y, keys[n].y);
        EXPECT_EQ(a.colour, kWhite);
        EXPECT_EQ(a.font, kBitmapFont);
        EXPECT_EQ(b.text, keys[n].rest);
        EXPECT_EQ(b.x, keys[n].x + 8);   // the rest of the word follows the key letter
        EXPECT_EQ(b.y, keys[n].y);
        EXPECT_EQ(b.colour, kLightRed);
        EXPECT_EQ(b.font, kBitmapFont);
        EXPECT_EQ(b.horizontal, kLeftText);
        EXPECT_EQ(b.vertical, kTopText);
    }
    EXPECT_GT(testing::CountColour(g, kWhite, 11, 266, 18, 273), 0);
    // Three letters of 8 pixels follow the key letter, so "enu" covers x 19 to 42.
    EXPECT_GT(testing::CountColour(g, kLightRed, 19, 266, 42, 273), 0);

    EXPECT_EQ(g.GetColor(), kLightRed);
    EXPECT_EQ(g.GetFont(), kBitmapFont);
    EXPECT_EQ(g.GetTextSize(), 1);
    EXPECT_EQ(g.GetHorizontalJustify(), kLeftText);
    EXPECT_EQ(g.GetVerticalJustify(), kTopText);
    // The fill must end as solid brown; the cross-hatching used for the empty cells must not
    // remain set.
    EXPECT_EQ(g.GetFillPattern(), kSolidFill);
    EXPECT_EQ(g.GetFillColour(), kBrown);
    // Drawing text moves the current position: 70 for the word's start, 8 for "Q" and 24 for "uit"
    // give 102.
    EXPECT_EQ(g.GetX(), 70 + 8 + 24);   // just after "Quit"
    EXPECT_EQ(g.GetY(), 281);
    const ViewPort& v = g.GetViewPort();
    // The viewport is left unclipped with its origin at the screen's corner, so co-ordinates used
    // next are screen co-ordinates.
    EXPECT_FALSE(v.clip);
    EXPECT_EQ(v.left, 0);
    EXPECT_EQ(v.top, 0);
}

}  // namespace
}  // namespace orbelia
