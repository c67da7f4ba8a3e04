// The main menu: six commands, one key each. Plot, manual input and quit go
// back to the main loop; the settings-file, atlas and rise, transit and set
// screens return here.
#include "screens/main_menu.hpp"

#include <string_view>

#include "chart/title.hpp"
#include "screens/atlas_conversion.hpp"
#include "screens/rise_transit_set.hpp"
#include "screens/screen_text.hpp"
#include "screens/settings_screen.hpp"
#include "platform/graphics.hpp"
#include "platform/platform.hpp"
#include "screens/session.hpp"

namespace orbelia {

namespace {

struct MenuLine {
    int y;
    const char* key;
    const char* rest;
};

constexpr MenuLine kMenuLines[] = {
    {140, "P", "lot ORBELIA (DOS Date and Time)"},
    {175, "I", "nput ORBELIA Variables Manually"},
    {210, "C", "reate New ORBELIA.DAT Disk File"},
    {245, "A", "tlas to Alt-Azimuth Conversion"},
    {280, "Q", "uit . . . Return to DOS"},
    // Added to the original five: the almanac of the day.
    {315, "R", "ise, Transit and Set for the Day"},
};

bool IsMenuKey(int key) {
    return key == 'A' || key == 'C' || key == 'I' || key == 'P' || key == 'Q' || key == 'R';
}

void DrawMenu(Graphics& g) {
    DrawTitle(g, 320, 10);
    TextAt(g, 220, 75, kWhite, "Orbelia Main Menu");
    TextAt(g, 220, 90, kWhite, "Yellow = Selection Key");
    for (const MenuLine& line : kMenuLines) {
        TextAt(g, 220, line.y, kYellow, line.key);
        TextOn(g, kCyan, line.rest);
        // The line's whole height and a half of the gap either side.
        TapText(g, 220, line.y, 1 + static_cast<int>(std::string_view(line.rest).size()), line.key[0], 13);
    }
}

}  // namespace

void MainMenu(Session& session) {
    do {
        DrawMenu(session.g);
        int key = 0;
        do {
            key = ReadCommandKey(session.platform);
        } while (!IsMenuKey(key));
        session.SelectionKey = static_cast<char>(key);
        if (key == 'C') SettingsFileScreen(session);
        if (key == 'A') AtlasConversionScreen(session);
        if (key == 'R') RiseTransitSetScreen(session);
    } while (session.SelectionKey == 'A' || session.SelectionKey == 'C' || session.SelectionKey == 'R');
}

}  // namespace orbelia
