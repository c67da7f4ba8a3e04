#pragma once

namespace orbelia {
struct Session;

// One complete plot screen for the session's instant (the clock unless the
// SelectionKey is 'I'), ending with the computing time in seconds.
void DrawPlot(Session& session);

// Start-up after graphics: loads the settings, runs the main loop until Quit.
// Returns the exit code (0).
int RunMainLoop(Session& session);
}  // namespace orbelia
