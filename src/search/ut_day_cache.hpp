// The plot's inputs at any local instant, through a cache of Universal Time
// days: a search asks for hundreds of instants of the same one or two UT
// days, and a day's time argument and sidereal time are linear in its hours.
#pragma once

#include <cstdint>

#include "reduction/ecliptic.hpp"
#include "reduction/pipeline.hpp"

namespace orbelia {

// Instants as local seconds: seconds from 0h local time of day number 0, the
// scale of LocalSeconds (timeangle/calendar.hpp), fractions kept. The last
// two UT days asked for are kept (a local day spans two of them).
class UtDayCache {
public:
    UtDayCache(double time_zone, double longitude) : time_zone_(time_zone), longitude_(longitude) {}
    PlotInputs At(double local_seconds, double latitude, int atlas_epoch);
    double CenturiesAt(double local_seconds) { return At(local_seconds, 0, 2000).T; }

private:
    struct Slot {
        std::int64_t ut_day = INT64_MIN;
        UtDay day;
    };
    double time_zone_;  // hours, to the quarter hour
    double longitude_;
    Slot slot_[2];
    int next_ = 0;
};

}  // namespace orbelia
