#include "reduction/planet.hpp"

#include <cmath>

#include "timeangle/angles.hpp"
#include "timeangle/trig.hpp"

namespace orbelia {

namespace {

constexpr double kKmPerAu = 149600000.0;
// Horizontal parallax at 1 AU, degrees (8.794 seconds of arc).
constexpr double kParallaxAtOneAuDeg = 0.0024427777777;
// Twice the seconds of arc in a degree: the diameter from the semi-diameter.
constexpr double kDiameterArcsecPerDeg = 7200.0;


}  // namespace

double PlanetRadiusKm(Body body) {
    switch (body) {
    case Body::Mercury: return 2439;
    case Body::Venus: return 6052;
    case Body::Mars: return 3393;
    case Body::Jupiter: return 71377;
    case Body::Saturn: return 60028;
    case Body::Uranus: return 25588;
    case Body::Neptune: return 24760;
    default: return 0;
    }
}

KeplerSolution SolveKepler(double mean_anomaly, double eccentricity) {
    const double M = mean_anomaly, e = eccentricity, e_deg = kDegPerRad * eccentricity;
    KeplerSolution s;
    s.E = M;
    while (s.passes < kKeplerPassLimit) {
        const double E0 = s.E;
        const SinCos t = SinCosRad(E0 * kRadPerDeg);
        s.E = E0 + (M + e_deg * t.s - E0) / (1 - e * t.c);
        ++s.passes;
        if (s.E == E0) {
            // Settled: the sine and cosine of this pass are those of E.
            s.CosE = t.c;
            s.SinE = t.s;
            return s;
        }
    }
    // Stopped at the pass limit: E moved on the last pass.
    const SinCos last = SinCosRad(s.E * kRadPerDeg);
    s.CosE = last.c;
    s.SinE = last.s;
    return s;
}

HeliocentricPlace PlanetHeliocentric(const ElementRecord& r) {
    const KeplerSolution k = SolveKepler(r.MeanAnomaly, r.Eccentricity);
    const double e = r.Eccentricity;
    HeliocentricPlace h;
    h.KeplerPasses = k.passes;
    const double one_less = 1 - e * k.CosE;  // r / a
    h.Radius = r.SemiMajorAxis * one_less + r.RadiusPerturbation;
    // The true anomaly nu by its sine and cosine from those of E (the same
    // angle as 2 atan(sqrt((1 + e) / (1 - e)) tan(E / 2))), and the argument
    // of latitude u = (L - M - node) + nu by angle addition: u enters only
    // through its sine and cosine.
    const double cos_nu = (k.CosE - e) / one_less;
    const double sin_nu = std::sqrt((1 - e) * (1 + e)) * k.SinE / one_less;
    const SinCos w = SinCosRad((r.MeanLongitude - r.MeanAnomaly - r.AscendingNode) * kRadPerDeg);
    const double cos_u = cos_nu * w.c - sin_nu * w.s;
    const double sin_u = sin_nu * w.c + cos_nu * w.s;
    const SinCos ti = SinCosRad(r.Inclination * kRadPerDeg);
    h.Longitude = ArcTanXY(cos_u, sin_u * ti.c) + r.AscendingNode + r.LongitudePerturbation;
    const double sin_b = ti.s * sin_u;
    h.Latitude = ArcSinDeg(sin_b) + r.LatitudePerturbation;
    if (r.LatitudePerturbation == 0 && std::fabs(sin_b) <= 1) {
        // Unperturbed, the latitude's sine is sin i sin u itself.
        h.LatitudeTrigKnown = true;
        h.SinLatitude = sin_b;
        h.CosLatitude = std::sqrt((1 - sin_b) * (1 + sin_b));
    }
    return h;
}

GeocentricTrig PlanetGeocentric(Body body, const PlotConstants& k, const HeliocentricPlace& h, ElementRecord& rec,
                                BodyReport& report) {
    rec.SunLongitude = k.SunLongitude;
    rec.SunDistance = k.SunDistance;
    const double sun = k.SunLongitude;
    const double R = k.SunDistance;
    const double r = h.Radius;
    const double sin_b = h.LatitudeTrigKnown ? h.SinLatitude : SinDeg(h.Latitude);
    const double cos_b = h.LatitudeTrigKnown ? h.CosLatitude : CosDeg(h.Latitude);
    // Rectangular ecliptic co-ordinates with the x axis towards the Sun's
    // longitude, origin at the Earth.
    const double Y = r * cos_b * SinDeg(h.Longitude - sun);
    const double X = r * cos_b * CosDeg(h.Longitude - sun) + R;
    const double Z = r * sin_b;
    const double lambda = Norm360(ArcTanXY(X, Y) + sun);
    rec.Longitude = lambda;

    const double xy = std::sqrt(X * X + Y * Y);
    const double delta = std::sqrt(Z * Z + X * X + Y * Y);
    report.GeocentricDistance = delta;
    report.GeocentricDiameter =
        kDegPerRad * kDiameterArcsecPerDeg * ArcTan(PlanetRadiusKm(body) / (kKmPerAu * delta));

    const double beta = ArcSinDeg(Z / delta);
    rec.Latitude = beta;
    GeocentricTrig t;
    // The sines and cosines straight from the components: beta's from Z, the
    // distance in the ecliptic plane and delta; lambda's from the direction
    // lambda - sun, turned by the Sun's longitude.
    t.Latitude = SinCos{Z / delta, xy / delta};
    if (xy > 0) {
        t.Longitude = SinCos{Y / xy, X / xy} * SinCos{k.SinSunLongitude, k.CosSunLongitude};
    } else {
        t.Longitude = SinCosDeg(lambda);
    }

    // cos(lambda - sun) cos(beta) is X / delta.
    report.ApparentElongation = ElongationFromCosine(X / delta);
    const LongitudeElongation w = ElongationInLongitude(lambda, sun);
    report.ElongationInLongitude = w.shown;
    report.Evening = w.evening;

    rec.Parallax = kParallaxAtOneAuDeg / delta;
    report.KeplerPasses = h.KeplerPasses;
    return t;
}

double ElongationFromCosine(double c) {
    const double s = ArcSinDeg(c);
    return c > 0 ? 90 - std::fabs(s) : 90 + std::fabs(s);
}

LongitudeElongation ElongationInLongitude(double lambda, double sun) {
    // East of the Sun a planet sets after it: the evening sky.
    const double w = Norm360(lambda - sun);
    LongitudeElongation e;
    e.shown = w <= 180 ? w : 360 - w;
    e.evening = w < 180;
    return e;
}

}  // namespace orbelia
