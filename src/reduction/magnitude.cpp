#include "reduction/magnitude.hpp"

#include <algorithm>
#include <cmath>

#include "reduction/planet.hpp"
#include "timeangle/angles.hpp"
#include "timeangle/logarithm.hpp"
#include "timeangle/trig.hpp"

namespace orbelia {

namespace {

// The angle 0..180 whose cosine is c (held to -1..1).
double AngleOfCosine(double c) {
    c = std::clamp(c, -1.0, 1.0);
    return ArcTanXY(c, std::sqrt((1 - c) * (1 + c)));
}

}  // namespace

double PlanetPhaseAngle(double r, double delta, double R) {
    return AngleOfCosine((r * r + delta * delta - R * R) / (2 * r * delta));
}

double MoonPhaseAngle(const MoonEcliptic& m) {
    // The elongation psi from the Sun, then tan i = sin psi / (Delta/R - cos psi).
    const double psi = ElongationFromCosine(CosDeg(m.Latitude) * CosDeg(m.Longitude - m.SunLongitude));
    return ArcTanXY(m.DistanceOverSun - CosDeg(psi), SinDeg(psi));
}

double IlluminatedFraction(double phase_angle) { return (1 + CosDeg(phase_angle)) / 2; }

double SaturnRingTilt(double longitude, double latitude, double T) {
    const double t = T - 1;  // centuries from J2000.0: JD 2451545 is 36525 days after 2415020
    const double I = 28.075216 - 0.012998 * t + 0.000004 * t * t;
    const double W = 169.508470 + 1.394681 * t + 0.000412 * t * t;
    return ArcSinDeg(SinDeg(I) * CosDeg(latitude) * SinDeg(longitude - W) - CosDeg(I) * SinDeg(latitude));
}

double VisualMagnitude(Body body, const PlanetEcliptic& p, double T) {
    const double i = PlanetPhaseAngle(p.Radius, p.Distance, p.SunDistance);
    const double base = 5 * Log10(p.Radius * p.Distance);
    switch (body) {
    case Body::Mercury: return -0.42 + base + 0.0380 * i - 0.000273 * i * i + 0.000002 * i * i * i;
    case Body::Venus: return -4.40 + base + 0.0009 * i + 0.000239 * i * i - 0.00000065 * i * i * i;
    case Body::Mars: return -1.52 + base + 0.016 * i;
    case Body::Jupiter: return -9.40 + base + 0.005 * i;
    case Body::Saturn: {
        // The difference of the Saturnicentric longitudes of the Sun and the
        // Earth in the ring plane stays within a fraction of a degree of i.
        const double B = SaturnRingTilt(p.Longitude, p.Latitude, T);
        const double sB = SinDeg(B);
        return -8.88 + base + 0.044 * i - 2.60 * std::fabs(sB) + 1.25 * sB * sB;
    }
    case Body::Uranus: return -7.19 + base;
    case Body::Neptune: return -6.87 + base;
    default: return 0;
    }
}

}  // namespace orbelia
