// The constellation a place lies in, by the IAU boundaries of B1875.0
// (constellation_table.cpp, made by tools/constellations/gen_constellations.py).
#pragma once

#include <array>
#include <cstdint>

namespace orbelia {

struct Constellation {
    const char* abbreviation;  // "Psc"
    const char* name;          // "Pisces"
};

// A band of right ascension above a declination.
struct ConstellationBand {
    std::int32_t ra_low;   // seconds of time, 0..86400
    std::int32_t ra_high;
    std::int32_t dec_low;  // minutes of arc
    std::int32_t constellation;  // index into kConstellations
};

extern const std::array<Constellation, 88> kConstellations;
extern const std::array<ConstellationBand, 357> kConstellationBands;

// The boundaries' epoch: places are precessed to the equinox of this year
// (as to an atlas epoch) before they are looked up.
inline constexpr int kConstellationEpoch = 1875;

// ra in hours, dec in degrees, both referred to the equinox of B1875.0.
const Constellation& ConstellationAt(double ra_hours, double dec_degrees);

}  // namespace orbelia
