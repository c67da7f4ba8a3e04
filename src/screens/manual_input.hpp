#pragma once

namespace orbelia {
struct Session;

void ManualInputScreen(Session& session);
}  // namespace orbelia
