// The body drivers: each computes its body and draws the body's column of
// the table and its symbol on the chart, in chart-viewport co-ordinates.
#pragma once

#include <vector>

#include "chart/body_table.hpp"
#include "reduction/pipeline.hpp"

namespace orbelia {

class Graphics;

// A symbol whose point lies within this many pixels of a chart edge is cut
// by it; a second copy 600 px over shows the rest at the other edge.
struct CopyThresholds {
    int left;   // a copy 600 px to the right when the point's x < left
    int right;  // a copy 600 px to the left when its x > right
};
CopyThresholds CopyThresholdsFor(Body body);

// The x of every copy of the body's symbol, the point itself first.
std::vector<int> SymbolCopyXs(Body body, int chart_x);

// The body's point on the chart, in chart-viewport co-ordinates.
struct ChartPoint {
    int x = 0;
    int y = 0;
};
ChartPoint ChartPointFor(const BodyReport& r);

// Draws the body's symbol at every copy (the Moon with its phase index),
// at its own chart point or at a given one.
void DrawBodySymbols(Graphics& g, const BodyReport& r);
void DrawBodySymbolsAt(Graphics& g, const BodyReport& r, ChartPoint p);

// Draws a computed body the way its driver does: the cells of its reduction
// steps in their order, the symbol, then the altitude and azimuth; with the
// text state the drivers keep (colour 3, Small font size 4, centred).
void DrawBody(Graphics& g, const BodyReport& r);

// The nine drivers in plot order, drawing each body's cells and symbol in the
// chart viewport; they leave colour 3, Small font size 4, centred text.
void PlotBodies(Graphics& g, const PlotInputs& in);

}  // namespace orbelia
