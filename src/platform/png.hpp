// Writes the framebuffer as it looks through the palette to a PNG file.
#pragma once

#include <string>

#include "platform/graphics.hpp"

namespace orbelia {

// 8-bit RGB, each pixel repeated scale x scale times (scale 1..16). Writes
// path + ".tmp" and renames it, so a failure leaves no partial file at path.
// Returns false on any failure.
bool WritePng(const Graphics& g, const std::string& path, int scale = 1);

}  // namespace orbelia
