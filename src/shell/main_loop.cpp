// The main loop, steered by the SelectionKey: the menu, the manual input
// screen, or a plot followed by the wait for the next command key.
#include "screens/main_menu.hpp"
#include "screens/manual_input.hpp"
#include "screens/settings.hpp"
#include "shell/platform.hpp"
#include "shell/plot.hpp"
#include "shell/session.hpp"

namespace orbelia {

namespace {

char UpperCase(int key) {
    if (key >= 'a' && key <= 'z') return static_cast<char>(key - 'a' + 'A');
    return static_cast<char>(key);
}

// After a plot: only I, M, P and Q (either case) are taken; the plot stays on
// screen while other keys are ignored.
void WaitForPlotKey(Session& session) {
    for (;;) {
        const char key = UpperCase(session.platform.ReadKey());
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
        DrawPlot(session);
        WaitForPlotKey(session);
    } while (session.SelectionKey != 'Q');
    return 0;
}

}  // namespace orbelia
