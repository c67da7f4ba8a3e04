// The Moon's phase pictures: discs of radius 7 (15 x 15 pixels) as lists of
// (dx, dy, colour), row by row from the top and left to right; colour 6 for
// the lit part, 8 for the outline of the dark limb. The waning pictures are
// the waxing ones mirrored about the vertical centre line.
#pragma once

#include <cstdint>
#include <span>

namespace orbelia {

struct MoonPixel {
    std::int8_t dx, dy, colour;
};

// Phase index 2, 3, 4, 6, 7 or 8; an empty list for any other index
// (1, new, and 5, full, are drawn with circle operations).
std::span<const MoonPixel> MoonPhaseImage(int phase);

}  // namespace orbelia
