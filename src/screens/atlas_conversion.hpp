#pragma once

namespace orbelia {
struct Session;

void AtlasConversionScreen(Session& session);
}  // namespace orbelia
