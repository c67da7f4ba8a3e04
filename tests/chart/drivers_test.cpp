// The body drivers on the plot screen: the second copies of the symbols at
// the chart's edges, and the table cells in their order, places and state.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "chart/drivers.hpp"
#include "chart/symbols.hpp"
#include "reduction/cells.hpp"
#include "platform/graphics.hpp"
#include "timeangle/calendar.hpp"

namespace orbelia {
namespace {

void SetChartViewPort(Graphics& g) { g.SetViewPort(38, 35, 638, 479, true); }

TEST(SymbolCopyXs, SecondCopyAtTheThresholds) {
    struct Case {
        Body body;
        int x;
        std::vector<int> copies;
    } cases[] = {
        {Body::Sun, 7, {7, 607}},       {Body::Sun, 8, {8}},           {Body::Sun, 592, {592}},
        {Body::Sun, 593, {593, -7}},    {Body::Moon, 7, {7, 607}},     {Body::Moon, 593, {593, -7}},
        {Body::Mercury, 4, {4, 604}},   {Body::Mercury, 5, {5}},       {Body::Mercury, 595, {595}},
        {Body::Mercury, 596, {596, -4}}, {Body::Venus, 4, {4, 604}},   {Body::Mars, 596, {596, -4}},
        {Body::Saturn, 4, {4, 604}},    {Body::Saturn, 5, {5}},        {Body::Jupiter, 5, {5, 605}},
        {Body::Jupiter, 6, {6}},        {Body::Jupiter, 594, {594}},   {Body::Jupiter, 595, {595, -5}},
        {Body::Uranus, 5, {5, 605}},    {Body::Neptune, 595, {595, -5}}, {Body::Neptune, 300, {300}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(SymbolCopyXs(c.body, c.x), c.copies) << InfoFor(c.body).name << " at " << c.x;
    }
}

TEST(SymbolCopyXs, RightAscensionAtTheEdgesOfTheChart) {
    // 0h is at x 600 and shows again at 0; just below 24h is at 0 and shows
    // again at 600.
    BodyReport r;
    r.RAOfDate = 0;
    EXPECT_EQ(SymbolCopyXs(Body::Sun, 600 - static_cast<int>(25 * r.RAOfDate)), (std::vector<int>{600, 0}));
    EXPECT_EQ(SymbolCopyXs(Body::Mars, 0), (std::vector<int>{0, 600}));
}

// The same pixels as the symbol drawn by hand at every copy.
void ExpectSymbolsAt(const BodyReport& r, ChartPoint p, const std::vector<int>& xs) {
    Graphics drawn;
    SetChartViewPort(drawn);
    DrawBodySymbolsAt(drawn, r, p);
    Graphics want;
    SetChartViewPort(want);
    for (int x : xs) {
        switch (r.body) {
        case Body::Sun: DrawSunSymbol(want, x, p.y); break;
        case Body::Moon: DrawMoonSymbol(want, x, p.y, r.PhaseIndex); break;
        case Body::Mercury: DrawMercurySymbol(want, x, p.y); break;
        case Body::Venus: DrawVenusSymbol(want, x, p.y); break;
        case Body::Mars: DrawMarsSymbol(want, x, p.y); break;
        case Body::Jupiter: DrawJupiterSymbol(want, x, p.y); break;
        case Body::Saturn: DrawSaturnSymbol(want, x, p.y); break;
        case Body::Uranus: DrawUranusSymbol(want, x, p.y); break;
        case Body::Neptune: DrawNeptuneSymbol(want, x, p.y); break;
        }
    }
    EXPECT_TRUE(drawn.Pixels() == want.Pixels()) << InfoFor(r.body).name << " at " << p.x;
    // And the copy shows at the other edge of the viewport.
    if (xs.size() == 2) {
        int ink = 0;
        const int sx = xs[1] < 300 ? 38 : 630;
        for (int y = 35 + p.y - 7; y <= 35 + p.y + 7; ++y)
            for (int x = sx; x <= sx + 8; ++x) ink += drawn.ScreenPixel(x, y) != 0;
        EXPECT_GT(ink, 0) << InfoFor(r.body).name << " copy at " << xs[1];
    }
}

TEST(DrawBodySymbols, EveryBodyAndItsCopy) {
    for (const BodyInfo& info : AllBodies()) {
        BodyReport r;
        r.body = info.body;
        r.PhaseIndex = 3;
        for (int x : {2, 300, 598}) {
            ExpectSymbolsAt(r, {x, 120}, SymbolCopyXs(info.body, x));
        }
    }
    // The Moon's phase picture is the same in both copies.
    BodyReport moon;
    moon.body = Body::Moon;
    for (int phase = 1; phase <= 8; ++phase) {
        moon.PhaseIndex = phase;
        ExpectSymbolsAt(moon, {595, 60}, {595, -5});
    }
}

PlotInputs Evening1994();

TEST(ChartPointFor, ThePlaceOfDate) {
    const auto bodies = ComputeBodies(Evening1994());
    for (const BodyReport& r : bodies) {
        const ChartPoint p = ChartPointFor(r);
        EXPECT_EQ(p.x, 600 - static_cast<int>(std::nearbyint(25 * r.RAOfDate)));
        EXPECT_EQ(p.y, 100 - static_cast<int>(std::nearbyint(2 * r.DecOfDate)));
    }
    // The Sun at RA 23h 42.7m: x = 600 - 593 = 7, close to the left edge.
    EXPECT_EQ(ChartPointFor(bodies[0]).x, 7);
}

PlotInputs Evening1994() {
    const ObservationInstant at{1994, 3, 15, 21, 30};
    const TimeValues t = ComputeTimeValues(at, 5, 74);
    PlotInputs in;
    in.T = t.CenturiesSince1900;
    in.LocalSiderealTime = t.LocalSiderealTime;
    in.Latitude = 41.25;
    in.AtlasEpoch = 2000;
    return in;
}

TEST(PlotBodies, CellsInTheDriversOrderWithTheirTextState) {
    Graphics g;  // the state of a fresh graphics mode: bitmap font, left/top
    SetChartViewPort(g);
    g.SetTextLogging(true);
    const PlotInputs in = Evening1994();
    PlotBodies(g, in);

    // What should be drawn: each body's cells in the order of its steps.
    struct Expected {
        std::string text;
        int x, y, colour;
    };
    std::vector<Expected> want;
    const auto bodies = ComputeBodies(in);
    for (const BodyReport& r : bodies) {
        const auto c = BodyCells(r);
        const int x = 38 + 116 + 57 * static_cast<int>(r.body);
        auto cell = [&](int row) { want.push_back({*c[row - 1], x, 35 + 268 + 14 * (row - 1), 3}); };
        if (r.body == Body::Sun) {
            cell(9), cell(5);
        } else if (r.body == Body::Moon) {
            cell(9), cell(5), cell(6), cell(8), cell(7);
            want.push_back({PhaseName(r.PhaseIndex), 38 + 259, 35 + 352, 15});
        } else {
            cell(9), cell(5), cell(10), cell(11);
        }
        cell(1), cell(2), cell(3), cell(4), cell(12), cell(13);
    }

    // The Sun's letter is the only other text.
    std::vector<DrawnText> drawn;
    for (const DrawnText& t : g.TextLog())
        if (t.text != "S") drawn.push_back(t);
    ASSERT_EQ(drawn.size(), want.size());
    EXPECT_EQ(want.size(), 9u * 13 - 28 + 1);
    for (std::size_t k = 0; k < want.size(); ++k) {
        EXPECT_EQ(drawn[k].text, want[k].text) << k;
        EXPECT_EQ(drawn[k].x, want[k].x) << want[k].text;
        EXPECT_EQ(drawn[k].y, want[k].y) << want[k].text;
        EXPECT_EQ(drawn[k].colour, want[k].colour) << want[k].text;
        EXPECT_EQ(drawn[k].font, kSmallFont) << want[k].text;
        EXPECT_EQ(drawn[k].size, 4) << want[k].text;
        EXPECT_EQ(drawn[k].horizontal, kCenterText) << want[k].text;
        EXPECT_EQ(drawn[k].vertical, kCenterText) << want[k].text;
    }
    // The state the computing time is drawn in.
    EXPECT_EQ(g.GetColor(), 3);
    EXPECT_EQ(g.GetFont(), kSmallFont);
    EXPECT_EQ(g.GetTextSize(), 4);
    EXPECT_EQ(g.GetHorizontalJustify(), kCenterText);
    EXPECT_EQ(g.GetVerticalJustify(), kCenterText);

    // The Sun stands at x 7 and shows again at 607: the same pixels as the
    // symbols drawn by hand at both.
    const ChartPoint p = ChartPointFor(bodies[0]);
    ASSERT_EQ(p.x, 7);
    Graphics sun;
    SetChartViewPort(sun);
    DrawSunSymbol(sun, 7, p.y);
    DrawSunSymbol(sun, 607, p.y);
    for (int y = 35 + p.y - 7; y <= 35 + p.y + 7; ++y) {
        EXPECT_EQ(g.ScreenPixel(638, y), sun.ScreenPixel(638, y)) << y;
        EXPECT_EQ(g.ScreenPixel(40, y), sun.ScreenPixel(40, y)) << y;
    }
}

}  // namespace
}  // namespace orbelia
