// An instant and the observer's settings turned into what the computation
// takes: the time values of the date panel and the plot's inputs. The plot,
// the atlas conversion and the report all start here.
#pragma once

#include "observer/settings.hpp"
#include "platform/platform.hpp"
#include "reduction/pipeline.hpp"
#include "timeangle/calendar.hpp"

namespace orbelia {

struct PlotTime {
    TimeValues time;
    PlotInputs inputs;
};

PlotTime ComputePlotTime(const ObservationInstant& instant, const ObserverSettings& settings);

// The clock's local date and time as an instant, its hundredths dropped.
ObservationInstant InstantFromClock(const ClockReading& c);

}  // namespace orbelia
