/*
 * Draws an angle's text, in the bitmap font for modes 'A' and 'L' and the Small font otherwise,
 * leaving colour and font changed.
 */
#include "chart/format_angle.hpp"

#include "platform/graphics.hpp"
#include "timeangle/format.hpp"

namespace orbelia {

void FormatAngle(Graphics& g, double x, int X, int Y, char mode, int colour) {
    g.SetColor(colour);
    if (mode == 'A' || mode == 'L') {
        g.SetTextStyle(kBitmapFont, 0, 1);
    } else {
        g.SetTextStyle(kSmallFont, 0, 4);
    }
    g.MoveTo(X, Y);
    g.OutText(FormatAngleText(x, mode));
}

}  // namespace orbelia
