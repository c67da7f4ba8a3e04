#pragma once

#include <string>

namespace orbelia {
class Graphics;

// The body table's grid, hatched empty cells, row labels (with the year of
// the plotted date and the atlas epoch), body names, symbol legend and key bar.
void DrawChartLegend(Graphics& g, int year, int atlas_epoch);
// The row labels are TableRowLabel's (reduction/cells.hpp), the empty
// cells those BodyHasCell leaves without a value.
}  // namespace orbelia
