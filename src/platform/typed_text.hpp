// Text typed on the keyboard, as the window system hands it over (UTF-8),
// turned into the program's own characters (code page 437 bytes).
#pragma once

#include <string>
#include <string_view>

namespace orbelia {

// Each character that code page 437 can show becomes its byte; control
// characters, characters outside code page 437 and broken UTF-8 are dropped.
std::string TypedTextToCp437(std::string_view utf8);

}  // namespace orbelia
