#pragma once

namespace orbelia {
class Graphics;

// Constellation names, dotted figure lines, then the stars, in chart
// co-ordinates (the chart viewport must be set).
void DrawStarField(Graphics& g);
}  // namespace orbelia
