#include "reduction/constellation.hpp"

#include "timeangle/angles.hpp"

namespace orbelia {

const Constellation& ConstellationAt(double ra_hours, double dec_degrees) {
    const double ra = Norm24(ra_hours) * 3600;
    const double dec = dec_degrees * 60;
    for (const ConstellationBand& b : kConstellationBands) {
        if (b.dec_low <= dec && b.ra_low <= ra && ra < b.ra_high) return kConstellations[b.constellation];
    }
    // The last band holds the whole sky from the south pole up; only a NaN ends here.
    return kConstellations[kConstellationBands.back().constellation];
}

}  // namespace orbelia
