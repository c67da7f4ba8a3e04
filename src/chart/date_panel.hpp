// The date panel above the chart.
#pragma once

#include "timeangle/calendar.hpp"

namespace orbelia {

class Graphics;

// Draws the date panel (labels and values) with the justification in force.
void DrawDatePanel(Graphics& g, const ObservationInstant& instant, const TimeValues& values);

}  // namespace orbelia
