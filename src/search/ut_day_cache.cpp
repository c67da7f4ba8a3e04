#include "search/ut_day_cache.hpp"

#include <cmath>

#include "timeangle/calendar.hpp"

namespace orbelia {

PlotInputs UtDayCache::At(double local_seconds, double latitude, int atlas_epoch) {
    // As the plot carries an instant: the local date with the zone added,
    // one day either way only when that leaves 0..24 hours (its sidereal time
    // steps by a tenth of a millisecond at 0h UT, so the side matters).
    auto day = static_cast<std::int64_t>(std::floor(local_seconds / 86400));
    double ut = (local_seconds - static_cast<double>(day) * 86400) / 3600 + time_zone_;
    if (ut > 24) {
        ut -= 24;
        ++day;
    } else if (ut < 0) {
        ut += 24;
        --day;
    }
    Slot* s = nullptr;
    for (Slot& k : slot_)
        if (k.ut_day == day) s = &k;
    if (s == nullptr) {
        s = &slot_[next_];
        next_ ^= 1;
        int y = 0, m = 0, d = 0;
        CivilFromDayNumber(day, y, m, d);
        *s = Slot{day, MakeUtDay(y, m, d, longitude_)};
    }
    return InputsAt(s->day, ut, latitude, atlas_epoch);
}

}  // namespace orbelia
