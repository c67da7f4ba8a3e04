// The planet signs as fixed pixel tables: offsets (dx, dy) from the centre,
// row by row from the top and left to right within a row, dx and dy in -5..5.
#pragma once

#include <cstdint>
#include <span>

namespace orbelia {

struct GlyphOffset {
    std::int8_t dx, dy;
};

struct PlanetGlyph {
    std::span<const GlyphOffset> points;
    int colour;
};

extern const PlanetGlyph kMercuryGlyph;   // horned circle over a cross, yellow
extern const PlanetGlyph kVenusGlyph;     // circle over a cross, white
extern const PlanetGlyph kMarsGlyph;      // circle with an arrow to the upper right, light red
extern const PlanetGlyph kJupiterGlyph;   // figure four, tan
extern const PlanetGlyph kSaturnGlyph;    // cross with a hook, tan
extern const PlanetGlyph kUranusGlyph;    // circle with an upward arrow on top, light green
extern const PlanetGlyph kNeptuneGlyph;   // trident, light cyan

}  // namespace orbelia
