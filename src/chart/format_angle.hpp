// Drawing an angle or a time as sexagesimal text.
#pragma once

namespace orbelia {

class Graphics;

// Sets the colour and the mode's font, moves to (X, Y) and draws the text
// with OutText under the justification in force.
void FormatAngle(Graphics& g, double x, int X, int Y, char mode, int colour);

}  // namespace orbelia
