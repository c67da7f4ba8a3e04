// Sexagesimal texts of angles and times, and number texts, for the screens.
#pragma once

#include <string>

namespace orbelia {

// The text FormatAngle draws for x in a mode: 'R', 'D', 'T', 'A', 'L' or 'S'.
// CP437 bytes; character 248 is the degree sign.
std::string FormatAngleText(double x, char mode);

// Fixed-point text of x in width and decimals, cut to 8 characters, blanks
// turned into '0' (ZeroPadStr(3, 2, 0) is "03").
std::string ZeroPadStr(double x, int width, int decimals);

// The text of x with n decimals and minimal width ("%.nf"), a minus for negatives.
std::string FixedText(double x, int decimals);

}  // namespace orbelia
