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

}  // namespace

int RunMainLoop(Session& session) {
    session.settings = LoadSettings(session.settings_path);
    session.SelectionKey = OpeningSelectionKey(session.settings);
    do {
        if (session.SelectionKey == 'M') MainMenu(session);
        if (session.SelectionKey == 'I') ManualInputScreen(session);
        if (session.SelectionKey == 'Q') break;
        PlotSessionInstant(session);
        WaitForPlotKey(session);
    } while (session.SelectionKey != 'Q');
    return 0;
}

}  // namespace orbelia
