// The body symbols: the Sun's disc, the eight Moon phases and the seven
// planet signs, each against its picture.
#include "chart/symbols.hpp"

#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "chart/frame.hpp"
#include "chart/tables/glyphs.hpp"
#include "chart/tables/moon_images.hpp"
#include "chart_test_support.hpp"
#include "platform/graphics.hpp"

namespace orbelia {
namespace {

using testing::CountColour;
using testing::FindText;

// The planet signs as drawn, X = a set pixel, dx and dy from -5 to +5.
const char* const kMercuryArt[] = {
    "..X.....X..", "...X...X...", "....XXX....", "...X...X...", "...X...X...", "...X...X...",
    "....XXX....", ".....X.....", ".XXXXXXXXX.", ".....X.....", ".....X....."};
// Row 0 is dy -5 and column 0 is dx -5, so the bar in row 7 lies at dy +2 and runs from dx -4 to
// +4.
const char* const kVenusArt[] = {
    "....XXX....", "...X...X...", "...X...X...", "...X...X...", "....XXX....", ".....X.....",
    ".....X.....", ".XXXXXXXXX.", ".....X.....", ".....X.....", ".....X....."};
// The blank first and last rows must stay: FromArt takes dy from the row's index, so dropping the
// top one would move the whole sign up a pixel.
const char* const kMarsArt[] = {
    "...........", ".....XXXXX.", "........XX.", ".......X.X.", "......X..X.", "..XXXX...X.",
    ".X...X.....", ".X...X.....", ".X...X.....", "..XXX......", "..........."};
// The unbroken row at dy +2 spans dx -5 to +5. ClippedAtTheChartEdges relies on it to have a pixel
// on each side of the chart's right edge.
const char* const kJupiterArt[] = {
    ".......X...", ".XXX...X...", "X...X..X...", "X...X..X...", "...X...X...", "..X....X...",
    ".X.....X...", "XXXXXXXXXXX", ".......X...", ".......X...", ".......X..."};
const char* const kSaturnArt[] = {
    ".XXXXX.....", "...X.......", "...X.......", "...X.XXX...", "...XX...X..", "...X....X..",
    "...X....X..", "...X...X...", "...X..X....", "...X..X....", ".......XXX."};
const char* const kUranusArt[] = {
    ".....X.....", "....XXX....", "...X.X.X...", "..X..X..X..", ".....X.....", ".....X.....",
    "....XXX....", "...X...X...", "...X.X.X...", "...X...X...", "....XXX...."};
const char* const kNeptuneArt[] = {
    ".X...X...X.", "XXX.XXX.XXX", ".X...X...X.", ".X...X...X.", "..X..X..X..", "...XXXXX...",
    ".....X.....", ".....X.....", "..XXXXXXX..", ".....X.....", ".....X....."};

// The waxing Moon pictures, 6 lit and 8 the dark limb, dx and dy from -7 to +7.
const char* const kCrescentArt[] = {
    ".....88866.....", "...88....666...", "..8.......666..", ".8........6666.",
    ".8.........666.", "8..........6666", "8..........6666", "8..........6666",
    "8..........6666", "8..........6666", ".8.........666.", ".8........6666.",
    "..8.......666..", "...88....666...", ".....88866....."};
// On the middle row the lit part begins at dx +1, against +4 for the crescent and -3 for the
// gibbous Moon. The dark limb stays at dx -7 in all three.
const char* const kQuarterArt[] = {
    ".....88866.....", "...88...6666...", "..8.....66666..", ".8......666666.",
    ".8......666666.", "8.......6666666", "8.......6666666", "8.......6666666",
    "8.......6666666", "8.......6666666", ".8......666666.", ".8......666666.",
    "..8.....66666..", "...88...6666...", ".....88866....."};
const char* const kGibbousArt[] = {
    ".....88666.....", "...88.666666...", "..8..66666666..", ".8...666666666.",
    ".8..6666666666.", "8...66666666666", "8...66666666666", "8...66666666666",
    "8...66666666666", "8...66666666666", ".8..6666666666.", ".8...666666666.",
    "..8..66666666..", "...88.666666...", ".....88666....."};

using Pixels = std::map<std::pair<int, int>, int>;   // (dx, dy) -> colour

// Turns a square picture of 2 * half + 1 rows into offsets from its centre, so half is 5 for
// planets and 7 for the Moon. The caller must supply that many rows; only their widths are
// checked. In the crescent's top row the first 8, at column 5, becomes (-2, -7) -> 8.
Pixels FromArt(const char* const* rows, int half, int colour_of_x) {
    Pixels p;
    for (int r = 0; r < 2 * half + 1; ++r) {
        const std::string row = rows[r];
        EXPECT_EQ(row.size(), static_cast<std::size_t>(2 * half + 1));
        for (int c = 0; c < static_cast<int>(row.size()); ++c) {
            if (row[static_cast<std::size_t>(c)] == '.') continue;
            // X takes the caller's colour, while a digit is itself the colour number: '6' gives
            // kBrown and '8' gives kDarkGray.
            const int colour = row[static_cast<std::size_t>(c)] == 'X' ? colour_of_x
                                                                       : row[static_cast<std::size_t>(c)] - '0';
            p[{c - half, r - half}] = colour;
        }
    }
    return p;
}

// Negates dx about the centre column, which stays in place, so no two pixels merge and the count
// is kept. The crescent's lit pixel at (7, 0) moves to (-7, 0).
Pixels Mirrored(const Pixels& p) {
    Pixels m;
    for (const auto& [at, colour] : p) m[{-at.first, at.second}] = colour;
    return m;
}

// Every pixel that is not the background, as offsets from (x, y).
Pixels Drawn(const Graphics& g, int x, int y) {
    // The whole screen is scanned, not just the symbol's square, so a stray pixel anywhere makes a
    // comparison fail. Pixels drawn in kBlack can't be told from the background, which is why the
    // lettered discs are checked by ExpectLetteredDisc instead.
    Pixels p;
    for (int sy = 0; sy < kScreenHeight; ++sy)
        for (int sx = 0; sx < kScreenWidth; ++sx)
            if (g.ScreenPixel(sx, sy) != kBlack) p[{sx - x, sy - y}] = g.ScreenPixel(sx, sy);
    return p;
}

// Sets a text and fill state that a symbol must leave alone.
void SetMarkerState(Graphics& g) {
    // Cyan, the magenta cross-hatch and the centred text are settings that no symbol here uses for
    // itself, so a symbol that changes one of them shows up in the checks.
    g.SetColor(kCyan);
    g.SetTextStyle(kSmallFont, 0, 4);
    g.SetTextJustify(kCenterText, kCenterText);
    g.SetFillStyle(kCrossHatchFill, kMagenta);
    g.MoveTo(17, 23);
}

// One planet's drawing function beside its table and its picture, so that the drawn result and the
// stored data can be tested separately. The glyph is held by reference and not copied.
struct PlanetCase {
    const char* name;
    std::function<void(Graphics&, int, int)> draw;
    const PlanetGlyph& glyph;
    const char* const* art;
    // Counted apart from both picture and table: Mercury's rows hold 2+2+3+2+2+2+3+1+9+1+1 = 28
    // pixels.
    std::size_t points;
    int colour;
};

std::vector<PlanetCase> Planets() {
    return {
        {"Mercury", DrawMercurySymbol, kMercuryGlyph, kMercuryArt, 28, kYellow},
        {"Venus", DrawVenusSymbol, kVenusGlyph, kVenusArt, 26, kWhite},
        {"Mars", DrawMarsSymbol, kMarsGlyph, kMarsArt, 25, kLightRed},
        {"Jupiter", DrawJupiterSymbol, kJupiterGlyph, kJupiterArt, 31, kBrown},
        {"Saturn", DrawSaturnSymbol, kSaturnGlyph, kSaturnArt, 27, kBrown},
        {"Uranus", DrawUranusSymbol, kUranusGlyph, kUranusArt, 25, kLightGreen},
        {"Neptune", DrawNeptuneSymbol, kNeptuneGlyph, kNeptuneArt, 37, kLightCyan},
    };
}

// Each planet gets a fresh screen, because Drawn collects everything on it and an earlier sign
// would count as extra pixels.
TEST(PlanetSymbols, EachSignMatchesItsPictureInItsColourAndChangesNoState) {
    for (const PlanetCase& c : Planets()) {
        SCOPED_TRACE(c.name);
        Graphics g;
        SetMarkerState(g);
        c.draw(g, 100, 120);
        const Pixels want = FromArt(c.art, 5, c.colour);
        EXPECT_EQ(Drawn(g, 100, 120), want);   // both ways: no pixel missing, none extra
        // Guards the picture itself, so a slip in the art can't be hidden by the same slip in the
        // table.
        EXPECT_EQ(want.size(), c.points);

        EXPECT_EQ(g.GetColor(), kCyan);
        EXPECT_EQ(g.GetFont(), kSmallFont);
        EXPECT_EQ(g.GetHorizontalJustify(), kCenterText);
        EXPECT_EQ(g.GetFillPattern(), kCrossHatchFill);
        EXPECT_EQ(g.GetFillColour(), kMagenta);
        // The current position must survive too, so a caller can draw a planet between a MoveTo
        // and the text that follows it.
        EXPECT_EQ(g.GetX(), 17);
        EXPECT_EQ(g.GetY(), 23);
    }
}

// Points must rise strictly by dy, then by dx. Equal neighbours fail the test, so the order check
// also rules out duplicates.
TEST(PlanetSymbols, TablesHoldTheirPointsRowByRowWithoutRepeats) {
    for (const PlanetCase& c : Planets()) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(c.glyph.points.size(), c.points);
        EXPECT_EQ(c.glyph.colour, c.colour);
        for (std::size_t i = 1; i < c.glyph.points.size(); ++i) {
            const GlyphOffset& a = c.glyph.points[i - 1];
            const GlyphOffset& b = c.glyph.points[i];
            EXPECT_TRUE(a.dy < b.dy || (a.dy == b.dy && a.dx < b.dx)) << i;
        }
        for (const GlyphOffset& p : c.glyph.points) {
            EXPECT_LE(std::abs(p.dx), 5);
            EXPECT_LE(std::abs(p.dy), 5);
        }
    }
}

TEST(PlanetSymbols, OverwriteWhatLiesBeneathAndEraseNothingAround) {
    for (const PlanetCase& c : Planets()) {
        SCOPED_TRACE(c.name);
        Graphics g;
        // Dark grey is no planet's colour, so within the block each pixel is plainly either sign
        // or untouched ground. The block reaches 20 pixels from the centre, well past the sign's
        // 5.
        g.SetFillStyle(kSolidFill, kDarkGray);
        g.Bar(80, 80, 120, 120);
        c.draw(g, 100, 100);
        const Pixels want = FromArt(c.art, 5, c.colour);
        for (int y = 80; y <= 120; ++y)
            for (int x = 80; x <= 120; ++x) {
                // Offsets missing from the picture must still be grey, including the gaps inside
                // the sign: (100, 100) is offset (0, 0), which is ground for Mars but ink for
                // Uranus.
                const auto it = want.find({x - 100, y - 100});
                ASSERT_EQ(g.ScreenPixel(x, y), it == want.end() ? kDarkGray : c.colour) << x << "," << y;
            }
    }
}

TEST(MoonSymbol, WaxingPicturesLitOnTheRightWaningOnesTheirMirrorImages) {
    struct Case {
        int phase;
        const char* const* art;
        bool mirrored;
        std::size_t entries;
    };
    // Phases that add up to 10 share a picture: 8 mirrors 2, 7 mirrors 3 and 6 mirrors 4. Phases 1
    // and 5 have no picture and get tests of their own.
    const std::vector<Case> cases{
        {2, kCrescentArt, false, 71}, {3, kQuarterArt, false, 102}, {4, kGibbousArt, false, 146},
        {6, kGibbousArt, true, 146},  {7, kQuarterArt, true, 102},  {8, kCrescentArt, true, 71}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.phase);
        Graphics g;
        SetMarkerState(g);
        DrawMoonSymbol(g, 200, 150, c.phase);
        // The colour for X is given as 0 because the Moon pictures hold only digits and dots.
        const Pixels picture = FromArt(c.art, 7, 0);
        const Pixels want = c.mirrored ? Mirrored(picture) : picture;
        EXPECT_EQ(Drawn(g, 200, 150), want);
        EXPECT_EQ(want.size(), c.entries);
        // The table is as long as the number of pixels drawn, so no entry is spent on a repeated
        // or clipped point.
        EXPECT_EQ(MoonPhaseImage(c.phase).size(), c.entries);
        // The lit side: right while waxing, left while waning; the limb opposite.
        EXPECT_EQ(g.ScreenPixel(c.mirrored ? 193 : 207, 150), kBrown);
        EXPECT_EQ(g.ScreenPixel(c.mirrored ? 207 : 193, 150), kDarkGray);
        // Unlike the planets, the Moon leaves its own colour set. A caller that needs another
        // colour afterwards must set it again.
        EXPECT_EQ(g.GetColor(), kBrown);
        EXPECT_EQ(g.GetFont(), kSmallFont);
        EXPECT_EQ(g.GetHorizontalJustify(), kCenterText);
        EXPECT_EQ(g.GetFillPattern(), kCrossHatchFill);
    }
}

