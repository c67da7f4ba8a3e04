#pragma once

#include <string>

namespace orbelia {
class Graphics;

// The body table's grid, hatched empty cells, row labels (with the year of
// the plotted date and the atlas epoch), body names, symbol legend and key bar.
void DrawChartLegend(Graphics& g, int year, int atlas_epoch);

// The label of table row 1..13 as drawn (the year and the epoch right-aligned
// in four characters in rows 1 to 4), e.g. "1994 Right_Ascension".
std::string TableRowLabel(int row, int year, int atlas_epoch);
}  // namespace orbelia
