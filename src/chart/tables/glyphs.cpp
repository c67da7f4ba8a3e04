// Pixel tables of the seven planet signs, transcribed from their 11 x 11
// pictures (X = set), rows dy = -5 to +5, columns dx = -5 to +5:
//
// dy    Mercury      Venus        Mars         Jupiter      Saturn       Uranus       Neptune
// -5    ..X.....X..  ....XXX....  ...........  .......X...  .XXXXX.....  .....X.....  .X...X...X.
// -4    ...X...X...  ...X...X...  .....XXXXX.  .XXX...X...  ...X.......  ....XXX....  XXX.XXX.XXX
// -3    ....XXX....  ...X...X...  ........XX.  X...X..X...  ...X.......  ...X.X.X...  .X...X...X.
// -2    ...X...X...  ...X...X...  .......X.X.  X...X..X...  ...X.XXX...  ..X..X..X..  .X...X...X.
// -1    ...X...X...  ....XXX....  ......X..X.  ...X...X...  ...XX...X..  .....X.....  ..X..X..X..
//  0    ...X...X...  .....X.....  ..XXXX...X.  ..X....X...  ...X....X..  .....X.....  ...XXXXX...
// +1    ....XXX....  .....X.....  .X...X.....  .X.....X...  ...X....X..  ....XXX....  .....X.....
// +2    .....X.....  .XXXXXXXXX.  .X...X.....  XXXXXXXXXXX  ...X...X...  ...X...X...  .....X.....
// +3    .XXXXXXXXX.  .....X.....  .X...X.....  .......X...  ...X..X....  ...X.X.X...  ..XXXXXXX..
// +4    .....X.....  .....X.....  ..XXX......  .......X...  ...X..X....  ...X...X...  .....X.....
// +5    .....X.....  .....X.....  ...........  .......X...  .......XXX.  ....XXX....  .....X.....
#include "chart/tables/glyphs.hpp"

#include <array>

#include "platform/graphics.hpp"

namespace orbelia {
namespace {

constexpr std::array<GlyphOffset, 28> kMercuryPoints{{
    {-3, -5}, {3, -5},
    {-2, -4}, {2, -4},
    {-1, -3}, {0, -3}, {1, -3},
    {-2, -2}, {2, -2},
    {-2, -1}, {2, -1},
    {-2, 0}, {2, 0},
    {-1, 1}, {0, 1}, {1, 1},
    {0, 2},
    {-4, 3}, {-3, 3}, {-2, 3}, {-1, 3}, {0, 3}, {1, 3}, {2, 3}, {3, 3}, {4, 3},
    {0, 4},
    {0, 5},
}};

constexpr std::array<GlyphOffset, 26> kVenusPoints{{
    {-1, -5}, {0, -5}, {1, -5},
    {-2, -4}, {2, -4},
    {-2, -3}, {2, -3},
    {-2, -2}, {2, -2},
    {-1, -1}, {0, -1}, {1, -1},
    {0, 0},
    {0, 1},
    {-4, 2}, {-3, 2}, {-2, 2}, {-1, 2}, {0, 2}, {1, 2}, {2, 2}, {3, 2}, {4, 2},
    {0, 3},
    {0, 4},
    {0, 5},
}};

constexpr std::array<GlyphOffset, 25> kMarsPoints{{
    {0, -4}, {1, -4}, {2, -4}, {3, -4}, {4, -4},
    {3, -3}, {4, -3},
    {2, -2}, {4, -2},
    {1, -1}, {4, -1},
    {-3, 0}, {-2, 0}, {-1, 0}, {0, 0}, {4, 0},
    {-4, 1}, {0, 1},
    {-4, 2}, {0, 2},
    {-4, 3}, {0, 3},
    {-3, 4}, {-2, 4}, {-1, 4},
}};

constexpr std::array<GlyphOffset, 31> kJupiterPoints{{
    {2, -5},
    {-4, -4}, {-3, -4}, {-2, -4}, {2, -4},
    {-5, -3}, {-1, -3}, {2, -3},
    {-5, -2}, {-1, -2}, {2, -2},
    {-2, -1}, {2, -1},
    {-3, 0}, {2, 0},
    {-4, 1}, {2, 1},
    {-5, 2}, {-4, 2}, {-3, 2}, {-2, 2}, {-1, 2}, {0, 2}, {1, 2}, {2, 2}, {3, 2}, {4, 2}, {5, 2},
    {2, 3},
    {2, 4},
    {2, 5},
}};

constexpr std::array<GlyphOffset, 27> kSaturnPoints{{
    {-4, -5}, {-3, -5}, {-2, -5}, {-1, -5}, {0, -5},
    {-2, -4},
    {-2, -3},
    {-2, -2}, {0, -2}, {1, -2}, {2, -2},
    {-2, -1}, {-1, -1}, {3, -1},
    {-2, 0}, {3, 0},
    {-2, 1}, {3, 1},
    {-2, 2}, {2, 2},
    {-2, 3}, {1, 3},
    {-2, 4}, {1, 4},
    {2, 5}, {3, 5}, {4, 5},
}};

constexpr std::array<GlyphOffset, 25> kUranusPoints{{
    {0, -5},
    {-1, -4}, {0, -4}, {1, -4},
    {-2, -3}, {0, -3}, {2, -3},
    {-3, -2}, {0, -2}, {3, -2},
    {0, -1},
    {0, 0},
    {-1, 1}, {0, 1}, {1, 1},
    {-2, 2}, {2, 2},
    {-2, 3}, {0, 3}, {2, 3},
    {-2, 4}, {2, 4},
    {-1, 5}, {0, 5}, {1, 5},
}};

constexpr std::array<GlyphOffset, 37> kNeptunePoints{{
    {-4, -5}, {0, -5}, {4, -5},
    {-5, -4}, {-4, -4}, {-3, -4}, {-1, -4}, {0, -4}, {1, -4}, {3, -4}, {4, -4}, {5, -4},
    {-4, -3}, {0, -3}, {4, -3},
    {-4, -2}, {0, -2}, {4, -2},
    {-3, -1}, {0, -1}, {3, -1},
    {-2, 0}, {-1, 0}, {0, 0}, {1, 0}, {2, 0},
    {0, 1},
    {0, 2},
    {-3, 3}, {-2, 3}, {-1, 3}, {0, 3}, {1, 3}, {2, 3}, {3, 3},
    {0, 4},
    {0, 5},
}};

}  // namespace

const PlanetGlyph kMercuryGlyph{kMercuryPoints, kYellow};
const PlanetGlyph kVenusGlyph{kVenusPoints, kWhite};
const PlanetGlyph kMarsGlyph{kMarsPoints, kLightRed};
const PlanetGlyph kJupiterGlyph{kJupiterPoints, kBrown};
const PlanetGlyph kSaturnGlyph{kSaturnPoints, kBrown};
const PlanetGlyph kUranusGlyph{kUranusPoints, kLightGreen};
const PlanetGlyph kNeptuneGlyph{kNeptunePoints, kLightCyan};

}  // namespace orbelia
