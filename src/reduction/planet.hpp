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
// Several solutions side by side (at most kMaxKeplerTogether), each exactly
// as SolveKepler gives it.
inline constexpr int kMaxKeplerTogether = 9;
void SolveKeplerTogether(const double* mean_anomaly, const double* eccentricity, KeplerSolution* out, int n);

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
HeliocentricPlace PlanetHeliocentric(const ElementRecord& rec);
// The same with Kepler's equation for rec already solved.
HeliocentricPlace PlanetHeliocentric(const ElementRecord& rec, const KeplerSolution& kepler);
// The same for n planets at once (at most kMaxKeplerTogether), each exactly as alone.
void PlanetsHeliocentric(const ElementRecord* const* rec, const KeplerSolution* kepler, HeliocentricPlace* out, int n);

// From the heliocentric place and the Sun's geometric place in
// rec.SunLongitude and rec.SunDistance: writes rec.Longitude (0..360),
// rec.Latitude and rec.Parallax, and the report's GeocentricDistance,
// GeocentricDiameter, ApparentElongation, ElongationInLongitude, Evening.
// Returns the sine and cosine of the geocentric latitude it wrote.
SinCos PlanetGeocentric(Body body, const HeliocentricPlace& h, ElementRecord& rec, BodyReport& report);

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

// The whole reduction for a planet whose elements the series left in rec:
// the heliocentric place, then SunGeometric(T), then the geocentric place.
void ReducePlanet(Body body, double T, ElementRecord& rec, BodyReport& report);
// The geocentric half with the Sun's geometric place from the plot's
// constants; returns the sines and cosines of the geocentric latitude and
// longitude.
GeocentricTrig PlanetGeocentric(Body body, const PlotConstants& k, const HeliocentricPlace& h, ElementRecord& rec,
                                BodyReport& report);

}  // namespace orbelia
