#pragma once

#include <string>

namespace orbelia {
struct Session;

// An atlas position carried to the instant and into the observer's sky.
struct AtlasResult {
    double RightAscension = 0;   // of date, hours, 0..24
    double Declination = 0;      // of date, degrees
    double HourAngle = 0;        // degrees, positive west, not reduced
    double Altitude = 0;         // degrees, no refraction
    double Azimuth = 0;          // degrees from north through east, 0..360
    int Octant = 1;              // CompassOctant of the azimuth
};

// Pure: precesses (ra_hours, dec_deg) for the equinox of the year atlas_epoch
// to the instant T (Julian centuries since 1900 January 0.5) with Newcomb's
// angles, then forms the hour angle, altitude and azimuth for the local
// sidereal time (hours) and the latitude (degrees, north positive).
AtlasResult ConvertAtlasPosition(double ra_hours, double dec_deg, int atlas_epoch, double T,
                                 double lst_hours, double latitude);

// "North", "North East", ... "North West" for an octant 1..8.
const char* CompassPointName(int octant);

// The two result lines as drawn: "+35.559\xF8" and "245.409\xF8 South West".
std::string AtlasAltitudeText(double altitude);
std::string AtlasAzimuthText(double azimuth, int octant);

void AtlasConversionScreen(Session& session);
}  // namespace orbelia
