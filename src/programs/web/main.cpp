// Orbelia in a web browser: the program entry of the web edition. The page
// (platform/web/page.js) has mounted the browser's storage as the current
// directory before this starts, so ORBELIA.DAT is where the program expects
// it; the main loop runs as on the desktop until Quit.
#include <memory>

#include "platform/web/web_platform.hpp"
#include "platform/graphics.hpp"
#include "screens/main_loop.hpp"
#include "screens/plot.hpp"
#include "screens/session.hpp"

int main() {
    using namespace orbelia;
    auto graphics = std::make_unique<Graphics>();
    SetProgramPalette(*graphics);
    WebPlatform platform(*graphics);
    Session session(*graphics, platform);
    const int exit_code = RunMainLoop(session);
    platform.Ended();
    return exit_code;
}
