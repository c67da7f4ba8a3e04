// Renders every screen of the program into PNG files, each as it stands
// when the screen waits for its next key, from fixed key scripts and a fixed
// clock: the plot, the main menu, the manual input screen, the settings
// screen, the atlas conversion, the Error prompt of a bad entry and (in trees
// that have it) the rise, transit and set screen. Built by
// compare_builds.sh against two source trees (older trees kept the graphics
// and the platform under shell/), so that their renders can be compared
// byte for byte.
//
//   render_screens OUTPUT_DIR
#include <cstdio>
#include <filesystem>
#include <string>

#if __has_include("platform/graphics.hpp")
#include "platform/graphics.hpp"
#include "platform/png.hpp"
#include "platform/scripted_platform.hpp"
#include "screens/session.hpp"
#else
#include "shell/graphics/graphics.hpp"
#include "shell/graphics/png.hpp"
#include "shell/scripted_platform.hpp"
#include "shell/session.hpp"
#endif
#include "screens/atlas_conversion.hpp"
#include "screens/main_menu.hpp"
#include "screens/manual_input.hpp"
#include "screens/settings_screen.hpp"
#if __has_include("screens/rise_transit_set.hpp")
#include "screens/rise_transit_set.hpp"
#define ORBELIA_HAS_RISE_TRANSIT_SET 1
#endif
#if __has_include("screens/plot.hpp")
#include "screens/plot.hpp"
#else
#include "shell/plot.hpp"
#endif

// Older trees drew the plot from the session itself.
#if __has_include("screens/main_loop.hpp")
#define ORBELIA_PLOT_SESSION(s) PlotSessionInstant(s)
#else
#define ORBELIA_PLOT_SESSION(s) DrawPlot(s)
#endif

namespace {

using namespace orbelia;

// A scripted keyboard whose script ends at the second pause once every key
// has been read: a blinking prompt stops shown, after one blink.
class StopAtPause : public ScriptedPlatform {
public:
    void Pause(int milliseconds) override {
        if (KeysLeft() == 0 && ++idle_pauses_ == 2) throw ScriptExhausted();
        ScriptedPlatform::Pause(milliseconds);
    }

private:
    int idle_pauses_ = 0;
};

ClockReading Evening1994() {
    ClockReading c;
    c.year = 1994;
    c.month = 3;
    c.day = 15;
    c.hour = 21;
    c.minute = 30;
    return c;
}

int failures = 0;

// Runs one screen on a fresh framebuffer with the program's palette until the
// key script runs out, then writes the framebuffer to DIR/NAME.png.
template <typename Screen>
void Render(const std::string& dir, const char* name, const char* keys, Screen screen) {
    Graphics g;
    SetProgramPalette(g);
    StopAtPause platform;
    platform.AddKeys(keys);
    platform.SetClock(Evening1994());
    Session session(g, platform);
    session.settings_path = dir + "/ORBELIA.DAT";   // absent: the defaults
    session.settings.TimeZone = 5;
    session.settings.Latitude = 40.7;
    session.settings.Longitude = 74.0;
    try {
        screen(session);
    } catch (const ScriptExhausted&) {
    }
    const std::string path = dir + "/" + name + ".png";
    if (!WritePng(g, path)) {
        std::fprintf(stderr, "render_screens: cannot write %s\n", path.c_str());
        ++failures;
    }
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: render_screens OUTPUT_DIR\n");
        return 2;
    }
    const std::string dir = argv[1];
    std::filesystem::create_directories(dir);
    Render(dir, "screen_plot", "", [](Session& s) {
        s.SelectionKey = 'P';
        ORBELIA_PLOT_SESSION(s);
    });
    Render(dir, "screen_plot_typed", "", [](Session& s) {
        s.SelectionKey = 'I';
        s.instant.Year = -3999;
        s.instant.Month = 7;
        s.instant.Day = 4;
        s.instant.Hour = 3;
        s.settings.Latitude = -33.5;
        s.settings.AtlasEpoch = 1950;
        ORBELIA_PLOT_SESSION(s);
    });
    Render(dir, "screen_menu", "", [](Session& s) { MainMenu(s); });
    Render(dir, "screen_manual_input", "1994.0315\r21.3\r5.5\r", [](Session& s) { ManualInputScreen(s); });
    Render(dir, "screen_settings", "", [](Session& s) { SettingsFileScreen(s); });
    Render(dir, "screen_atlas_conversion", "Y1994.0315\r21.3\r5\r41.1500\r74\r2000\r5.5510\r7.2425\r",
           [](Session& s) { AtlasConversionScreen(s); });
    // A bad year at the manual input screen's first prompt.
    Render(dir, "screen_error_prompt", "1994.0315\r21.3x\r", [](Session& s) { ManualInputScreen(s); });
#ifdef ORBELIA_HAS_RISE_TRANSIT_SET
    // The clock's day, then N: the day after.
    Render(dir, "screen_rise_transit_set", "n", [](Session& s) { RiseTransitSetScreen(s); });
#endif
    return failures == 0 ? 0 : 1;
}
