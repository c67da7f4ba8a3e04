#pragma once

namespace orbelia {
class Graphics;

// Full screen as viewport (no clipping), clears the screen and writes the
// title in light red Triplex centred on (x, y); leaves left/top justification.
void DrawTitle(Graphics& g, int x, int y);
}  // namespace orbelia
