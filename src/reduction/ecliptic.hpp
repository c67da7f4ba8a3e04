// What the almanac asks of the series and the reduction, in one place: the
// body table's numbers for a body at any instant (not only whole seconds),
// and the geocentric ecliptic places, distances and elongations behind the
// table's rows that phases, seasons, conjunctions, elongations, magnitudes
// and illuminated fractions are found from. Every value comes from the
// program's own series and reduction steps, as the plot forms it.
#pragma once

#include <array>

#include "reduction/pipeline.hpp"

namespace orbelia {

// The time argument and the sidereal time through one Universal Time day,
// from the plot's own time values at its 0h and 24h (both linear in the hour).
struct UtDay {
    double T0 = 0, TPerHour = 0;      // CenturiesSince1900
    double Lst0 = 0, LstPerHour = 0;  // hours, not reduced
};
// year, month, day: the Universal Time date; longitude west positive.
UtDay MakeUtDay(int year, int month, int day, double longitude);
// The plot's inputs ut_hours (0..24) after 0h UT of that day.
PlotInputs InputsAt(const UtDay& day, double ut_hours, double latitude, int atlas_epoch);

// A body's table numbers at these inputs (the plot's ComputeBody).
BodyReport BodyAt(Body body, const PlotInputs& in);
// All nine, in plot order (the plot's ComputeBodies).
std::array<BodyReport, kBodyCount> BodiesAt(const PlotInputs& in);

// The Sun's apparent ecliptic longitude, degrees (0..360 give or take the
// corrections SunPlace adds).
double SunApparentLongitude(double T);
// The Moon's geocentric ecliptic longitude as the plot keeps it, degrees.
double MoonGeocentricLongitude(double T);

// A planet's geocentric place with the Sun's geometric place it is seen with.
struct PlanetEcliptic {
    double Longitude = 0;     // lambda, 0..360
    double Latitude = 0;      // beta
    double Distance = 0;      // Delta, AU from the Earth
    double Radius = 0;        // r, AU from the Sun
    double SunLongitude = 0;  // geometric, as behind the table's elongation rows
    double SunDistance = 0;   // R, AU
    double ApparentElongation = 0;  // the table's "Apparent Elongation", 0..180
    bool Evening = false;           // east of the Sun
};
PlanetEcliptic PlanetEclipticAt(Body body, double T);

// The Moon's geocentric place and the Sun's apparent one, for its phase angle.
struct MoonEcliptic {
    double Longitude = 0, Latitude = 0;
    double SunLongitude = 0;   // apparent
    double DistanceOverSun = 0;  // the Moon's distance over the Sun's
};
MoonEcliptic MoonEclipticAt(double T);

}  // namespace orbelia
