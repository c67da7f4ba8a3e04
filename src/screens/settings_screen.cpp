// Editing the observer settings and writing them to the settings file. The
// screen starts from the file's values (or the defaults), not from memory.
#include "screens/settings_screen.hpp"

#include <string>

#include "chart/title.hpp"
#include "screens/observer_fields.hpp"
#include "screens/screen_text.hpp"
#include "observer/settings.hpp"
#include "platform/graphics.hpp"
#include "platform/platform.hpp"
#include "screens/session.hpp"

namespace orbelia {

namespace {

constexpr int kLeft = 220;

// The opening-screen question: M or P sets it, Enter keeps the loaded one.
// Leaves the chosen letter in the SelectionKey.
void AskOpeningScreen(Session& session) {
    Graphics& g = session.g;
    TextAt(g, kLeft, 340, kCyan, "Opening Screen = ");
    const int menu_x = g.GetX();
    TextOn(g, kYellow, "M");
    TextOn(g, kCyan, "enu or ");
    const int plot_x = g.GetX();
    TextOn(g, kYellow, "P");
    TextOn(g, kCyan, std::string("lot (") + session.SelectionKey + ")? ");
    // A tap on Menu or Plot is its letter, one on the value shown, "(P)?", is Enter.
    TapText(g, menu_x, 340, 4, 'M', 4);
    TapText(g, plot_x, 340, 4, 'P', 4);
    TapText(g, plot_x + 8 * 5, 340, 4, kKeyEnter, 4);

    for (;;) {
        const int key = ReadCommandKey(session.platform);
        if (key == 'M') {
            session.settings.OpeningScreen = 1;
            break;
        }
        if (key == 'P') {
            session.settings.OpeningScreen = 0;
            break;
        }
        if (key == kKeyEnter) break;
    }
    session.SelectionKey = OpeningSelectionKey(session.settings);
    TextAt(g, kLeft, 355, kYellow, std::string(1, session.SelectionKey));
}

}  // namespace

void SettingsFileScreen(Session& session) {
    Graphics& g = session.g;
    session.settings = LoadSessionSettings(session);
    session.SelectionKey = OpeningSelectionKey(session.settings);

    DrawTitle(g, 320, 10);
    TextAt(g, kLeft, 75, kWhite, "Orbelia Disk Variables");
    TextAt(g, kLeft, 90, kWhite, "Parenthesis = Current Value");

    EnterObserverFields(session, 140);
    AskOpeningScreen(session);
    // Saved at once, before the screen stands for its second: a page closed
    // right after the last answer keeps it.
    const bool saved =
        SaveSettings(session.settings, session.settings_path, [&] { return session.platform.PersistFiles(); });
    session.platform.Pause(1000);

    if (!saved) {
        // The edited values stay in memory for the rest of the run.
        TextAt(g, kLeft, 390, kLightRed, "Write Attempt ORBELIA.DAT Failed");
        TextAt(g, kLeft, 405, kLightRed, "Press any Key to Continue . . .");
        TapText(g, kLeft, 405, 31, kKeyEnter, 4);
        ReadCommandKey(session.platform);   // an extended key is read whole
    }
    session.SelectionKey = 'C';
}

}  // namespace orbelia
