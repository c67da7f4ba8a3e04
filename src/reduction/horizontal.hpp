// Hour angle, altitude and azimuth of a body from its place of date.
#pragma once

#include "reduction/pipeline.hpp"
#include "reduction/topocentric.hpp"

namespace orbelia {

struct HorizontalPlace {
    double HourAngle = 0;  // degrees, west positive, not reduced
    double Altitude = 0;   // degrees, no refraction
    double Azimuth = 0;    // degrees from north through east, 0..360
};

// ra in hours, dec in degrees, local sidereal time in hours, the observer's
// geographic latitude in degrees. A declination at a pole gives a finite
// azimuth (the tangent is held at a large finite value).
HorizontalPlace EquatorialToHorizontal(double ra_hours, double dec, double lst_hours, double latitude);

// Reduction step: HourAngle, Altitude, Azimuth and Sector of the report,
// from its RAOfDate and DecOfDate with their sines and cosines t as
// ReportEquatorial returned them (the hour angle's by angle addition from the
// sidereal angle and the right ascension), the local sidereal time of in and
// the observer's latitude of k.
void ReportHorizontal(const PlotInputs& in, const PlotConstants& k, const EquatorialTrig& t, BodyReport& report);

}  // namespace orbelia
