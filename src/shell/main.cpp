// Orbelia: the program entry. Starts the window and the graphics, runs the
// main loop until Quit (or until the window is closed) and shuts down.
#include <cstdio>
#include <memory>
#include <string>

#include "platform/graphics.hpp"
#include "platform/sdl/sdl_window.hpp"
#include "shell/plot.hpp"
#include "screens/session.hpp"

namespace {

void WriteLine(const std::string& text) {
    std::fputs(text.c_str(), stdout);
    std::fputc('\n', stdout);
    std::fflush(stdout);
}

}  // namespace

int main() {
    using namespace orbelia;

    // Ctrl+Break and Ctrl+C in the window must not end the program.
    DisableBreakKey();

    auto graphics = std::make_unique<Graphics>();
    WindowFailure failure = WindowFailure::kNone;
    std::string reason;
    std::unique_ptr<SdlWindow> window = SdlWindow::Open(*graphics, failure, reason);
    if (!window) {
        if (failure == WindowFailure::kNoDisplay) {
            WriteLine("Graphics Error: " + reason);
            WriteLine("Sorry, this program only runs on VGA equipped computers.");
        } else {
            WriteLine("Initialization Failure: " + reason);
        }
        return 1;
    }
    SetProgramPalette(*graphics);

    Session session(*graphics, *window);
    int exit_code = 0;
    try {
        exit_code = RunMainLoop(session);
    } catch (const WindowClosed&) {
        // Closing the window is the same as Quit.
        exit_code = 0;
    }
    window.reset();
    return exit_code;
}
