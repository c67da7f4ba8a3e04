// The star field of the sky chart: 1202 stars between declination +50 and
// -50 degrees in chart co-ordinates, generated from the Bright Star Catalogue
// by tools/stars/gen_stars.py (stars.cpp is its output).
#pragma once

#include <array>
#include <cstdint>

namespace orbelia {

struct StarRecord {
    std::int16_t x;        // chart x, 0..599 (600 - 25 x RA in hours)
    std::int16_t y;        // chart y, 0..200 (100 - 2 x Dec in degrees)
    std::int16_t colour;   // brightness class: 15 brightest, 7, 8 faintest
};

inline constexpr int kStarCount = 1202;

// Ordered by x, then y; no two stars share a pixel.
extern const std::array<StarRecord, kStarCount> kStars;

}  // namespace orbelia
