/*
 * Turns a time into the plot's numbers along two routes. One samples the time values at both ends
 * of a day, interpolates them to an hour and hands the resulting inputs to the pipeline. The other
 * takes T alone and runs just the series, with the geocentric step for a planet, since these
 * places need no observer.
 */
#include "reduction/ecliptic.hpp"

#include "ephemeris/element_record.hpp"
#include "reduction/planet.hpp"
#include "timeangle/angles.hpp"
#include "timeangle/calendar.hpp"
#include "timeangle/trig.hpp"

namespace orbelia {

// Norm24 absorbs a sidereal time that passes 24 during the day: from 23.98 to 0.0457 the
// difference -23.9343 becomes 0.0657, and 24.0657 / 24 gives about 1.00274 per hour.
UtDay MakeUtDay(int year, int month, int day, double longitude) {
    ObservationInstant at{year, month, day};
    const TimeValues start = ComputeTimeValues(at, 0, longitude);
    at.Hour = 24;  // the end of the same day: 24 hours stays 24
    const TimeValues end = ComputeTimeValues(at, 0, longitude);
    UtDay d;
    d.T0 = start.CenturiesSince1900;
    d.TPerHour = (end.CenturiesSince1900 - start.CenturiesSince1900) / 24;
    d.Lst0 = start.LocalSiderealTime;
    // A day of Universal Time is a little more than a day of sidereal time.
    d.LstPerHour = (24 + Norm24(end.LocalSiderealTime - start.LocalSiderealTime)) / 24;
    return d;
}

PlotInputs InputsAt(const UtDay& day, double ut_hours, double latitude, int atlas_epoch) {
    PlotInputs in;
    in.T = day.T0 + day.TPerHour * ut_hours;
    in.LocalSiderealTime = Norm24(day.Lst0 + day.LstPerHour * ut_hours);
    in.Latitude = latitude;
    in.AtlasEpoch = atlas_epoch;
    return in;
}

// Forms the constants anew on each call; for all the bodies at one instant BodiesAt forms them
// once.
BodyReport BodyAt(Body body, const PlotInputs& in) { return ComputeBody(body, in, MakePlotConstants(in)); }

std::array<BodyReport, kBodyCount> BodiesAt(const PlotInputs& in) { return ComputeBodies(in); }

double SunApparentLongitude(double T) {
    ElementRecord sun;
    SunPlace(T, sun);
    return sun.SunLongitude;
}

double MoonGeocentricLongitude(double T) {
    ElementRecord moon;
    MoonPlace(T, moon);
    return moon.MoonGeocentricLongitude;
}

// body must be a planet, because SeriesFor has no function to call for the Sun or the Moon.
PlanetEcliptic PlanetEclipticAt(Body body, double T) {
    ElementRecord rec;
    SeriesFor(body)(T, rec);
    const HeliocentricPlace h = PlanetHeliocentric(rec);
    // The Sun's geometric place as a plot of T holds it.
    PlotInputs in;
    // T is enough: PlanetGeocentric reads only the Sun's values from the constants, not the
    // observer's.
    in.T = T;
    const PlotConstants k = MakePlotConstants(in);
    BodyReport report;
    report.body = body;
    PlanetGeocentric(body, k, h, rec, report);
    PlanetEcliptic p;
    p.Longitude = rec.Longitude;
    p.Latitude = rec.Latitude;
    p.Distance = report.GeocentricDistance;
    p.Radius = h.Radius;
    p.SunLongitude = rec.SunLongitude;
    p.SunDistance = rec.SunDistance;
    p.ApparentElongation = report.ApparentElongation;
    p.Evening = report.Evening;
    return p;
}

// Two records keep the parallaxes apart; 0.00244 degrees for the Sun and 0.95 for the Moon give a
// ratio near 0.0026.
MoonEcliptic MoonEclipticAt(double T) {
    ElementRecord moon, sun;
    MoonPlace(T, moon);
    SunPlace(T, sun);
    MoonEcliptic m;
    m.Longitude = moon.MoonGeocentricLongitude;
    m.Latitude = moon.Latitude;
    m.SunLongitude = sun.SunLongitude;
    // Each distance in Earth radii is one over the sine of its parallax.
    m.DistanceOverSun = SinDeg(sun.Parallax) / SinDeg(moon.Parallax);
    return m;
}

}  // namespace orbelia
