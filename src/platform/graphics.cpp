/*
 * Draws lines, shapes, fills and text into an in-memory array of colour indices. Drawing calls
 * take viewport-relative co-ordinates, add the viewport's origin in 64-bit arithmetic and work in
 * screen co-ordinates from there, clipping to ClipBounds before a pixel is written. Colour, fill,
 * font, justification and position are state kept between calls, so they must be set before the
 * drawing that relies on them. Pixels hold indices, not colours: ColourRgb looks an index up
 * through the attribute table and the DAC, so a palette change also recolours what is already
 * drawn. Tap areas and the text log are side lists that leave the pixels alone.
 */
#include "platform/graphics.hpp"

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstdlib>
#include <limits>

#include "platform/font.hpp"

namespace orbelia {

namespace {

// How the sixteen colour indices reach the DAC on VGA: the attribute
// controller's default palette.
constexpr std::array<int, 16> kAttributeRegister = {0, 1, 2, 3, 4, 5, 20, 7,
                                                   56, 57, 58, 59, 60, 61, 62, 63};

// The 8 x 8 diagonal cross-hatch, one byte a row, bit 7 the leftmost pixel,
// aligned to screen co-ordinates.
constexpr std::array<std::uint8_t, 8> kCrossHatch = {0x81, 0x42, 0x24, 0x18,
                                                     0x18, 0x24, 0x42, 0x81};

// Stroked-font metrics, as a multiple of the text size: horizontal and
// vertical pixels a Hershey unit. The Small font is condensed horizontally so
// that table values fit their 57-pixel columns at size 4.
struct StrokeMetrics {
    const font::StrokeGlyph* glyphs;
    const font::StrokePoint* points;
    double x_scale_per_size;
    double y_scale_per_size;
    bool keep_gap;   // one blank column between neighbouring glyphs
};

// Every font but Small gets the Triplex metrics, the bitmap font included, so callers check
// IsStroked first. At size 4 a Hershey unit is 0.30 pixels across and a third of a pixel down in
// Small, and 0.75 both ways in Triplex.
const StrokeMetrics& Metrics(int font) {
    static const StrokeMetrics small{font::kSmallGlyphs, font::kSmallPoints,
                                     0.30 / 4.0, 1.0 / 12.0, true};
    static const StrokeMetrics triplex{font::kTriplexGlyphs, font::kTriplexPoints,
                                       0.75 / 4.0, 0.75 / 4.0, false};
    return font == kSmallFont ? small : triplex;
}

// Hershey units from the baseline to the text's top line, and below it to
// the bottom of the descenders.
constexpr int kTopLineUnits = 24;
constexpr int kDescentUnits = 7;

// Half away from zero, like std::lround, for the small values of glyph
// geometry.
int Round(double v) { return v >= 0 ? static_cast<int>(v + 0.5) : -static_cast<int>(0.5 - v); }

// One glyph laid out at a given scale: where its points go relative to the
// pen, and how far the pen then moves.
struct GlyphLayout {
    // Pixels added to each point's x so that the ink starts no further left than column 1 of the
    // glyph's cell; 0 for fonts without keep_gap.
    int shift = 0;
    int advance = 0;
};

// TextWidth and DrawText both take their advances from here, which keeps the measured width equal
// to the distance the pen really moves.
GlyphLayout LayOut(const StrokeMetrics& m, unsigned char c, double sx) {
    const font::StrokeGlyph& g = m.glyphs[c];
    GlyphLayout out;
    out.advance = Round((g.right - g.left) * sx);
    if (!m.keep_gap) return out;
    // The limits start crossed over and stay so if the glyph has no drawable point; that is how a
    // blank is recognised below.
    int min_ink = std::numeric_limits<int>::max();
    int max_ink = std::numeric_limits<int>::min();
    for (int i = 0; i < g.count; ++i) {
        const font::StrokePoint& p = m.points[g.first + i];
        // The marker value -128 is not a position and would drag min_ink far to the left.
        if (p.x == font::kPenUp) continue;
        const int px = Round((p.x - g.left) * sx);
        min_ink = std::min(min_ink, px);
        max_ink = std::max(max_ink, px);
    }
    if (min_ink > max_ink) {
        // A blank: its width plus the gap every inked glyph keeps.
        out.advance += 1;
        return out;
    }
    // Column 0 of the cell stays blank and the advance ends just past the last inked column. At
    // scale 0.3, a glyph with bearings -8 and 8 and ink over the same range covers columns 0 to 5
    // with advance 5; the shift becomes 1, the ink moves to 1 to 6, and the advance grows to 7.
    out.shift = std::max(0, 1 - min_ink);
    out.advance = std::max(out.advance, max_ink + out.shift + 1);
    return out;
}

bool IsStroked(int font) { return font == kSmallFont || font == kTriplexFont; }

// Clamp a co-ordinate far outside the screen so that arithmetic on it cannot
// overflow; anything beyond a few screens away is off screen anyway.
constexpr int kFar = 1 << 20;
std::int64_t Clamp(std::int64_t v) { return std::clamp<std::int64_t>(v, -kFar, kFar); }

// Radii are limited in the same spirit, far beyond the screen's diagonal.
constexpr int kFarRadius = 1 << 16;

}  // namespace

Graphics::Graphics() {
    // The EGA-compatible default DAC: register bits 0..2 are blue, green and
    // red at two thirds, bits 3..5 the same at one third.
    for (int reg = 0; reg < 64; ++reg) {
        // The two bits add up to one of 0, 21, 42 or 63. Register 20 has bits 2 and 4 set, so red
        // is 42, green 21 and blue 0; colour index 6 is shown through it. Registers from 64 up
        // keep the zero levels of dac_'s initialiser.
        const auto level = [reg](int high_bit, int low_bit) {
            return static_cast<std::uint8_t>(((reg >> high_bit) & 1) * 42 +
                                             ((reg >> low_bit) & 1) * 21);
        };
        dac_[reg] = DacLevel{level(2, 5), level(1, 4), level(0, 3)};
    }
}

// --- state ---

void Graphics::SetColor(int colour) { colour_ = colour & 15; }
int Graphics::GetColor() const { return colour_; }

void Graphics::SetLineStyle(int style, unsigned pattern, int thickness) {
    line_style_ = style;
    // Only kUserBitLine takes the caller's pattern, cut to 16 bits. Any other style draws solid
    // whatever pattern is passed, because Line looks at this mask and not at the style number.
    line_pattern_ = style == kUserBitLine ? (pattern & 0xFFFF) : 0xFFFF;
    line_thickness_ = thickness;
}

void Graphics::SetFillStyle(int pattern, int colour) {
    // The number is stored unchecked: PatternColour treats anything other than the empty and
    // cross-hatch patterns as solid.
    fill_pattern_ = pattern;
    fill_colour_ = colour & 15;
}

void Graphics::SetTextStyle(int font, int direction, int size) {
    // An unknown font number falls back to the bitmap font, so font_ always holds one of the three
    // that the text code can draw.
    font_ = (font == kSmallFont || font == kTriplexFont) ? font : kBitmapFont;
    direction_ = direction;
    text_size_ = std::clamp(size, 1, 10);
}

void Graphics::SetTextJustify(int horizontal, int vertical) {
    // The two numbers read differently in DrawText: horizontally 0, 1, 2 are left, centre, right;
    // vertically they are bottom, centre, top.
    horizontal_ = std::clamp(horizontal, 0, 2);
    vertical_ = std::clamp(vertical, 0, 2);
}

void Graphics::SetViewPort(int x1, int y1, int x2, int y2, bool clip) {
    // The corners may come in either order and are pulled onto the screen, so left <= right, top
    // <= bottom, and all four lie inside the framebuffer. The drawing code indexes pixels_ on the
    // strength of this alone. A viewport from x = 700 to 800 shrinks to the single column 639.
    view_.left = std::clamp(std::min(x1, x2), 0, kScreenWidth - 1);
    view_.top = std::clamp(std::min(y1, y2), 0, kScreenHeight - 1);
    view_.right = std::clamp(std::max(x1, x2), 0, kScreenWidth - 1);
    view_.bottom = std::clamp(std::max(y1, y2), 0, kScreenHeight - 1);
    view_.clip = clip;
    // The position is relative to the viewport, so an old one would point somewhere else in the
    // new one; it returns to the origin.
    cur_x_ = 0;
    cur_y_ = 0;
}

const ViewPort& Graphics::GetViewPort() const { return view_; }

void Graphics::MoveTo(int x, int y) {
    cur_x_ = x;
    cur_y_ = y;
}

int Graphics::GetX() const { return cur_x_; }
int Graphics::GetY() const { return cur_y_; }
int Graphics::GetFont() const { return font_; }
int Graphics::GetTextSize() const { return text_size_; }
int Graphics::GetHorizontalJustify() const { return horizontal_; }
int Graphics::GetVerticalJustify() const { return vertical_; }
int Graphics::GetFillPattern() const { return fill_pattern_; }
int Graphics::GetFillColour() const { return fill_colour_; }
int Graphics::GetLineStyle() const { return line_style_; }

// --- pixel access ---

Graphics::Bounds Graphics::ClipBounds() const {
    // Without clipping the viewport only moves the origin, and drawing may spill over its edges as
    // far as the screen's.
    if (view_.clip) return Bounds{view_.left, view_.top, view_.right, view_.bottom};
    return Bounds{0, 0, kScreenWidth - 1, kScreenHeight - 1};
}

void Graphics::Plot(std::int64_t sx, std::int64_t sy, int colour) {
    const Bounds b = ClipBounds();
    // The test must come before the casts below: a negative co-ordinate turned into size_t would
    // be a huge index.
    if (sx < b.left || sx > b.right || sy < b.top || sy > b.bottom) return;
    pixels_[static_cast<std::size_t>(sy) * kScreenWidth + static_cast<std::size_t>(sx)] =
        static_cast<std::uint8_t>(colour & 15);
}

int Graphics::PatternColour(int sx, int sy) const {
    switch (fill_pattern_) {
    case kEmptyFill:
        return kBlack;
    case kCrossHatchFill:
        // Screen co-ordinates choose the pattern bit, so neighbouring fills join without a seam.
        // At row 9 the byte is 0x42: x = 1 tests bit 6 and gets the fill colour, x = 0 tests bit 7
        // and gets black. The gaps are painted black, not left as they were.
        return (kCrossHatch[static_cast<std::size_t>(sy & 7)] >> (7 - (sx & 7))) & 1
                   ? fill_colour_
                   : kBlack;
    default:
        return fill_colour_;
    }
}

void Graphics::FillSpan(std::int64_t sx1, std::int64_t sx2, std::int64_t sy) {
    const Bounds b = ClipBounds();
    if (sy < b.top || sy > b.bottom) return;
    // The ends may come in either order. A span wholly to one side of the bounds leaves from > to,
    // and the loop does not run.
    if (sx1 > sx2) std::swap(sx1, sx2);
    const int from = static_cast<int>(std::max<std::int64_t>(sx1, b.left));
    const int to = static_cast<int>(std::min<std::int64_t>(sx2, b.right));
    std::uint8_t* row = &pixels_[static_cast<std::size_t>(sy) * kScreenWidth];
    const int y = static_cast<int>(sy);
    for (int x = from; x <= to; ++x) row[x] = static_cast<std::uint8_t>(PatternColour(x, y));
}

// --- drawing ---

void Graphics::ClearDevice() {
    pixels_.fill(0);
    // Tap areas describe what was on the erased screen, so they go with it. The text log, the
    // palette, the viewport and the drawing styles stay.
    tap_areas_.clear();
    cur_x_ = 0;
    cur_y_ = 0;
}

void Graphics::PutPixel(int x, int y, int colour) {
    Plot(static_cast<std::int64_t>(x) + view_.left, static_cast<std::int64_t>(y) + view_.top, colour);
}

int Graphics::GetPixel(int x, int y) const {
    const std::int64_t sx = static_cast<std::int64_t>(x) + view_.left;
    const std::int64_t sy = static_cast<std::int64_t>(y) + view_.top;
    // Reading ignores the viewport's clipping: any pixel on the screen can be read, and one off it
    // reads as 0.
    if (sx < 0 || sx >= kScreenWidth || sy < 0 || sy >= kScreenHeight) return 0;
    return pixels_[static_cast<std::size_t>(sy) * kScreenWidth + static_cast<std::size_t>(sx)];
}

void Graphics::DrawLine(std::int64_t x1, std::int64_t y1, std::int64_t x2, std::int64_t y2, int colour, unsigned pattern) {
    // Bresenham in screen co-ordinates, both end points included; the
    // pattern's bit i decides the i-th pixel from the start.
    x1 = Clamp(x1);
    y1 = Clamp(y1);
    x2 = Clamp(x2);
    y2 = Clamp(y2);
    const std::int64_t dx = std::abs(x2 - x1);
    const std::int64_t dy = -std::abs(y2 - y1);
    const std::int64_t step_x = x1 < x2 ? 1 : -1;
    const std::int64_t step_y = y1 < y2 ? 1 : -1;
    const Bounds b = ClipBounds();
    // A line entirely on one side of the clip rectangle draws nothing.
    if ((x1 < b.left && x2 < b.left) || (x1 > b.right && x2 > b.right) ||
        (y1 < b.top && y2 < b.top) || (y1 > b.bottom && y2 > b.bottom))
        return;
    // When both ends are within the bounds every pixel between them is too, and the loop can skip
    // its test for each one.
    const bool inside = std::min(x1, x2) >= b.left && std::max(x1, x2) <= b.right &&
                        std::min(y1, y2) >= b.top && std::max(y1, y2) <= b.bottom;
    const auto value = static_cast<std::uint8_t>(colour & 15);
    // Step along the major axis; the minor axis steps when the error term
    // says so (branch-free, since that choice is unpredictable).
    const std::int64_t adx = dx, ady = -dy;
    const bool x_major = adx >= ady;
    const std::int64_t major = x_major ? adx : ady;
    const std::int64_t minor = x_major ? ady : adx;
    const std::int64_t major_x = x_major ? step_x : 0, major_y = x_major ? 0 : step_y;
    const std::int64_t minor_x = x_major ? 0 : step_x, minor_y = x_major ? step_y : 0;
    // The sign of d tells whether the line has drifted past the midpoint to the next minor row.
    // From (0, 0) to (4, 2), major is 4, minor 2 and d starts at 0; it then goes 4, 0, 4, 0, and
    // the pixels are (0, 0), (1, 0), (2, 1), (3, 1), (4, 2).
    std::int64_t d = 2 * minor - major;
    for (std::int64_t n = 0; n <= major; ++n) {
        // n counts clipped pixels as well, so cutting a line at the edge does not shift its
        // dashes. The pattern repeats every 16 steps.
        if ((pattern >> (n & 15)) & 1) {
            if (inside || (x1 >= b.left && x1 <= b.right && y1 >= b.top && y1 <= b.bottom))
                pixels_[static_cast<std::size_t>(y1) * kScreenWidth + static_cast<std::size_t>(x1)] = value;
        }
        const std::int64_t take = -static_cast<std::int64_t>(d > 0);   // all ones when the minor axis steps
        x1 += major_x + (minor_x & take);
        y1 += major_y + (minor_y & take);
        d += 2 * minor - ((2 * major) & take);
    }
}

void Graphics::Line(int x1, int y1, int x2, int y2) {
    const std::int64_t ox = view_.left, oy = view_.top;
    DrawLine(x1 + ox, y1 + oy, x2 + ox, y2 + oy, colour_, line_pattern_);
}

void Graphics::Rectangle(int x1, int y1, int x2, int y2) {
    // Each side starts at the corner where the previous one ended, and a line pattern starts
    // afresh there.
    Line(x1, y1, x2, y1);
    Line(x2, y1, x2, y2);
    Line(x2, y2, x1, y2);
    Line(x1, y2, x1, y1);
}

// The first-octant-to-first-quadrant outline of a circle or ellipse: for each
// point (dx, dy) >= 0 of the quadrant, the four mirror images belong to the
// outline.
std::vector<std::pair<int, int>> Graphics::QuadrantPoints(int rx, int ry) {
    std::vector<std::pair<int, int>> pts;
    if (rx <= 0 || ry <= 0) {
        // Degenerate: a straight line (or a point).
        for (int i = 0; i <= std::max(rx, 0); ++i) pts.emplace_back(i, 0);
        for (int i = 0; i <= std::max(ry, 0); ++i) pts.emplace_back(0, i);
        return pts;
    }
    // The circle loop below would give only (0, 1) and (1, 0) for this radius, leaving out the
    // diagonal pixels.
    if (rx == 1 && ry == 1) {
        // Radius 1: the eight pixels around the centre.
        return {{1, 0}, {1, 1}, {0, 1}};
    }
    if (rx == ry) {
        // The pixel nearest the true circle along each column of the upper
        // octant, mirrored into the other.
        const std::int64_t r2 = static_cast<std::int64_t>(rx) * rx;
        // Radius 5 gives y = 5, 5, 5, 4 for x = 0 to 3; at x = 4 y is 3, below x, and the octant
        // is done. This exit comes before x can pass the radius and make the square root's
        // argument negative.
        for (int x = 0;; ++x) {
            const int y = static_cast<int>(std::lround(std::sqrt(static_cast<double>(r2 - static_cast<std::int64_t>(x) * x))));
            if (y < x) break;
            pts.emplace_back(x, y);
            pts.emplace_back(y, x);
        }
        return pts;
    }
    // Midpoint ellipse.
    const std::int64_t a2 = static_cast<std::int64_t>(rx) * rx;
    const std::int64_t b2 = static_cast<std::int64_t>(ry) * ry;
    std::int64_t x = 0, y = ry;
    // px and py hold 2 * b2 * x and 2 * a2 * y throughout, updated by addition. While px < py the
    // curve is flatter than 45 degrees, so x moves at every step and y only when d1 says the
    // midpoint is not inside.
    std::int64_t px = 0, py = 2 * a2 * y;
    double d1 = static_cast<double>(b2) - static_cast<double>(a2 * ry) + 0.25 * static_cast<double>(a2);
    while (px < py) {
        pts.emplace_back(static_cast<int>(x), static_cast<int>(y));
        ++x;
        px += 2 * b2;
        if (d1 < 0) {
            d1 += static_cast<double>(b2 + px);
        } else {
            --y;
            py -= 2 * a2;
            d1 += static_cast<double>(b2 + px - py);
        }
    }
    // The steep part starts from the point the first loop reached, and now y moves at every step.
    // With rx = 4 and ry = 2, the first loop gives (0, 2), (1, 2), (2, 2), (3, 1), and this one
    // adds (4, 0).
    double d2 = static_cast<double>(b2) * (static_cast<double>(x) + 0.5) * (static_cast<double>(x) + 0.5) +
                static_cast<double>(a2) * static_cast<double>((y - 1) * (y - 1)) -
                static_cast<double>(a2 * b2);
    while (y >= 0) {
        pts.emplace_back(static_cast<int>(x), static_cast<int>(y));
        --y;
        py -= 2 * a2;
        if (d2 > 0) {
            d2 += static_cast<double>(a2 - py);
        } else {
            ++x;
            px += 2 * b2;
            d2 += static_cast<double>(a2 - py + px);
        }
    }
    return pts;
}

void Graphics::Outline(int x, int y, int rx, int ry, int colour) {
    const std::int64_t cx = Clamp(static_cast<std::int64_t>(x) + view_.left);
    const std::int64_t cy = Clamp(static_cast<std::int64_t>(y) + view_.top);
    // Points on an axis are their own mirror image and get plotted twice, storing the same colour
    // again.
    for (const auto& [dx, dy] : QuadrantPoints(rx, ry)) {
        Plot(cx + dx, cy + dy, colour);
        Plot(cx - dx, cy + dy, colour);
        Plot(cx + dx, cy - dy, colour);
        Plot(cx - dx, cy - dy, colour);
    }
}

void Graphics::Circle(int x, int y, int radius) {
    // A negative radius draws nothing, and a radius of 0 is a single pixel.
    if (radius < 0) return;
    radius = std::min(radius, kFarRadius);
    if (radius == 0) {
        PutPixel(x, y, colour_);
        return;
    }
    Outline(x, y, radius, radius, colour_);
}

void Graphics::FillEllipse(int x, int y, int rx, int ry) {
    // Negative radii count by their size. INT_MIN is handled apart because std::abs cannot
    // represent its positive value.
    rx = rx == INT_MIN ? kFarRadius : std::min(std::abs(rx), kFarRadius);
    ry = ry == INT_MIN ? kFarRadius : std::min(std::abs(ry), kFarRadius);
    const std::int64_t cx = Clamp(static_cast<std::int64_t>(x) + view_.left);
    const std::int64_t cy = Clamp(static_cast<std::int64_t>(y) + view_.top);
    const auto pts = QuadrantPoints(rx, ry);
    // The widest outline point of each row bounds that row's interior.
    std::vector<int> half(static_cast<std::size_t>(ry) + 1, -1);
    // A row can hold several outline points, and only the outermost counts. For rx = 4 and ry = 2
    // the half widths are 4, 3 and 2 for rows 0, 1 and 2. A row left at -1 is skipped.
    for (const auto& [dx, dy] : pts)
        if (dy >= 0 && dy <= ry) half[static_cast<std::size_t>(dy)] = std::max(half[static_cast<std::size_t>(dy)], dx);
    for (int dy = 0; dy <= ry; ++dy) {
        const int w = half[static_cast<std::size_t>(dy)];
        if (w < 0) continue;
        FillSpan(cx - w, cx + w, cy + dy);
        if (dy != 0) FillSpan(cx - w, cx + w, cy - dy);
    }
    // The outline goes on last, since the spans have just covered the same edge pixels with the
    // fill style.
    Outline(x, y, rx, ry, colour_);
}

void Graphics::Bar(int x1, int y1, int x2, int y2) {
    std::int64_t sx1 = Clamp(static_cast<std::int64_t>(x1) + view_.left);
    std::int64_t sx2 = Clamp(static_cast<std::int64_t>(x2) + view_.left);
    std::int64_t sy1 = Clamp(static_cast<std::int64_t>(y1) + view_.top);
    std::int64_t sy2 = Clamp(static_cast<std::int64_t>(y2) + view_.top);
    if (sy1 > sy2) std::swap(sy1, sy2);
    const Bounds b = ClipBounds();
    // Rows are cut to the bounds before the loop, so a bar reaching far off the screen costs only
    // its visible rows. FillSpan does the same for the columns.
    sy1 = std::max<std::int64_t>(sy1, b.top);
    sy2 = std::min<std::int64_t>(sy2, b.bottom);
    for (std::int64_t sy = sy1; sy <= sy2; ++sy) FillSpan(sx1, sx2, sy);
}

void Graphics::FloodFill(int x, int y, int border) {
    // Scan-line fill of the 4-connected region that is not of the border
    // colour. Visited pixels are tracked apart from their colours, because a
    // pattern may paint pixels in the border colour itself.
    const Bounds b = ClipBounds();
    const std::int64_t sx = static_cast<std::int64_t>(x) + view_.left;
    const std::int64_t sy = static_cast<std::int64_t>(y) + view_.top;
    if (sx < b.left || sx > b.right || sy < b.top || sy > b.bottom) return;
    // Stored pixels are 0..15, so the border must be cut to the same range before it is compared.
    border &= 15;
    const auto at = [this](int px, int py) {
        return pixels_[static_cast<std::size_t>(py) * kScreenWidth + static_cast<std::size_t>(px)];
    };
    if (at(static_cast<int>(sx), static_cast<int>(sy)) == border) return;

    // One bit a screen pixel.
    std::vector<std::uint64_t> seen(static_cast<std::size_t>(kScreenWidth) * kScreenHeight / 64, 0);
    const auto open = [&](int px, int py) {
        const std::size_t i = static_cast<std::size_t>(py) * kScreenWidth + static_cast<std::size_t>(px);
        return !((seen[i >> 6] >> (i & 63)) & 1) && pixels_[i] != border;
    };
    std::vector<std::pair<int, int>> stack;
    stack.emplace_back(static_cast<int>(sx), static_cast<int>(sy));
    while (!stack.empty()) {
        auto [px, py] = stack.back();
        stack.pop_back();
        // Different runs can push seeds into the same stretch, so a seed may be filled already by
        // the time it is popped.
        if (!open(px, py)) continue;
        int left = px, right = px;
        while (left > b.left && open(left - 1, py)) --left;
        while (right < b.right && open(right + 1, py)) ++right;
        // First decide which neighbours are open (before painting this run
        // changes any colours), then paint.
        for (int ny : {py - 1, py + 1}) {
            if (ny < b.top || ny > b.bottom) continue;
            bool in_run = false;
            for (int nx = left; nx <= right; ++nx) {
                if (open(nx, ny)) {
                    // One seed is enough for each open stretch, because popping it widens it
                    // again. Beside a run from 10 to 20 with a border pixel at 14 in the next row,
                    // the seeds are 10 and 15.
                    if (!in_run) stack.emplace_back(nx, ny);
                    in_run = true;
                } else {
                    in_run = false;
                }
            }
        }
        for (int nx = left; nx <= right; ++nx) {
            const std::size_t i = static_cast<std::size_t>(py) * kScreenWidth + static_cast<std::size_t>(nx);
            // Without this mark a filled pixel that is not of the border colour would still count
            // as open, and neighbouring runs would push each other for ever.
            seen[i >> 6] |= std::uint64_t{1} << (i & 63);
            pixels_[static_cast<std::size_t>(py) * kScreenWidth + static_cast<std::size_t>(nx)] =
                static_cast<std::uint8_t>(PatternColour(nx, py));
        }
    }
}

// --- text ---

int Graphics::TextWidth(std::string_view text) const {
    if (!IsStroked(font_)) return static_cast<int>(text.size()) * 8 * text_size_;
    const StrokeMetrics& m = Metrics(font_);
    const double sx = m.x_scale_per_size * text_size_;
    int w = 0;
    // Each advance is rounded to whole pixels before it is added, as DrawText does; scaling the
    // sum instead could give another width.
    for (unsigned char c : text) w += LayOut(m, c, sx).advance;
    return w;
}

int Graphics::TextHeight(std::string_view /*text*/) const {
    if (!IsStroked(font_)) return 8 * text_size_;
    const double sy = Metrics(font_).y_scale_per_size * text_size_;
    // The height is the same for any text. Triplex at size 4 gives 18 above the baseline and 5
    // below, 23 in all.
    return Round(kTopLineUnits * sy) + Round(kDescentUnits * sy);
}

void Graphics::DrawText(std::int64_t x, std::int64_t y, std::string_view text) {
    // (x, y) is the reference point in screen co-ordinates.
    x = Clamp(x);
    y = Clamp(y);
    const int width = TextWidth(text);
    std::int64_t left = x;
    // The whole text is measured first, so that centred and right-justified text can still be
    // drawn from left to right.
    if (horizontal_ == kCenterText) left = x - width / 2;
    else if (horizontal_ == 2) left = x - width;

    if (!IsStroked(font_)) {
        const int cell = 8 * text_size_;
        std::int64_t top = y;
        // Bottom justification puts the cell's last row on y itself: with an 8-pixel cell, top is
        // y - 7.
        if (vertical_ == kCenterText) top = y - cell / 2;
        else if (vertical_ == 0) top = y - cell + 1;
        const Bounds b = ClipBounds();
        if (top > b.bottom || top + cell <= b.top) return;
        std::int64_t pen = left;
        for (unsigned char c : text) {
            if (pen > b.right) break;
            // A character left of the bounds is not drawn, but the pen still moves past it so that
            // later ones keep their places.
            if (pen + cell > b.left) {
                const std::uint8_t* rows = font::kBitmapGlyphs[c];
                for (int r = 0; r < 8; ++r) {
                    if (!rows[r]) continue;
                    for (int col = 0; col < 8; ++col) {
                        if (!((rows[r] << col) & 0x80)) continue;
                        // Each set bit of the glyph becomes a square of text_size_ by text_size_
                        // pixels.
                        for (int yy = 0; yy < text_size_; ++yy)
                            for (int xx = 0; xx < text_size_; ++xx)
                                Plot(pen + col * text_size_ + xx, top + r * text_size_ + yy, colour_);
                    }
                }
            }
            pen += cell;
        }
        return;
    }

    const StrokeMetrics& m = Metrics(font_);
    const double sx = m.x_scale_per_size * text_size_;
    const double sy = m.y_scale_per_size * text_size_;
    // base is the screen row of the baseline. In Triplex at size 4, top justification puts it 18
    // rows below y, centring puts it 8 below, half the height of a capital, and bottom
    // justification puts it 5 above y to leave room for descenders.
    std::int64_t base = y;
    if (vertical_ == kTopText) base = y + Round(kTopLineUnits * sy);
    else if (vertical_ == kCenterText)
        base = y + Round((font::kHersheyBaseline - font::kHersheyCapTop) * sy / 2.0);
    else base = y - Round(kDescentUnits * sy);

    std::int64_t pen = left;
    for (unsigned char c : text) {
        const font::StrokeGlyph& g = m.glyphs[c];
        const GlyphLayout lay = LayOut(m, c, sx);
        // The pen starts lifted for each glyph, so no stroke joins a letter to the one before.
        bool down = false;
        std::int64_t px = 0, py = 0;
        for (int i = 0; i < g.count; ++i) {
            const font::StrokePoint& p = m.points[g.first + i];
            if (p.x == font::kPenUp) {
                down = false;
                continue;
            }
            // The rounding matches LayOut's, so the ink falls in the columns that its shift and
            // advance were worked out for.
            const std::int64_t nx = pen + lay.shift + Round((p.x - g.left) * sx);
            const std::int64_t ny = base + Round((p.y - font::kHersheyBaseline) * sy);
            // The full mask keeps letters solid even while a user line pattern is set.
            if (down) DrawLine(px, py, nx, ny, colour_, 0xFFFF);
            else if (i + 1 >= g.count || m.points[g.first + i + 1].x == font::kPenUp)
                Plot(nx, ny, colour_);   // a lone point
            px = nx;
            py = ny;
            down = true;
        }
        pen += lay.advance;
    }
}

void Graphics::LogText(std::int64_t sx, std::int64_t sy, std::string_view text) {
    // With logging off nothing is stored. With it on, a text is recorded even if clipping keeps
    // all of it off the screen.
    if (!log_texts_) return;
    DrawnText t;
    t.text = std::string(text);
    t.x = static_cast<int>(Clamp(sx));
    t.y = static_cast<int>(Clamp(sy));
    t.font = font_;
    t.size = text_size_;
    t.colour = colour_;
    t.horizontal = horizontal_;
    t.vertical = vertical_;
    text_log_.push_back(std::move(t));
}

void Graphics::OutTextXY(int x, int y, std::string_view text) {
    const std::int64_t sx = static_cast<std::int64_t>(x) + view_.left;
    const std::int64_t sy = static_cast<std::int64_t>(y) + view_.top;
    LogText(sx, sy, text);
    DrawText(sx, sy, text);
}

void Graphics::OutText(std::string_view text) {
    const std::int64_t sx = static_cast<std::int64_t>(cur_x_) + view_.left;
    const std::int64_t sy = static_cast<std::int64_t>(cur_y_) + view_.top;
    LogText(sx, sy, text);
    DrawText(sx, sy, text);
    // Only left-justified text moves the position, and only along x, so successive calls continue
    // on one line. The clamp keeps the sum within an int.
    if (horizontal_ == kLeftText) cur_x_ = static_cast<int>(Clamp(static_cast<std::int64_t>(cur_x_) + TextWidth(text)));
}

// --- palette ---

void Graphics::SetRGBPalette(int reg, int red, int green, int blue) {
    // reg is a DAC register, not a colour index: colour 8, for one, is shown through register 56.
    // A register out of range is ignored, while levels out of range are held to 0..63.
    if (reg < 0 || reg >= static_cast<int>(dac_.size())) return;
    const auto level = [](int v) { return static_cast<std::uint8_t>(std::clamp(v, 0, 63)); };
    dac_[static_cast<std::size_t>(reg)] = DacLevel{level(red), level(green), level(blue)};
}

Rgb Graphics::ColourRgb(int index) const {
    const DacLevel& d = dac_[static_cast<std::size_t>(kAttributeRegister[static_cast<std::size_t>(index & 15)])];
    // Scales 0..63 to 0..255, rounded to nearest: 21 gives 85, 42 gives 170 and 63 gives 255.
    const auto eight = [](int l) { return static_cast<std::uint8_t>((l * 255 + 31) / 63); };
    return Rgb{eight(d.red), eight(d.green), eight(d.blue)};
}

// --- framebuffer ---

std::uint8_t Graphics::ScreenPixel(int x, int y) const {
    if (x < 0 || x >= kScreenWidth || y < 0 || y >= kScreenHeight) return 0;
    return pixels_[static_cast<std::size_t>(y) * kScreenWidth + static_cast<std::size_t>(x)];
}

const std::array<std::uint8_t, kScreenWidth * kScreenHeight>& Graphics::Pixels() const {
    return pixels_;
}

// --- text log ---

void Graphics::SetTextLogging(bool on) { log_texts_ = on; }
void Graphics::AddTapArea(int left, int top, int right, int bottom, int key) {
    tap_areas_.push_back(TapArea{left, top, right, bottom, key});
}

void Graphics::RemoveTapAreas(int key) {
    // All areas with this key go, and the others keep their order, which TapKeyAt depends on.
    std::erase_if(tap_areas_, [key](const TapArea& a) { return a.key == key; });
}

const std::vector<TapArea>& Graphics::TapAreas() const { return tap_areas_; }

int Graphics::TapKey(int x, int y) const { return TapKeyAt(tap_areas_, x, y); }

int TapKeyAt(const std::vector<TapArea>& areas, int x, int y) {
    // The search runs backwards, so where areas overlap the newest one wins.
    for (auto a = areas.rbegin(); a != areas.rend(); ++a) {
        if (x >= a->left && x <= a->right && y >= a->top && y <= a->bottom) return a->key;
    }
    return -1;
}

const std::vector<DrawnText>& Graphics::TextLog() const { return text_log_; }
void Graphics::ClearTextLog() { text_log_.clear(); }

std::string GraphErrorMsg(int code) {
    switch (code) {
    case kGraphOk: return "No error";
    case kGraphNotDetected: return "Graphics hardware not detected";
    case kGraphInitFailed: return "Graphics could not be started";
    case kGraphInvalidFont: return "Invalid font file";
    // A code without its own text still shows its number: -7 gives "Graphics error (-7)".
    default: return "Graphics error (" + std::to_string(code) + ")";
    }
}

}  // namespace orbelia
