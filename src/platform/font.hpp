// The compiled-in font tables (generated into font_tables.cpp by
// tools/fonts/gen_fonts.py) and their layout.
#pragma once

#include <cstdint>

namespace orbelia::font {

// A stroked glyph point in Hershey units: x to the right, y downwards,
// baseline at y = 9, capital tops at y = -12. x == kPenUp lifts the pen.
struct StrokePoint {
    std::int8_t x, y;
};
inline constexpr std::int8_t kPenUp = -128;

// left and right bearings (Hershey units), and the glyph's run of points.
struct StrokeGlyph {
    std::int8_t left, right;
    std::uint16_t first, count;
};

inline constexpr int kHersheyBaseline = 9;
inline constexpr int kHersheyCapTop = -12;

// Code page 437 order; 8 rows a glyph, bit 7 the leftmost pixel.
extern const std::uint8_t kBitmapGlyphs[256][8];

// Indexed by character code 0..255.
extern const StrokeGlyph kSmallGlyphs[256];
extern const StrokePoint kSmallPoints[];
extern const StrokeGlyph kTriplexGlyphs[256];
extern const StrokePoint kTriplexPoints[];

}  // namespace orbelia::font
