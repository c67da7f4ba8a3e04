// The main loop of the interactive program.
#pragma once

namespace orbelia {
struct Session;

// Start-up after graphics: loads the settings, runs the main loop until Quit.
// Returns the exit code (0).
int RunMainLoop(Session& session);

}  // namespace orbelia
