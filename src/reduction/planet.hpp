// The planets' reduction from orbital elements to the geocentric place:
// Kepler's equation, the heliocentric place with its perturbations, and the
// geocentric longitude, latitude, distance, diameter, elongations and
// horizontal parallax, seen with the Sun's geometric place.
#pragma once

#include "ephemeris/element_record.hpp"
#include "reduction/pipeline.hpp"
#include "reduction/topocentric.hpp"

namespace orbelia {

// Equatorial radius of a planet in kilometres; 0 for the Sun and the Moon.
double PlanetRadiusKm(Body body);

// Newton's method on Kepler's equation M = E - e sin E, in degrees, starting
// from E = M. It ends when a pass leaves E unchanged, or after
// kKeplerPassLimit passes with the last value: near huge mean anomalies the
// steps can fall into a cycle between neighbouring doubles and never settle.
inline constexpr int kKeplerPassLimit = 50;
struct KeplerSolution {
    double E = 0;     // eccentric anomaly, degrees (not reduced)
    int passes = 0;   // Newton steps taken
    double CosE = 1;  // cos E (from the last pass when it left E unchanged)
    double SinE = 0;  // sin E, the same way
};
KeplerSolution SolveKepler(double mean_anomaly, double eccentricity);

// The planet's place seen from the Sun, with the perturbations applied.
struct HeliocentricPlace {
    double Longitude = 0;  // l, degrees, not reduced
    double Latitude = 0;   // b, degrees
    double Radius = 0;     // r, AU
    int KeplerPasses = 0;
    // The sine and cosine of b, when formed with it (b unperturbed).
    bool LatitudeTrigKnown = false;
    double SinLatitude = 0, CosLatitude = 1;
};

// Reduction step 1 of a planet: Kepler's equation for the elements the
// series left in rec, then the heliocentric place.
HeliocentricPlace PlanetHeliocentric(const ElementRecord& rec);

// Reduction step 2 of a planet: the geocentric place from the heliocentric
// one and the Sun's geometric place of the plot's constants (copied into
// rec.SunLongitude and rec.SunDistance). Writes rec.Longitude (0..360),
// rec.Latitude and rec.Parallax, and the report's GeocentricDistance,
// GeocentricDiameter, ApparentElongation, ElongationInLongitude, Evening and
// KeplerPasses. Returns the sines and cosines of the geocentric latitude and
// longitude it wrote, for MakeTopocentric.
GeocentricTrig PlanetGeocentric(Body body, const PlotConstants& k, const HeliocentricPlace& h, ElementRecord& rec,
                                BodyReport& report);

// The angle whose cosine is c, 0..180, as the elongation from the Sun is
// taken from c = cos(lambda - sun) cos(beta).
double ElongationFromCosine(double c);

// The elongation in longitude as shown, 0..180, and its side: evening (east
// of the Sun) when lambda - sun, reduced to 0..360, is below 180.
struct LongitudeElongation {
    double shown = 0;
    bool evening = false;
};
LongitudeElongation ElongationInLongitude(double lambda, double sun);

}  // namespace orbelia
