/*
 * Draws a body's symbol centred on a point, choosing the routine from the body; only the Moon uses
 * the phase. The Sun, the new Moon and the full Moon are drawn as circles through the graphics
 * state, the planets and the other Moon pictures as single pixels with their own colours. The Sun
 * and the Moon leave that state changed, so text drawn after them needs its colour, and after a
 * lettered disc its font and justification, set again.
 */
#include "chart/symbols.hpp"

#include "chart/tables/glyphs.hpp"
#include "chart/tables/moon_images.hpp"
#include "platform/graphics.hpp"

namespace orbelia {
namespace {

// Seven pixels each side of the centre make 15 across.
constexpr int kDiscRadius = 7;

// A filled disc in `colour` with a letter in the background colour, as the
// Sun and the full Moon are drawn.
void LetteredDisc(Graphics& g, int x, int y, int colour, const char* letter) {
    g.SetFillStyle(kSolidFill, colour);
    g.FillEllipse(x, y, kDiscRadius, kDiscRadius);
    g.SetColor(kBlack);
    g.SetTextStyle(kSmallFont, 0, 4);
    g.SetTextJustify(kLeftText, kTopText);
    // With left and top justification, a disc at (100, 50) has its letter start at (98, 45).
    g.OutTextXY(x - 2, y - 5, letter);
}

// Glyph pixels overwrite whatever lies beneath; the graphics state is untouched.
void DrawGlyph(Graphics& g, int x, int y, const PlanetGlyph& glyph) {
    for (const GlyphOffset& p : glyph.points) g.PutPixel(x + p.dx, y + p.dy, glyph.colour);
}

}  // namespace

void DrawSunSymbol(Graphics& g, int x, int y) {
    // LetteredDisc sets only the fill before its ellipse, so this is the drawing colour in force
    // there.
    g.SetColor(kYellow);
    LetteredDisc(g, x, y, kYellow, "S");
}

void DrawMoonSymbol(Graphics& g, int x, int y, int phase) {
    // Set for every phase, so the colour left behind is brown, or black after the full Moon's
    // letter.
    g.SetColor(kBrown);
    switch (phase) {
        case 1:   // new: the outline only
            g.Circle(x, y, kDiscRadius);
            break;
        case 5:   // full
            LetteredDisc(g, x, y, kBrown, "M");
            break;
        default:  // the pictures; an index without one draws nothing
            for (const MoonPixel& p : MoonPhaseImage(phase)) {
                g.PutPixel(x + p.dx, y + p.dy, p.colour);
            }
            break;
    }
}

void DrawMercurySymbol(Graphics& g, int x, int y) { DrawGlyph(g, x, y, kMercuryGlyph); }
void DrawVenusSymbol(Graphics& g, int x, int y) { DrawGlyph(g, x, y, kVenusGlyph); }
void DrawMarsSymbol(Graphics& g, int x, int y) { DrawGlyph(g, x, y, kMarsGlyph); }
void DrawJupiterSymbol(Graphics& g, int x, int y) { DrawGlyph(g, x, y, kJupiterGlyph); }
void DrawSaturnSymbol(Graphics& g, int x, int y) { DrawGlyph(g, x, y, kSaturnGlyph); }
void DrawUranusSymbol(Graphics& g, int x, int y) { DrawGlyph(g, x, y, kUranusGlyph); }
void DrawNeptuneSymbol(Graphics& g, int x, int y) { DrawGlyph(g, x, y, kNeptuneGlyph); }

void DrawBodySymbol(Graphics& g, Body body, int x, int y, int moon_phase) {
    switch (body) {
    case Body::Sun: DrawSunSymbol(g, x, y); break;
    case Body::Moon: DrawMoonSymbol(g, x, y, moon_phase); break;
    case Body::Mercury: DrawMercurySymbol(g, x, y); break;
    case Body::Venus: DrawVenusSymbol(g, x, y); break;
    case Body::Mars: DrawMarsSymbol(g, x, y); break;
    case Body::Jupiter: DrawJupiterSymbol(g, x, y); break;
    case Body::Saturn: DrawSaturnSymbol(g, x, y); break;
    case Body::Uranus: DrawUranusSymbol(g, x, y); break;
    case Body::Neptune: DrawNeptuneSymbol(g, x, y); break;
    }
}

}  // namespace orbelia
