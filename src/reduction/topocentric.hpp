// The body's place moved from the Earth's centre to the observer, and its
// right ascension and declination of date and for the atlas epoch.
#pragma once

#include "ephemeris/element_record.hpp"
#include "reduction/pipeline.hpp"
#include "timeangle/trig.hpp"

namespace orbelia {

// The observer's geocentric latitude from the geographic one, degrees.
double GeocentricLatitude(double latitude);
// Mean obliquity of the ecliptic for T, degrees.
double MeanObliquity(double T);

struct TopocentricPlace {
    double GeocentricLatitude = 0;  // phi', degrees
    // Rectangular ecliptic components of the topocentric direction, in units
    // of the geocentric distance: X = r' cos b' cos l', Y = r' cos b' sin l',
    // Z = r' sin b' (so r' is the topocentric distance over the geocentric one).
    double X = 0;
    double Y = 0;
    double Z = 0;
    // Sine and cosine of the topocentric longitude l' and latitude b' the
    // step left in rec.
    double SinLongitude = 0;
    double CosLongitude = 1;
    double SinLatitude = 0;
    double CosLatitude = 1;
};

// The sines and cosines of a geocentric place's latitude and longitude.
struct GeocentricTrig {
    SinCos Latitude;
    SinCos Longitude;
};
// Those of the place in rec.Latitude and rec.Longitude, from the angles (the
// Sun and the Moon; a planet's come from its geocentric step).
GeocentricTrig GeocentricTrigOf(const ElementRecord& rec);

// Reduction step: replaces rec.Longitude (into 0..360) and rec.Latitude with
// the topocentric place, by the parallax rec.Parallax, the plot's sidereal
// angle and observer's latitude, with trig the sines and cosines of the
// geocentric place in rec; sets rec.Obliquity to the mean obliquity for every
// body but the Sun, whose apparent obliquity from SunPlace stays. Must run
// exactly once per body. Where X vanishes the latitude is the pole on the
// side of Z (+90 or -90; 0 when Z is 0 too).
TopocentricPlace MakeTopocentric(Body body, const PlotConstants& k, const GeocentricTrig& trig, ElementRecord& rec);

struct EquatorialPlace {
    double RA = 0;   // hours, 0..24
    double Dec = 0;  // degrees
};

// Right ascension and declination of an ecliptic place for an obliquity.
EquatorialPlace EclipticToEquatorial(double longitude, double latitude, double obliquity);

// A place of the equinox of T precessed to the equinox of the year epoch.
EquatorialPlace PrecessToEpoch(const EquatorialPlace& of_date, double T, int epoch);

// The sines and cosines of the declination and of the right ascension of
// date.
struct EquatorialTrig {
    SinCos Dec;
    SinCos RA;
};
// Reduction step: RAOfDate, DecOfDate, AtlasRA and AtlasDec of the report,
// from the place MakeTopocentric has just left in rec (with its sines and
// cosines in topo) and the obliquity in rec. Returns the sines and cosines of
// the declination and right ascension of date (the latter straight from its
// rectangular components), for ReportHorizontal.
EquatorialTrig ReportEquatorial(const ElementRecord& rec, const PlotConstants& k, const TopocentricPlace& topo,
                                BodyReport& report);

}  // namespace orbelia
