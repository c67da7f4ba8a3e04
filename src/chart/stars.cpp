#include "chart/stars.hpp"

#include "chart/tables/figures.hpp"
#include "chart/tables/stars.hpp"
#include "platform/graphics.hpp"

namespace orbelia {

void DrawStarField(Graphics& g) {
    // Everything of the first two passes is dotted blue: lines set every other
    // pixel, names in the Small font.
    g.SetLineStyle(kUserBitLine, 0x5555, 1);
    g.SetTextJustify(kLeftText, kTopText);
    g.SetTextStyle(kSmallFont, 0, 4);
    g.SetColor(kBlue);

    for (const ConstellationName& name : kConstellationNames) {
        g.MoveTo(name.x, name.y);
        g.OutText(name.text);
    }

    for (const FigureLine& l : kFigureLines) g.Line(l.x1, l.y1, l.x2, l.y2);

    // The stars over the figures; the brightest get a solid light grey ring.
    g.SetColor(kLightGray);
    for (const StarRecord& s : kStars) {
        g.PutPixel(s.x, s.y, s.colour);
        if (s.colour == kWhite) g.Circle(s.x, s.y, 1);
    }
}

}  // namespace orbelia
