// What lives for the whole run: the graphics, the platform, the observer
// settings, the instant of the last computation and the shared command key.
#pragma once

#include <string>

#include "observer/settings.hpp"
#include "timeangle/calendar.hpp"

namespace orbelia {

class Graphics;
class Platform;

struct Session {
    Session(Graphics& graphics, Platform& services) : g(graphics), platform(services) {}

    Graphics& g;
    Platform& platform;
    ObserverSettings settings;
    // 'M' menu, 'I' manual input then plot, 'P' plot, 'Q' quit; the menu
    // also uses 'C', 'A' and 'R' for its three sub-screens.
    char SelectionKey = 'P';
    ObservationInstant instant;
    // Whether instant is a typed one (the last plot or date panel took it
    // from the manual input screen) rather than the clock's reading.
    bool instant_typed = false;
    TimeValues time;
    // What the user typed in the last field (at most 10 characters).
    std::string EntryText;
    std::string settings_path = kSettingsFileName;
};

// The settings file's values, or where there is none yet (or it is damaged)
// the defaults with the time zone of the computer's clock at this moment, to
// the quarter hour: a first start plots "now" for the user's own zone.
ObserverSettings LoadSessionSettings(Session& session);

// Reads the clock into the session's instant unless its SelectionKey is 'I'
// (a typed instant is kept).
void TakeSessionInstant(Session& session);
// Takes the session's instant, computes the session's time values and draws
// the date panel.
void UpdateDatePanel(Session& session);
// Takes the session's instant and draws the plot screen for it.
void PlotSessionInstant(Session& session);

}  // namespace orbelia
