/*
 * Computes the time values first, then fills the plot's inputs from them and the settings, so both
 * describe one instant.
 */
#include "observer/plot_time.hpp"

namespace orbelia {

PlotTime ComputePlotTime(const ObservationInstant& instant, const ObserverSettings& settings) {
    PlotTime p;
    p.time = ComputeTimeValues(instant, settings.TimeZone, settings.Longitude);
    p.inputs.T = p.time.CenturiesSince1900;
    p.inputs.LocalSiderealTime = p.time.LocalSiderealTime;
    // Zone and longitude are not copied: here they act only through the time values.
    p.inputs.Latitude = settings.Latitude;
    p.inputs.AtlasEpoch = settings.AtlasEpoch;
    return p;
}

ObservationInstant InstantFromClock(const ClockReading& c) {
    // Filled by position, so the order must follow ObservationInstant's fields.
    return ObservationInstant{c.year, c.month, c.day, c.hour, c.minute, c.second};
}

}  // namespace orbelia
