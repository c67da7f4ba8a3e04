#include "chart/drivers.hpp"

#include "chart/frame.hpp"
#include "chart/symbols.hpp"
#include "reduction/cells.hpp"
#include "platform/graphics.hpp"

namespace orbelia {

namespace {

constexpr int kTableFontSize = 4;

void SetTableTextStyle(Graphics& g) {
    g.SetColor(kTableColour);
    g.SetTextStyle(kSmallFont, 0, kTableFontSize);
    g.SetTextJustify(kCenterText, kCenterText);
}

// A sexagesimal cell, in the way the angle formatter draws it: its colour and
// the Small font set, then the text at the current position.
void AngleCell(Graphics& g, const std::optional<std::string>& text, int x, int row) {
    g.SetColor(kTableColour);
    g.SetTextStyle(kSmallFont, 0, kTableFontSize);
    g.MoveTo(x, TableRowY(row));
    g.OutText(*text);
}

void CellAt(Graphics& g, const std::optional<std::string>& text, int x, int row) {
    g.OutTextXY(x, TableRowY(row), *text);
}

void CellHere(Graphics& g, const std::optional<std::string>& text, int x, int row) {
    g.MoveTo(x, TableRowY(row));
    g.OutText(*text);
}

}  // namespace

CopyThresholds CopyThresholdsFor(Body body) {
    switch (body) {
    case Body::Sun:
    case Body::Moon: return {8, 592};
    case Body::Jupiter:
    case Body::Uranus:
    case Body::Neptune: return {6, 594};
    default: return {5, 595};
    }
}

std::vector<int> SymbolCopyXs(Body body, int chart_x) {
    const CopyThresholds t = CopyThresholdsFor(body);
    std::vector<int> xs{chart_x};
    if (chart_x < t.left) {
        xs.push_back(chart_x + kChartWidth);
    } else if (chart_x > t.right) {
        xs.push_back(chart_x - kChartWidth);
    }
    return xs;
}

ChartPoint ChartPointFor(const BodyReport& r) { return {ChartXForRa(r.RAOfDate), ChartYForDec(r.DecOfDate)}; }

void DrawBodySymbolsAt(Graphics& g, const BodyReport& r, ChartPoint p) {
    for (int x : SymbolCopyXs(r.body, p.x)) DrawBodySymbol(g, r.body, x, p.y, r.PhaseIndex);
}

void DrawBodySymbols(Graphics& g, const BodyReport& r) { DrawBodySymbolsAt(g, r, ChartPointFor(r)); }

void DrawBody(Graphics& g, const BodyReport& r) {
    const auto c = BodyCells(r);
    const int x = TableColumnX(r.body);
    switch (r.body) {
    case Body::Sun:
        CellAt(g, c[8], x, 9);
        AngleCell(g, c[4], x, 5);
        break;
    case Body::Moon:
        CellAt(g, c[8], x, 9);
        AngleCell(g, c[4], x, 5);
        AngleCell(g, c[5], x, 6);
        CellAt(g, c[7], x, 8);
        CellHere(g, c[6], x, 7);
        g.MoveTo(kPhaseNameX, kPhaseNameY);
        g.SetColor(kPhaseNameColour);
        g.OutText(PhaseName(r.PhaseIndex));
        break;
    default:
        CellAt(g, c[8], x, 9);
        CellAt(g, c[4], x, 5);
        CellHere(g, c[9], x, 10);
        CellHere(g, c[10], x, 11);
        break;
    }
    for (int row = 1; row <= 4; ++row) AngleCell(g, c[row - 1], x, row);
    DrawBodySymbols(g, r);
    if (r.body == Body::Sun || r.body == Body::Moon) {
        // The Sun's and the Moon's pictures change the colour and justification.
        g.SetColor(kTableColour);
        g.SetTextJustify(kCenterText, kCenterText);
    }
    CellHere(g, c[11], x, 12);
    CellHere(g, c[12], x, 13);
}

void PlotBodies(Graphics& g, const PlotInputs& in) {
    // The nine drivers in turn, each computing its body, then drawing it in
    // the text state the first one sets and every later cell relies on.
    const PlotConstants k = MakePlotConstants(in);
    SetTableTextStyle(g);
    for (const BodyInfo& info : AllBodies()) DrawBody(g, ComputeBody(info.body, in, k));
}

}  // namespace orbelia
