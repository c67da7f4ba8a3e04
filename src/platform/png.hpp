// Writes the framebuffer as it looks through the palette to a PNG file.
#pragma once

#include <cstdio>
#include <string>

#include "platform/graphics.hpp"

namespace orbelia {

// 8-bit RGB, each pixel repeated scale x scale times (scale 1..16), to an
// open file. False on any failure.
bool WritePng(const Graphics& g, std::FILE* file, int scale = 1);
// The same to path as WriteOutputFile writes one ("-" is standard output, a
// regular file is replaced whole, a link's target is written, a pipe or a
// device is written through): empty when written, else the one-line reason.
std::string WritePngFile(const Graphics& g, const std::string& path, int scale = 1);
// WritePngFile, true when it wrote the file.
bool WritePng(const Graphics& g, const std::string& path, int scale = 1);

}  // namespace orbelia
