#include "chart/legend.hpp"

#include <array>
#include <cstdio>
#include <string>

#include "chart/symbols.hpp"
#include "platform/graphics.hpp"

namespace orbelia {
namespace {

// Table geometry, screen co-ordinates: the row-label column is x 0..126, then
// nine body columns of 57 pixels; 13 rows of 14 pixels from y 297.
constexpr int kLabelColumnRight = 126;
constexpr int kColumnWidth = 57;
constexpr int kFirstColumnCentre = 154;
constexpr int kTableTop = 297;
constexpr int kRowHeight = 14;
constexpr int kRowCount = 13;
constexpr int kBodyCount = 9;
constexpr int kLabelX = 4;

constexpr std::array<const char*, kBodyCount> kBodyNames{
    "Sun", "Moon", "Mercury", "Venus", "Mars", "Jupiter", "Saturn", "Uranus", "Neptune"};

// Labels of rows 5 to 13; rows 1 to 4 carry the year or the atlas epoch.
constexpr std::array<const char*, 9> kFixedRowLabels{
    "Geocentric_Diameter",    "Topocentric_Diameter", "Phase_Angle_(Degrees)",
    "Topocentric_Distance",   "Geocentric_Distance",  "Apparent_Elongation",
    "Elongation_in_Longitude", "Altitude_(Degrees)",  "Azimuth_(Deg_&_Sector)"};

struct SeedPoint {
    int x, y;
};

// The cells that never get a value, each marked by its column centre and its
// row's upper line plus 6. Row 7 of Mercury and Venus is left open: the Moon's
// phase name is written across both.
constexpr std::array<SeedPoint, 26> kHatchSeeds{{
    {154, 373}, {154, 387}, {154, 401}, {154, 429}, {154, 443},   // Sun: rows 6 7 8 10 11
    {211, 429}, {211, 443},                                       // Moon: rows 10 11
    {268, 373}, {268, 401},                                       // Mercury: rows 6 8
    {325, 373}, {325, 401},                                       // Venus: rows 6 8
    {382, 373}, {382, 387}, {382, 401},                           // Mars to Neptune: rows 6 7 8
    {439, 373}, {439, 387}, {439, 401},
    {496, 373}, {496, 387}, {496, 401},
    {553, 373}, {553, 387}, {553, 401},
    {610, 373}, {610, 387}, {610, 401},
}};

std::string YearLabel(int value, const char* rest) {
    char number[16];
    std::snprintf(number, sizeof number, "%4d", value);
    return std::string(number) + rest;
}

void KeyWord(Graphics& g, int x, int y, const char* key, const char* rest) {
    g.MoveTo(x, y);
    g.SetColor(kWhite);
    g.OutText(key);
    g.SetColor(kLightRed);
    g.OutText(rest);
}

}  // namespace

std::string TableRowLabel(int row, int year, int atlas_epoch) {
    switch (row) {
        case 1: return YearLabel(year, " Right_Ascension");
        case 2: return YearLabel(year, " Declination");
        case 3: return YearLabel(atlas_epoch, " Right_Ascension");
        case 4: return YearLabel(atlas_epoch, " Declination");
        default:
            if (row >= 5 && row <= kRowCount) return kFixedRowLabels[static_cast<std::size_t>(row - 5)];
            return {};
    }
}

void DrawChartLegend(Graphics& g, int year, int atlas_epoch) {
    // Grid: the vertical lines, then the break in the Mercury-Venus border of
    // row 7, then the horizontal lines.
    g.SetColor(kDarkGray);
    g.SetLineStyle(kSolidLine, 0, 1);
    g.Line(0, kTableTop, 0, kScreenHeight - 1);
    for (int k = 0; k <= kBodyCount; ++k) {
        const int x = kLabelColumnRight + kColumnWidth * k;
        g.Line(x, kTableTop, x, kScreenHeight - 1);
    }
    g.SetColor(kBlack);
    g.Line(297, 382, 297, 394);
    g.SetColor(kDarkGray);
    for (int r = 0; r <= kRowCount; ++r) {
        const int y = kTableTop + kRowHeight * r;
        g.Line(0, y, kScreenWidth - 1, y);
    }

    g.SetFillStyle(kCrossHatchFill, kDarkGray);
    for (const SeedPoint& seed : kHatchSeeds) g.FloodFill(seed.x, seed.y, kDarkGray);

    // Row labels, two pixels below each row's upper line.
    g.SetColor(kYellow);
    g.SetTextStyle(kSmallFont, 0, 4);
    g.SetTextJustify(kLeftText, kTopText);
    for (int row = 1; row <= kRowCount; ++row) {
        g.OutTextXY(kLabelX, kTableTop + 2 + kRowHeight * (row - 1),
                    TableRowLabel(row, year, atlas_epoch));
    }

    // Body names over their columns, with a legend of the symbols above them.
    g.SetColor(kLightRed);
    g.SetTextJustify(kCenterText, kTopText);
    for (int k = 0; k < kBodyCount; ++k) {
        g.OutTextXY(kFirstColumnCentre + kColumnWidth * k, 283, kBodyNames[k]);
    }
    g.SetTextJustify(kLeftText, kTopText);

    DrawSunSymbol(g, 154, 274);
    DrawMoonSymbol(g, 211, 274, 5);   // always the full Moon
    DrawMercurySymbol(g, 268, 276);
    DrawVenusSymbol(g, 325, 276);
    DrawMarsSymbol(g, 382, 276);
    DrawJupiterSymbol(g, 439, 276);
    DrawSaturnSymbol(g, 496, 276);
    DrawUranusSymbol(g, 553, 276);
    DrawNeptuneSymbol(g, 610, 276);

    // Key bar: the plot screen's four commands, the key letter in white and
    // the rest of the word following it.
    g.SetTextStyle(kBitmapFont, 0, 1);
    g.SetTextJustify(kLeftText, kTopText);
    KeyWord(g, 11, 266, "M", "enu");
    KeyWord(g, 11, 281, "I", "nput");
    KeyWord(g, 70, 266, "P", "lot");
    KeyWord(g, 70, 281, "Q", "uit");
}

}  // namespace orbelia
