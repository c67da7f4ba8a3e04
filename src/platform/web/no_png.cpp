// The web edition has no PNG writer (libpng is part of the desktop build):
// the report command's --png answers that it cannot write the file.
#include "platform/png.hpp"

namespace orbelia {

bool WritePng(const Graphics&, std::FILE*, int) { return false; }
std::string WritePngFile(const Graphics&, const std::string&, int) { return "this edition writes no PNG files"; }
bool WritePng(const Graphics&, const std::string&, int) { return false; }

}  // namespace orbelia
