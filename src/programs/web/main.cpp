// Orbelia in a web browser: the program entry of the web edition. The page
// (platform/web/page.js) has mounted the browser's storage as the current
// directory before this starts, so ORBELIA.DAT is where the program expects
// it; the main loop runs as on the desktop until Quit. The page's address
// query, a link to a sky, is the program's one argument.
#include <emscripten.h>

#include <algorithm>
#include <cstring>
#include <memory>
#include <string>

#include "platform/web/web_platform.hpp"
#include "platform/graphics.hpp"
#include "screens/main_loop.hpp"
#include "screens/observer_fields.hpp"
#include "screens/plot.hpp"
#include "screens/session.hpp"
#include "screens/sky_link.hpp"

// Why the bytes of a file the user loads are not a settings record, into
// text (terminated, at most size bytes); 0 when they are one, else 1.
extern "C" EMSCRIPTEN_KEEPALIVE int orbelia_settings_problem(const unsigned char* bytes, int length, char* text,
                                                              int size) {
    const std::string problem = orbelia::SettingsRecordProblem(bytes, length < 0 ? 0 : static_cast<std::size_t>(length));
    if (size > 0) {
        const std::size_t n = std::min(problem.size(), static_cast<std::size_t>(size - 1));
        std::memcpy(text, problem.data(), n);
        text[n] = '\0';
    }
    return problem.empty() ? 0 : 1;
}

int main(int argc, char** argv) {
    using namespace orbelia;
    auto graphics = std::make_unique<Graphics>();
    SetProgramPalette(*graphics);
    WebPlatform platform(*graphics);
    Session session(*graphics, platform);
    const SkyLink link = ParseSkyLink(argc > 1 ? argv[1] : "");
    int exit_code = 0;
    if (link.any) {
        if (!link.problem.empty()) platform.Note("This link's " + link.problem + ": opened on the menu.");
        exit_code = RunMainLoopFromLink(session, link);
    } else {
        exit_code = RunMainLoop(session);
    }
    platform.Ended();
    return exit_code;
}
