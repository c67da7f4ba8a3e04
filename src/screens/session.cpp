/*
 * Settles which instant the session works on, then computes and draws from it with the current
 * settings, keeping the resulting time values in the session. SelectionKey must be set before
 * either drawing function is called.
 */
#include "screens/session.hpp"

#include "chart/date_panel.hpp"
#include "observer/plot_time.hpp"
#include "platform/platform.hpp"
#include "screens/plot.hpp"
#include "timeangle/zone.hpp"

namespace orbelia {

ObserverSettings LoadSessionSettings(Session& session) {
    ObserverSettings defaults;
    defaults.TimeZone = ZoneFromUtcOffset(session.platform.UtcOffsetSeconds());
    return LoadSettings(session.settings_path, defaults);
}

void TakeSessionInstant(Session& session) {
    // Decided afresh on each call: under a key other than 'I', a typed instant is overwritten by
    // the clock's.
    session.instant_typed = session.SelectionKey == 'I';
    if (!session.instant_typed) session.instant = InstantFromClock(session.platform.Now());
}

void UpdateDatePanel(Session& session) {
    TakeSessionInstant(session);
    session.time = ComputePlotTime(session.instant, session.settings).time;
    DrawDatePanel(session.g, session.instant, session.time);
}

void PlotSessionInstant(Session& session) {
    TakeSessionInstant(session);
    session.time = DrawPlot(session.g, session.instant, session.settings, session.platform);
}

}  // namespace orbelia
