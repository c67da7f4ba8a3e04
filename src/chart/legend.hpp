#pragma once

namespace orbelia {
class Graphics;

// The body table's grid, hatched empty cells, row labels (with the year of
// the plotted date and the atlas epoch), body names, symbol legend and key bar.
void DrawChartLegend(Graphics& g, int year, int atlas_epoch);
}  // namespace orbelia
