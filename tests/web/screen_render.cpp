// The native program's picture after a key script, for the browser tests to
// compare the page with: the main loop runs on a scripted keyboard and a
// fixed clock until the script runs out (a screen waits for a key that is
// not there, or a blinking prompt looks for one), and the framebuffer is
// written through the palette as raw RGB, 640 x 480 x 3 bytes.
//
// Usage: web_screen_render KEYS OUT.rgb SETTINGS CLOCK [SAVED]
//   KEYS      the keys, one byte each
//   SETTINGS  an ORBELIA.DAT to start with, "" for none; "unwritable:" before
//             it (or alone) makes every save fail
//   CLOCK     the local date and time, YYYY-MM-DD-hh-mm-ss, and optionally
//             @SECONDS, the clock's offset from UT (east positive; else 0)
//   SAVED     where to copy ORBELIA.DAT after the run (when there is one)
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "platform/graphics.hpp"
#include "screens/main_loop.hpp"
#include "screens/plot.hpp"
#include "platform/scripted_platform.hpp"
#include "screens/session.hpp"

namespace {

using namespace orbelia;

// Ends the run where the page would wait: also in a blinking prompt, whose
// picture is taken with its word shown.
class Script : public ScriptedPlatform {
public:
    using ScriptedPlatform::ScriptedPlatform;
    bool KeyPressed() override {
        if (KeysLeft() == 0) throw ScriptExhausted();
        return true;
    }
};

}  // namespace

int main(int argc, char** argv) {
    if (argc < 5) {
        std::fprintf(stderr, "usage: %s KEYS OUT.rgb SETTINGS CLOCK [SAVED]\n", argv[0]);
        return 2;
    }
    std::string settings = argv[3];
    const std::string kUnwritable = "unwritable:";
    const bool unwritable = settings.rfind(kUnwritable, 0) == 0;
    if (unwritable) settings.erase(0, kUnwritable.size());
    ClockReading clock;
    long long utc_offset = 0;
    int used = 0;
    if (std::sscanf(argv[4], "%d-%d-%d-%d-%d-%d%n", &clock.year, &clock.month, &clock.day, &clock.hour,
                    &clock.minute, &clock.second, &used) != 6 ||
        (argv[4][used] != '\0' && std::sscanf(argv[4] + used, "@%lld", &utc_offset) != 1)) {
        std::fprintf(stderr, "bad clock %s\n", argv[4]);
        return 2;
    }
    namespace fs = std::filesystem;
    std::string pattern = (fs::temp_directory_path() / "orbelia-render-XXXXXX").string();
    if (!mkdtemp(pattern.data())) return 1;
    const fs::path dir = pattern;
    const fs::path file = dir / kSettingsFileName;
    if (!settings.empty()) fs::copy_file(settings, file);
    // A folder where the save's temporary file must go: the save fails
    // (also for root, whom permissions do not stop).
    if (unwritable) fs::create_directories(fs::path(SettingsTempPath(file.string())) / "in-the-way");

    Graphics g;
    SetProgramPalette(g);
    Script platform(argv[1]);
    platform.SetClock(clock);
    platform.SetUtcOffset(utc_offset);
    Session session(g, platform);
    session.settings_path = file.string();
    try {
        RunMainLoop(session);
    } catch (const ScriptExhausted&) {
    }

    std::vector<char> rgb;
    for (std::uint8_t index : g.Pixels()) {
        const Rgb c = g.ColourRgb(index);
        rgb.insert(rgb.end(), {static_cast<char>(c.red), static_cast<char>(c.green), static_cast<char>(c.blue)});
    }
    std::ofstream(argv[2], std::ios::binary).write(rgb.data(), static_cast<std::streamsize>(rgb.size()));
    if (argc > 5 && fs::exists(file)) fs::copy_file(file, argv[5], fs::copy_options::overwrite_existing);
    fs::remove_all(dir);
    return 0;
}
