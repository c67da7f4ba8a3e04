// Sexagesimal texts of angles and times, and number texts, for the screens.
#pragma once

#include <cstddef>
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

// The same texts written at p, which has room for the longest; each returns
// the end of its text. FixedText's longest: the largest double has 309
// integer digits, and at most 60 decimals are written.
inline constexpr std::size_t kMaxFixedChars = 400;
char* PutFixedText(char* p, double x, int decimals);
inline constexpr std::size_t kMaxAngleTextChars = 3 * kMaxFixedChars;
char* PutAngleText(char* p, double x, char mode);

}  // namespace orbelia
