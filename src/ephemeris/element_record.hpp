// The record through which the series hand one body's values to the
// reduction, and the series themselves: the Meeus low-precision theories with
// epoch 1900 January 0.5. Every operation is a pure function of T, the Julian
// centuries of 36525 days since JD 2415020.0, and writes only the fields its
// body uses. Angles in degrees, distances in AU.
#pragma once

namespace orbelia {

struct ElementRecord {
    double Longitude = 0;                // ecliptic longitude of the body
    double Latitude = 0;                 // ecliptic latitude (0 for the Sun)
    double Parallax = 0;                 // equatorial horizontal parallax
    double Obliquity = 0;                // apparent (Sun) or mean obliquity
    double SunLongitude = 0;             // geometric, 0..360; apparent after SunPlace
    double SunDistance = 0;              // AU; perturbed after SunPlace
    double MoonGeocentricLongitude = 0;  // kept when Longitude is made topocentric
    double MeanLongitude = 0;            // planet's L
    double SemiMajorAxis = 0;            // a, AU
    double Eccentricity = 0;             // e
    double Inclination = 0;              // i
    double AscendingNode = 0;            // Omega
    double MeanAnomaly = 0;              // M for Kepler's equation
    double LongitudePerturbation = 0;    // added to the heliocentric longitude
    double RadiusPerturbation = 0;       // added to the radius vector, AU
    double LatitudePerturbation = 0;     // added to the heliocentric latitude
};

// The mean anomalies the inner planets' perturbations are built from, degrees,
// not reduced.
struct MeanAnomalySet {
    double Sun = 0;      // M
    double Mercury = 0;  // M1
    double Venus = 0;    // M2
    double Mars = 0;     // M4
    double Jupiter = 0;  // M5
};

void SunGeometric(double T, ElementRecord& r);
// SunGeometric(T), then the apparent place.
void SunPlace(double T, ElementRecord& r);
MeanAnomalySet MeanAnomalies(double T);
void MoonPlace(double T, ElementRecord& r);
void MercuryElements(double T, ElementRecord& r);
void VenusElements(double T, ElementRecord& r);
void MarsElements(double T, ElementRecord& r);
void JupiterElements(double T, ElementRecord& r);
void SaturnElements(double T, ElementRecord& r);
void UranusElements(double T, ElementRecord& r);
void NeptuneElements(double T, ElementRecord& r);

}  // namespace orbelia
