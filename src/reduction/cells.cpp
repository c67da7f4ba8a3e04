/*
 * Turns the numbers of a BodyReport into the short texts of the table of bodies, and gives the row
 * labels and which rows a body fills. The Put functions write at a pointer and return the new end,
 * so that number, sign and unit can be chained; they neither terminate the text nor check for
 * room. The functions that return strings run them on a local buffer through TextOf. BodyCells
 * asks HasCell about each row and has PutCell write those that apply. Cells count rows from 0 but
 * TableRowLabel counts from 1, so label n belongs to cell n - 1.
 */
#include "reduction/cells.hpp"

#include <algorithm>
#include <array>
#include <cstdio>
#include <cstring>
#include <string_view>

#include "platform/cp437.hpp"
#include "timeangle/format.hpp"

namespace orbelia {

namespace {

// Table numbers are cut to ten characters.
constexpr std::size_t kMaxNumberChars = 10;
constexpr double kArcsecPerDeg = 3600.0;

constexpr const char* kPhaseNames[8] = {"New Moon",  "Waxing Crecent", "First Quarter", "Waxing Gibbous",
                                        "Full Moon", "Waning Gibbous", "Last Quarter",  "Waning Crecent"};
constexpr const char* kSectorNames[8] = {"N", "NE", "E", "SE", "S", "SW", "W", "NW"};

// Labels of rows 5 to 13; rows 1 to 4 carry the year or the atlas epoch.
constexpr std::array<const char*, 9> kFixedRowLabels{
    "Geocentric_Diameter",    "Topocentric_Diameter", "Phase_Angle_(Degrees)",
    "Topocentric_Distance",   "Geocentric_Distance",  "Apparent_Elongation",
    "Elongation_in_Longitude", "Altitude_(Degrees)",  "Azimuth_(Deg_&_Sector)"};

// Pads the number to four columns, so 987 becomes " 987"; longer numbers widen the label instead
// of being cut.
std::string YearLabel(int value, const char* rest) {
    char number[16];
    std::snprintf(number, sizeof number, "%4d", value);
    return std::string(number) + rest;
}

char* Put(char* p, std::string_view text) {
    std::memcpy(p, text.data(), text.size());
    return p + text.size();
}

// Each cell's text is written at p, which has room for kMaxCellChars; each
// returns the end of the text.
char* PutTableNumber(char* p, double x, int decimals) {
    // The number is written to a buffer of its own because it may be longer than the cell allows.
    // The cut drops characters from the right without rounding: 12345678.901 becomes 12345678.9.
    char buffer[kMaxFixedChars];
    const char* end = PutFixedText(buffer, x, decimals);
    const auto n = std::min(static_cast<std::size_t>(end - buffer), kMaxNumberChars);
    return Put(p, std::string_view(buffer, n));
}

// The unit is added after the cut, so even a number of the full ten characters keeps it.
char* PutDistanceAu(char* p, double au) { return Put(PutTableNumber(p, au, 3), "_Au"); }
char* PutDistanceKm(char* p, double km) { return Put(PutTableNumber(p, km, 0), "_Km"); }
char* PutPlanetDiameter(char* p, double arcsec) { return Put(PutTableNumber(p, arcsec, 1), "\""); }
// PutAngleText is given degrees: 1800 arcseconds go in as 0.5.
char* PutArcMinutesSeconds(char* p, double arcsec) { return PutAngleText(p, arcsec / kArcsecPerDeg, 'S'); }

char* PutDegrees(char* p, double degrees) {
    p = PutTableNumber(p, degrees, 2);
    *p++ = kDegreeSign;
    return p;
}

char* PutElongationInLongitude(char* p, double degrees, bool evening) {
    return Put(PutDegrees(p, degrees), evening ? "_Ev" : "_Mo");
}

char* PutAltitude(char* p, double degrees) {
    // Only zero and positive altitudes get a sign here; negative ones bring their minus with the
    // number.
    if (degrees >= 0) *p++ = '+';
    return PutDegrees(p, degrees);
}

// An azimuth of 87.5 in sector 3 gives 87.50, the degree sign and "_E". A sector outside 1 to 8
// leaves the text ending in the underscore.
char* PutAzimuth(char* p, double degrees, int sector) {
    p = PutDegrees(p, degrees);
    *p++ = '_';
    return Put(p, SectorName(sector));
}

// put fills the buffer and returns its end before the string is constructed, and the string copies
// just that span, so no terminator is needed.
template <typename PutFn>
std::string TextOf(PutFn put) {
    char buffer[kMaxCellChars];
    return std::string(buffer, put(buffer));
}

}  // namespace

// Indices count from 1: 5 gives "Full Moon". Anything outside 1 to 8 gives an empty text instead
// of a read outside the array.
const char* PhaseName(int phase_index) {
    return phase_index >= 1 && phase_index <= 8 ? kPhaseNames[phase_index - 1] : "";
}

const char* SectorName(int sector) { return sector >= 1 && sector <= 8 ? kSectorNames[sector - 1] : ""; }

std::string TableNumberText(double x, int decimals) {
    return TextOf([&](char* p) { return PutTableNumber(p, x, decimals); });
}
std::string DistanceAuText(double au) {
    return TextOf([&](char* p) { return PutDistanceAu(p, au); });
}
std::string DistanceKmText(double km) {
    return TextOf([&](char* p) { return PutDistanceKm(p, km); });
}
std::string PlanetDiameterText(double arcsec) {
    return TextOf([&](char* p) { return PutPlanetDiameter(p, arcsec); });
}
std::string ArcMinutesSecondsText(double arcsec) {
    return TextOf([&](char* p) { return PutArcMinutesSeconds(p, arcsec); });
}
std::string DegreesText(double degrees) {
    return TextOf([&](char* p) { return PutDegrees(p, degrees); });
}
std::string ElongationInLongitudeText(double degrees, bool evening) {
    return TextOf([&](char* p) { return PutElongationInLongitude(p, degrees, evening); });
}
std::string AltitudeText(double degrees) {
    return TextOf([&](char* p) { return PutAltitude(p, degrees); });
}
std::string AzimuthText(double degrees, int sector) {
    return TextOf([&](char* p) { return PutAzimuth(p, degrees, sector); });
}

std::string TableRowLabel(int row, int year, int atlas_epoch) {
    switch (row) {
        case 1: return YearLabel(year, " Right_Ascension");
        case 2: return YearLabel(year, " Declination");
        case 3: return YearLabel(atlas_epoch, " Right_Ascension");
        case 4: return YearLabel(atlas_epoch, " Declination");
        default:
            // Row 5 is entry 0 and row 13 entry 8, so kTableRows may not grow without a label
            // added to the array.
            if (row >= 5 && row <= kTableRows) return kFixedRowLabels[static_cast<std::size_t>(row - 5)];
            return {};
    }
}

bool HasCell(const BodyReport& r, int row) { return BodyHasCell(r.body, row); }

// Rows count from 0 here. Rows 5 to 7 belong to the Moon alone, rows 9 and 10 to the planets, and
// the remaining rows of the table to every body.
bool BodyHasCell(Body body, int row) {
    const bool sun = body == Body::Sun;
    const bool moon = body == Body::Moon;
    switch (row) {
        case 5:
        case 6:
        case 7: return moon;
        case 9:
        case 10: return !sun && !moon;
        default: return row >= 0 && row < kTableRows;
    }
}

// Does not ask whether the body has the row; callers check HasCell first, or a field that means
// nothing for the body would be printed. An unknown row writes nothing and returns p unchanged.
char* PutCell(char* p, const BodyReport& r, int row) {
    const bool sun = r.body == Body::Sun;
    const bool moon = r.body == Body::Moon;
    switch (row) {
        case 0: return PutAngleText(p, r.RAOfDate, 'R');
        case 1: return PutAngleText(p, r.DecOfDate, 'D');
        case 2: return PutAngleText(p, r.AtlasRA, 'R');
        case 3: return PutAngleText(p, r.AtlasDec, 'D');
        case 4:
            // The Sun and the Moon are large enough for minutes and seconds of arc; the planets
            // get arcseconds with one decimal.
            return sun || moon ? PutArcMinutesSeconds(p, r.GeocentricDiameter)
                               : PutPlanetDiameter(p, r.GeocentricDiameter);
        case 5: return PutArcMinutesSeconds(p, r.TopocentricDiameter);
        case 6: return PutDegrees(p, r.MoonPhaseAngle);
        case 7: return PutDistanceKm(p, r.TopocentricDistance);
        // Within this one row the unit changes with the body: kilometres for the Moon,
        // astronomical units for the Sun and the planets.
        case 8: return moon ? PutDistanceKm(p, r.GeocentricDistance) : PutDistanceAu(p, r.GeocentricDistance);
        case 9: return PutDegrees(p, r.ApparentElongation);
        case 10: return PutElongationInLongitude(p, r.ElongationInLongitude, r.Evening);
        case 11: return PutAltitude(p, r.Altitude);
        case 12: return PutAzimuth(p, r.Azimuth, r.Sector);
        default: return p;
    }
}

std::array<std::optional<std::string>, kTableRows> BodyCells(const BodyReport& r) {
    std::array<std::optional<std::string>, kTableRows> c;
    char buffer[kMaxCellChars];
    for (int row = 0; row < kTableRows; ++row) {
        // The buffer can be reused for each row because emplace copies the text. A row the body
        // lacks stays an empty optional.
        if (HasCell(r, row)) c[row].emplace(buffer, PutCell(buffer, r, row));
    }
    return c;
}

}  // namespace orbelia
