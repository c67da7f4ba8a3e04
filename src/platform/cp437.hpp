// Text in the system's own character set: code page 437 bytes, as the fonts
// draw them and the texts of every layer are made of.
#pragma once

namespace orbelia {

// Character 248, the degree sign.
inline constexpr char kDegreeSign = '\xF8';

}  // namespace orbelia
