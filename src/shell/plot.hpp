#pragma once

namespace orbelia {
class Graphics;
struct Session;

// The palette the program shows: colour 0 dark blue (DAC register 0) and
// colour 6 light tan (register 20), set once after graphics start-up.
void SetProgramPalette(Graphics& g);

// One complete plot screen for the session's instant (the clock unless the
// SelectionKey is 'I'), ending with the computing time in seconds.
void DrawPlot(Session& session);

// Start-up after graphics: loads the settings, runs the main loop until Quit.
// Returns the exit code (0).
int RunMainLoop(Session& session);
}  // namespace orbelia