TEST(MoonSymbol, PhaseTablesAreStoredRowByRow) {
    for (int phase : {2, 3, 4, 6, 7, 8}) {
        const auto image = MoonPhaseImage(phase);
        for (std::size_t i = 1; i < image.size(); ++i) {
            const MoonPixel& a = image[i - 1];
            const MoonPixel& b = image[i];
            EXPECT_TRUE(a.dy < b.dy || (a.dy == b.dy && a.dx < b.dx)) << phase << " " << i;
        }
    }
    // An empty image doesn't by itself mean a bad index: 1 and 5 are valid phases that
    // DrawMoonSymbol draws without a table.
    for (int phase : {-1, 0, 1, 5, 9}) EXPECT_TRUE(MoonPhaseImage(phase).empty()) << phase;
}

TEST(MoonSymbol, NewMoonIsATanRingOfRadiusSeven) {
    Graphics g;
    SetMarkerState(g);
    DrawMoonSymbol(g, 200, 150, 1);
    // The expected ring comes from the same Circle routine on a second screen, so the test doesn't
    // depend on how a circle of radius 7 is rounded to pixels.
    Graphics ring;
    ring.SetColor(kBrown);
    ring.Circle(200, 150, 7);
    EXPECT_EQ(Drawn(g, 200, 150), Drawn(ring, 200, 150));
    EXPECT_EQ(g.ScreenPixel(207, 150), kBrown);
    EXPECT_EQ(g.ScreenPixel(200, 143), kBrown);
    // A black centre tells the new Moon's outline from the full Moon's filled disc.
    EXPECT_EQ(g.ScreenPixel(200, 150), kBlack);
    EXPECT_EQ(g.GetColor(), kBrown);
    EXPECT_EQ(g.GetFillPattern(), kCrossHatchFill);
}

