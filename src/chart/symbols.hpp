// The nine body symbols, each at most 15 pixels across, centred on (x, y).
#pragma once

#include "reduction/pipeline.hpp"

namespace orbelia {
class Graphics;

void DrawSunSymbol(Graphics& g, int x, int y);
// phase 1 new .. 5 full .. 8 waning crescent; any other value draws nothing.
void DrawMoonSymbol(Graphics& g, int x, int y, int phase);
void DrawMercurySymbol(Graphics& g, int x, int y);
void DrawVenusSymbol(Graphics& g, int x, int y);
void DrawMarsSymbol(Graphics& g, int x, int y);
void DrawJupiterSymbol(Graphics& g, int x, int y);
void DrawSaturnSymbol(Graphics& g, int x, int y);
void DrawUranusSymbol(Graphics& g, int x, int y);
void DrawNeptuneSymbol(Graphics& g, int x, int y);

// The body's symbol; the Moon's in the phase given.
void DrawBodySymbol(Graphics& g, Body body, int x, int y, int moon_phase);
}  // namespace orbelia
