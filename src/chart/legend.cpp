#include "chart/legend.hpp"

#include "chart/body_table.hpp"
#include "chart/symbols.hpp"
#include "platform/graphics.hpp"
#include "reduction/cells.hpp"

namespace orbelia {
namespace {

constexpr int kLabelX = 4;
// The body names stand over their columns, the legend of symbols over them.
constexpr int kBodyNameY = 283;
constexpr int kDiscLegendY = 274;     // the Sun and the Moon
constexpr int kSymbolLegendY = 276;   // the planets
constexpr int kLegendMoonPhase = 5;   // always the full Moon

// A cell that never gets a value is hatched, but row 7 of Mercury and
// Venus: the Moon's phase name is written across both.
bool HatchedCell(Body body, int row) {
    if (row == kPhaseNameRow && (body == Body::Mercury || body == Body::Venus)) return false;
    return !BodyHasCell(body, row - 1);
}

void KeyWord(Graphics& g, int x, int y, const char* key, const char* rest) {
    g.MoveTo(x, y);
    g.SetColor(kWhite);
    g.OutText(key);
    g.SetColor(kLightRed);
    g.OutText(rest);
    // A tap on the word is its key; the words are 15 pixels apart.
    g.AddTapArea(x - 4, y - 3, g.GetX() + 3, y + 10, key[0]);
}

}  // namespace

void DrawChartLegend(Graphics& g, int year, int atlas_epoch) {
    // Grid: the vertical lines, then the break in the Mercury-Venus border of
    // row 7, then the horizontal lines.
    g.SetColor(kDarkGray);
    g.SetLineStyle(kSolidLine, 0, 1);
    g.Line(0, kTableTop, 0, kScreenHeight - 1);
    for (int k = 0; k <= kBodyCount; ++k) {
        const int x = ColumnLineX(k);
        g.Line(x, kTableTop, x, kScreenHeight - 1);
    }
    const int venus_line = ColumnLineX(static_cast<int>(Body::Venus));
    g.SetColor(kBlack);
    g.Line(venus_line, RowLineY(kPhaseNameRow) + 1, venus_line, RowLineY(kPhaseNameRow + 1) - 1);
    g.SetColor(kDarkGray);
    for (int row = 1; row <= kTableRows + 1; ++row) {
        const int y = RowLineY(row);
        g.Line(0, y, kScreenWidth - 1, y);
    }

    // Each empty cell is hatched from a point in its middle.
    g.SetFillStyle(kCrossHatchFill, kDarkGray);
    for (const BodyInfo& info : AllBodies()) {
        for (int row = 1; row <= kTableRows; ++row) {
            if (HatchedCell(info.body, row)) g.FloodFill(ColumnCentreX(info.body), RowMiddleY(row), kDarkGray);
        }
    }

    // Row labels, two pixels below each row's upper line.
    g.SetColor(kYellow);
    g.SetTextStyle(kSmallFont, 0, 4);
    g.SetTextJustify(kLeftText, kTopText);
    for (int row = 1; row <= kTableRows; ++row) {
        g.OutTextXY(kLabelX, RowLineY(row) + 2, TableRowLabel(row, year, atlas_epoch));
    }

    // Body names over their columns, with a legend of the symbols above them.
    g.SetColor(kLightRed);
    g.SetTextJustify(kCenterText, kTopText);
    for (const BodyInfo& info : AllBodies()) g.OutTextXY(ColumnCentreX(info.body), kBodyNameY, info.name);
    g.SetTextJustify(kLeftText, kTopText);

    for (const BodyInfo& info : AllBodies()) {
        const bool disc = info.body == Body::Sun || info.body == Body::Moon;
        DrawBodySymbol(g, info.body, ColumnCentreX(info.body), disc ? kDiscLegendY : kSymbolLegendY, kLegendMoonPhase);
    }

    // Key bar: the plot screen's four commands, the key letter in white and
    // the rest of the word following it.
    g.SetTextStyle(kBitmapFont, 0, 1);
    g.SetTextJustify(kLeftText, kTopText);
    KeyWord(g, 11, 266, "M", "enu");
    KeyWord(g, 11, 281, "I", "nput");
    KeyWord(g, 70, 266, "P", "lot");
    KeyWord(g, 70, 281, "Q", "uit");
}

}  // namespace orbelia