// The Sun and the full Moon: a filled disc of radius 7 with a letter in the
// background colour.
void ExpectLetteredDisc(const Graphics& g, int x, int y, int colour, const std::string& letter) {
    // The count over the whole screen equals the count in the 15 by 15 square, so no pixel of the
    // disc's colour lies outside it.
    EXPECT_EQ(CountColour(g, colour), CountColour(g, colour, x - 7, y - 7, x + 7, y + 7));
    // The first four points are the disc's extremes. The last two are about 6.4 from the centre,
    // inside the rim and clear of the letter, so they show that the disc is filled and not just
    // outlined.
    for (const auto& [dx, dy] : {std::pair{-7, 0}, std::pair{7, 0}, std::pair{0, -7},
                                 std::pair{0, 7}, std::pair{-5, -4}, std::pair{5, 4}})
        EXPECT_EQ(g.ScreenPixel(x + dx, y + dy), colour) << dx << "," << dy;
    // The letter cuts background-coloured strokes into the disc.
    EXPECT_GT(CountColour(g, kBlack, x - 3, y - 5, x + 3, y + 3), 5);
    // A disc of radius 7 covers roughly 154 pixels, so this bound leaves room for the letter's
    // strokes but not for a disc with large gaps.
    EXPECT_GT(CountColour(g, colour), 130);
    const auto t = FindText(g, letter);
    // A failure here returns from this helper only, skipping the checks below, and the calling
    // test carries on.
    ASSERT_TRUE(t);
    // With left and top justification this is the text's upper left corner: (152, 269) for the Sun
    // drawn at (154, 274).
    EXPECT_EQ(t->x, x - 2);
    EXPECT_EQ(t->y, y - 5);
    EXPECT_EQ(t->colour, kBlack);
    EXPECT_EQ(t->font, kSmallFont);
    EXPECT_EQ(t->size, 4);
    EXPECT_EQ(t->horizontal, kLeftText);
    EXPECT_EQ(t->vertical, kTopText);
    // The state left behind.
    EXPECT_EQ(g.GetColor(), kBlack);
    // The discs replace the marker fill and justification, unlike the planets and the other Moon
    // phases, so callers can't rely on those settings afterwards.
    EXPECT_EQ(g.GetFillPattern(), kSolidFill);
    EXPECT_EQ(g.GetFillColour(), colour);
    EXPECT_EQ(g.GetFont(), kSmallFont);
    EXPECT_EQ(g.GetTextSize(), 4);
    EXPECT_EQ(g.GetHorizontalJustify(), kLeftText);
    EXPECT_EQ(g.GetVerticalJustify(), kTopText);
}

