// Small helpers for the chart tests: counting framebuffer pixels and reading
// the text log.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "platform/graphics.hpp"

namespace orbelia::testing {

// Pixels of `colour` in the screen rectangle (x1, y1)-(x2, y2), inclusive.
inline int CountColour(const Graphics& g, int colour, int x1 = 0, int y1 = 0,
                       int x2 = kScreenWidth - 1, int y2 = kScreenHeight - 1) {
    int n = 0;
    for (int y = y1; y <= y2; ++y)
        for (int x = x1; x <= x2; ++x) n += g.ScreenPixel(x, y) == colour;
    return n;
}

// Pixels that are not colour 0 in the rectangle.
inline int CountInk(const Graphics& g, int x1, int y1, int x2, int y2) {
    int n = 0;
    for (int y = y1; y <= y2; ++y)
        for (int x = x1; x <= x2; ++x) n += g.ScreenPixel(x, y) != 0;
    return n;
}

inline std::optional<DrawnText> FindText(const Graphics& g, const std::string& text) {
    for (const DrawnText& t : g.TextLog())
        if (t.text == text) return t;
    return std::nullopt;
}

// The chart viewport as the plot screen leaves it after the frame.
inline bool IsChartViewPort(const ViewPort& v) {
    return v.left == 38 && v.top == 35 && v.right == 638 && v.bottom == 479 && v.clip;
}

}  // namespace orbelia::testing
