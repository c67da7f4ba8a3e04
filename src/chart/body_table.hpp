// The body table under the chart: the one home of its geometry. Screen
// co-ordinates: the row-label column is x 0..126, then the nine body columns
// of 57 pixels in plot order; 13 rows of 14 pixels from y 297.
#pragma once

#include "chart/frame.hpp"
#include "reduction/pipeline.hpp"

namespace orbelia {

inline constexpr int kTableTop = 297;
inline constexpr int kTableRowHeight = 14;
inline constexpr int kLabelColumnRight = 126;
inline constexpr int kTableColumnWidth = 57;

// The x of the line left of body column k (0 the Sun .. 8 Neptune; 9 the
// table's right edge).
constexpr int ColumnLineX(int k) { return kLabelColumnRight + kTableColumnWidth * k; }
// The x of the middle of the body's column.
constexpr int ColumnCentreX(Body body) { return ColumnLineX(static_cast<int>(body)) + kTableColumnWidth / 2; }
// The y of the line above row 1..13 (14 the line under the last row).
constexpr int RowLineY(int row) { return kTableTop + kTableRowHeight * (row - 1); }
// The y of the middle of row 1..13, where its cells' texts are centred.
constexpr int RowMiddleY(int row) { return RowLineY(row) + kTableRowHeight / 2 - 1; }

// The same places in chart-viewport co-ordinates, where the drivers draw.
constexpr int TableColumnX(Body body) { return ColumnCentreX(body) - kChartOriginX; }
constexpr int TableRowY(int row) { return RowMiddleY(row) - kChartOriginY; }

// The Moon's phase name is drawn centred on the line between the Mercury and
// Venus columns in row 7 (that part of the line is left out), in white.
inline constexpr int kPhaseNameRow = 7;
inline constexpr int kPhaseNameX = ColumnLineX(static_cast<int>(Body::Venus)) - kChartOriginX;
inline constexpr int kPhaseNameY = TableRowY(kPhaseNameRow);
inline constexpr int kPhaseNameColour = 15;
// The colour of every table value.
inline constexpr int kTableColour = 3;

}  // namespace orbelia
