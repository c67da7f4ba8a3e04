// The main loop, steered by the SelectionKey: the menu, the manual input
// screen, or a plot followed by the wait for the next command key.
#include "screens/main_loop.hpp"

#include "observer/settings.hpp"
#include "platform/platform.hpp"
#include "screens/main_menu.hpp"
#include "screens/manual_input.hpp"
#include "screens/plot.hpp"
#include "screens/screen_text.hpp"
#include "screens/session.hpp"
#include "screens/sky_link.hpp"

namespace orbelia {

namespace {

// After a plot: only I, M, P and Q (either case) are taken; the plot stays on
// screen while other keys are ignored. A key without a character (an arrow,
// a function key) is read whole and ignored, so that Page Down, whose scan
// code is the code of 'Q', does not quit.
void WaitForPlotKey(Session& session) {
    for (;;) {
        const char key = static_cast<char>(ReadCommandKey(session.platform));
        session.SelectionKey = key;
        if (key == 'I' || key == 'M' || key == 'P' || key == 'Q') return;
    }
}

// The loop from the session's SelectionKey; with plot_first its first turn
// plots straight away (the instant kept when the key is 'I').
int Loop(Session& session, bool plot_first) {
    do {
        if (!plot_first) {
            if (session.SelectionKey == 'M') MainMenu(session);
            if (session.SelectionKey == 'I') ManualInputScreen(session);
            if (session.SelectionKey == 'Q') break;
        }
        plot_first = false;
        PlotSessionInstant(session);
        session.platform.ShowingSky(SkyLinkQuery(session.instant, session.settings));
        WaitForPlotKey(session);
        session.platform.ShowingSky("");
    } while (session.SelectionKey != 'Q');
    return 0;
}

}  // namespace

int RunMainLoop(Session& session) {
    session.settings = LoadSessionSettings(session);
    session.SelectionKey = OpeningSelectionKey(session.settings);
    return Loop(session, false);
}

int RunMainLoopFromLink(Session& session, const SkyLink& link) {
    session.settings = LoadSettings(session.settings_path);
    if (!link.problem.empty()) {
        session.SelectionKey = 'M';
        return Loop(session, false);
    }
    session.settings = LinkedSettings(link, session.settings);
    session.instant = LinkedInstant(link, session.platform.Now());
    session.SelectionKey = 'I';
    return Loop(session, true);
}

}  // namespace orbelia
