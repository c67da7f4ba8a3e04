#pragma once

namespace orbelia {
struct Session;

void MainMenu(Session& session);
}  // namespace orbelia
