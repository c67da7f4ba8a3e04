/*
 * Declares one screen's function, for which a forward declaration of Session is enough.
 */
#pragma once

namespace orbelia {
struct Session;

void SettingsFileScreen(Session& session);
}  // namespace orbelia