TEST(SunSymbol, YellowDiscWithAnS) {
    Graphics g;
    // Logging has to be on before the symbol is drawn, since the letter is looked up in the text
    // log.
    g.SetTextLogging(true);
    SetMarkerState(g);
    DrawSunSymbol(g, 154, 274);
    ExpectLetteredDisc(g, 154, 274, kYellow, "S");
}

TEST(MoonSymbol, FullMoonIsATanDiscWithAnM) {
    Graphics g;
    g.SetTextLogging(true);
    SetMarkerState(g);
    DrawMoonSymbol(g, 211, 274, 5);
    ExpectLetteredDisc(g, 211, 274, kBrown, "M");
}

TEST(MoonSymbol, IndexOutsideOneToEightDrawsNothingAndLeavesColourSix) {
    for (int phase : {0, 9, -1, 100}) {
        Graphics g;
        g.SetTextLogging(true);
        SetMarkerState(g);
        DrawMoonSymbol(g, 200, 150, phase);
        EXPECT_EQ(CountColour(g, kBlack), kScreenWidth * kScreenHeight) << phase;
        EXPECT_TRUE(g.TextLog().empty());
        // The colour changes even though nothing is drawn, so a bad index is not entirely without
        // effect.
        EXPECT_EQ(g.GetColor(), kBrown) << phase;
        EXPECT_EQ(g.GetFillPattern(), kCrossHatchFill);
        EXPECT_EQ(g.GetHorizontalJustify(), kCenterText);
    }
}

TEST(Symbols, ClippedAtTheChartEdges) {
    Graphics g;
    // Called for the clipped viewport it leaves set, which the symbols below are drawn through;
    // ClearDevice then wipes the frame's pixels.
    DrawChartFrame(g);
    g.ClearDevice();
    DrawSunSymbol(g, 3, 50);
    DrawJupiterSymbol(g, 598, 120);
    // Nothing left of chart x 0 or right of 600; the parts inside are drawn.
    EXPECT_EQ(CountColour(g, kYellow, 0, 0, 37, 479), 0);
    // Chart (3, 50) is screen (41, 85), so the disc would span columns 34 to 48 and loses 34 to
    // 37. Column 38 is dx -3, just left of the letter.
    EXPECT_EQ(g.ScreenPixel(38, 85), kYellow);
    // Chart x 598 is screen column 636, so without clipping the bar's dx +3 pixel would land in
    // column 639.
    EXPECT_EQ(CountColour(g, kBrown, 639, 0, 639, 479), 0);
    EXPECT_EQ(g.ScreenPixel(638, 155 + 2), kBrown);   // the bar of the four reaches the edge
}

}  // namespace
}  // namespace orbelia
