// The texts of the body table's cells, built from a body's report. The plot
// draws these texts and the report command prints them, so the two agree.
#pragma once

#include <string>

#include "reduction/pipeline.hpp"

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

}  // namespace orbelia
