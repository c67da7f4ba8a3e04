#include "chart/title.hpp"

#include "platform/graphics.hpp"

namespace orbelia {

void DrawTitle(Graphics& g, int x, int y) {
    // Every screen starts here, so this is also what ends a previous plot's
    // clipped chart viewport.
    g.SetViewPort(0, 0, kScreenWidth - 1, kScreenHeight - 1, false);
    g.ClearDevice();
    g.SetColor(kLightRed);
    g.SetTextJustify(kCenterText, kCenterText);
    g.SetTextStyle(kTriplexFont, 0, 4);
    g.OutTextXY(x, y, "Orbelia");
    g.SetTextJustify(kLeftText, kTopText);
}

}  // namespace orbelia
