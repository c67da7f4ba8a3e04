// The plot screen: the chart, the date panel and the nine bodies for one
// instant and place.
#pragma once

#include "observer/settings.hpp"
#include "timeangle/calendar.hpp"

namespace orbelia {
class Clock;
class Graphics;

// The palette the program shows: colour 0 dark blue (DAC register 0) and
// colour 6 light tan (register 20), set once after graphics start-up.
void SetProgramPalette(Graphics& g);

// One complete plot screen for the instant and the settings, ending with
// the computing time in seconds as the clock measured it. Returns the time
// values of its date panel.
TimeValues DrawPlot(Graphics& g, const ObservationInstant& instant, const ObserverSettings& settings, Clock& clock);

}  // namespace orbelia
