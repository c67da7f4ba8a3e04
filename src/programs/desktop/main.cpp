// Orbelia: the program entry. Starts the window and the graphics, runs the
// main loop until Quit (or until the window is closed) and shuts down.
#include <cstdio>
#include <cstring>
#include <memory>
#include <string>

#include "platform/graphics.hpp"
#include "platform/sdl/sdl_window.hpp"
#include "screens/main_loop.hpp"
#include "screens/plot.hpp"
#include "screens/session.hpp"

namespace {

// Flushes after the newline, so the message is out at once even when standard output is a pipe or
// a file and therefore fully buffered.
void WriteLine(const std::string& text) {
    std::fputs(text.c_str(), stdout);
    std::fputc('\n', stdout);
    std::fflush(stdout);
}

constexpr const char* kUsage =
    "Usage: orbelia [OPTION]\n"
    "Computes the Sun, the Moon and the planets Mercury to Neptune for an instant (the\n"
    "computer's clock, or a date and time you type) and your place on the Earth, draws\n"
    "them on a right ascension / declination sky chart over the stars and fills a table\n"
    "for every body. It runs in a 640 x 480 window driven by single key strokes.\n"
    "\n"
    "Plot screen: M main menu, I input the date, time and place by hand, P plot again\n"
    "for the clock's date and time, Q quit. Main menu: P plot, I input by hand, C create\n"
    "a new ORBELIA.DAT, A atlas to alt-azimuth conversion, Q quit. A click on a\n"
    "command line is its key. F11 or Alt+Enter toggles full screen; F9 switches\n"
    "between filling the window and whole factors only; closing the window quits.\n"
    "\n"
    "Angles and times are typed as DD.MMSS (41.2530 is 41 degrees 25' 30\"), dates as\n"
    "YYYY.MMDD; years are astronomical (0 is 1 BC, -43 is 44 BC), dates before 1582\n"
    "October 15 Julian-calendar dates. Latitude is north positive, longitude west\n"
    "positive; the time zone is the hours added to local time to give Universal Time,\n"
    "-14 to 12 in quarter hours (5 New York in winter, -5.5 India, -5.75 Nepal); with\n"
    "no ORBELIA.DAT it starts as the computer's own offset. ORBELIA.DAT in the current\n"
    "directory keeps the time zone, latitude, longitude, atlas epoch and the opening\n"
    "screen. orbelia-report gives the same numbers and pictures without the window.\n"
    "\n"
    "  -h, --help     show this text and exit\n"
    "      --version  show the version and exit\n";

}  // namespace

// Returns 0 for the help text, the version and a closed window, 1 when no window could be opened,
// and otherwise whatever RunMainLoop gives back.
int main(int argc, char** argv) {
    using namespace orbelia;

    // Answered without a window; other arguments are ignored.
    for (int i = 1; i < argc; ++i) {
        // The arguments are read from left to right and the first one known here decides:
        // "--version --help" prints the version alone.
        if (std::strcmp(argv[i], "--help") == 0 || std::strcmp(argv[i], "-h") == 0) {
            std::fputs(kUsage, stdout);
            return 0;
        }
        if (std::strcmp(argv[i], "--version") == 0) {
            std::fputs("orbelia " ORBELIA_VERSION "\n", stdout);
            return 0;
        }
    }

    // Ctrl+Break and Ctrl+C in the window must not end the program.
    DisableBreakKey();

    // Declared before the window and the session, which are both made from it, so that it is
    // destroyed after them.
    auto graphics = std::make_unique<Graphics>();
    WindowFailure failure = WindowFailure::kNone;
    std::string reason;
    std::unique_ptr<SdlWindow> window = SdlWindow::Open(*graphics, failure, reason);
    // A null window is the one sign of failure; failure and reason are read only in this branch.
    if (!window) {
        // A missing display gets two lines, the reason and the plain statement after it. Every
        // other kind of failure gets the reason alone.
        if (failure == WindowFailure::kNoDisplay) {
            WriteLine("Graphics Error: " + reason);
            WriteLine("Sorry, this program only runs on VGA equipped computers.");
        } else {
            WriteLine("Initialization Failure: " + reason);
        }
        return 1;
    }
    // Set before the main loop starts, so that the screens draw with the program's colours from
    // the first picture on.
    SetProgramPalette(*graphics);

    Session session(*graphics, *window);
    int exit_code = 0;
    // A WindowClosed thrown at whatever depth inside the main loop ends up here, after the screens
    // that were running have been unwound. Exceptions of other types are not handled and pass on.
    try {
        exit_code = RunMainLoop(session);
    } catch (const WindowClosed&) {
        // Closing the window is the same as Quit.
        exit_code = 0;
    }
    // Destroys the window now instead of at the closing brace, where it would go only after the
    // session. Nothing below this line may use it.
    window.reset();
    return exit_code;
}
