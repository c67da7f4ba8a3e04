#include "screens/session.hpp"

#include "chart/date_panel.hpp"
#include "platform/platform.hpp"

namespace orbelia {

void UpdateDatePanel(Session& session) {
    // A typed instant ('I') is kept; otherwise the computer's clock gives it,
    // its hundredths dropped.
    if (session.SelectionKey != 'I') {
        const ClockReading c = session.platform.Now();
        session.instant.Year = c.year;
        session.instant.Month = c.month;
        session.instant.Day = c.day;
        session.instant.Hour = c.hour;
        session.instant.Minute = c.minute;
        session.instant.Second = c.second;
    }
    session.time = ComputeTimeValues(session.instant, session.settings.TimeZone, session.settings.Longitude);
    DrawDatePanel(session.g, session.instant, session.time);
}

}  // namespace orbelia
