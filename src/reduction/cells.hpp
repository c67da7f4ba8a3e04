// The texts of the body table's cells, built from a body's report. The plot
// draws these texts and the report command prints them, so the two agree.
#pragma once

#include <string>

#include "reduction/pipeline.hpp"

namespace orbelia {

// The y of table row 1..13 in chart-viewport co-ordinates.
inline constexpr int kTableRowY[kTableRows] = {268, 282, 296, 310, 324, 338, 352, 366, 380, 394, 408, 422, 436};
inline int TableRowY(int row) { return kTableRowY[row - 1]; }

// Where the Moon's phase name is drawn, centred over the Mercury and Venus
// cells of row 7, and in which colour.
inline constexpr int kPhaseNameX = 259;
inline constexpr int kPhaseNameY = 352;
inline constexpr int kPhaseNameColour = 15;
// The colour of every table value.
inline constexpr int kTableColour = 3;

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

}  // namespace orbelia
