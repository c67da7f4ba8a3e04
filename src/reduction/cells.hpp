// The texts of the body table's cells, built from a body's report. The plot
// draws these texts and the report command prints them, so the two agree.
#pragma once

#include <string>

#include "reduction/pipeline.hpp"
#include "timeangle/format.hpp"

namespace orbelia {

// The text of x with n decimals, held to at most 10 characters.
std::string TableNumberText(double x, int decimals);

std::string DistanceAuText(double au);            // "1.000_Au"
std::string DistanceKmText(double km);            // "384399_Km"
std::string PlanetDiameterText(double arcsec);    // "46.9\""
std::string ArcMinutesSecondsText(double arcsec); // "31'_59\""
std::string DegreesText(double degrees);          // "12.34" + degree sign
std::string ElongationInLongitudeText(double degrees, bool evening);
std::string AltitudeText(double degrees);         // "+0.00" + degree sign
std::string AzimuthText(double degrees, int sector);

// The label of table row 1..13 as drawn (the year and the epoch right-aligned
// in four characters in rows 1 to 4), e.g. "1994 Right_Ascension"; "" for
// another row.
std::string TableRowLabel(int row, int year, int atlas_epoch);

// Whether row 0..12 of the body's column has a value (the Moon's phase
// angle and topocentric values, the planets' elongations); the others are
// drawn hatched.
bool BodyHasCell(Body body, int row);

// The cells of BodyCells one at a time, without the heap: whether row 0..12
// of the body's column has a cell, and its text written at p, which has room
// for kMaxCellChars; PutCell returns the end of the text.
inline constexpr std::size_t kMaxCellChars = kMaxAngleTextChars;
bool HasCell(const BodyReport& r, int row);
char* PutCell(char* p, const BodyReport& r, int row);

}  // namespace orbelia
