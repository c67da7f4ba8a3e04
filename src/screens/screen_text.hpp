// Small helpers shared by the input screens: texts in the 8 x 8 font drawn
// with MoveTo and OutText, and key letters turned to upper case.
#pragma once

#include <string_view>

namespace orbelia {

class Graphics;

// Selects the 8 x 8 bitmap font at size 1, sets the colour, moves to (x, y)
// and draws the text with OutText (left/top justification assumed).
void TextAt(Graphics& g, int x, int y, int colour, std::string_view text);

// Draws at the current position in the given colour; the position advances.
void TextOn(Graphics& g, int colour, std::string_view text);

// Makes a line of `chars` characters of the 8 x 8 font at (x, y) a tap area
// for key, reaching `margin` pixels above and below the line (and half a
// character to the sides), so a finger finds it.
void TapText(Graphics& g, int x, int y, int chars, int key, int margin);

// a..z to A..Z; every other key as it is.
int UpperKey(int key);

class Platform;

// Reads one command key, in upper case. A key without a character (0, then
// its scan code) gives 0 and its scan code is read and dropped: the scan
// codes of the arrow keys are the codes of letters (Down is 'P', Right 'M'),
// and an arrow key must not choose a command.
int ReadCommandKey(Platform& platform);

}  // namespace orbelia
