// The main loop of the interactive program.
#pragma once

namespace orbelia {
struct Session;

// Start-up after graphics: loads the settings, runs the main loop until Quit.
// Returns the exit code (0).
int RunMainLoop(Session& session);

struct SkyLink;
// The same, opened by a link to a sky: straight on the link's plot, its
// place and epoch for this run only (the settings file is not changed); a
// link with a bad value opens on the main menu instead.
int RunMainLoopFromLink(Session& session, const SkyLink& link);

}  // namespace orbelia
