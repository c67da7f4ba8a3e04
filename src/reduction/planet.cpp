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

namespace {

// One solution under way: Newton's step on M = E - e sin E in degrees.
struct KeplerRun {
    double M = 0, e = 0, e_deg = 0;
    // The value before the current one and its cosine, once there is one.
    double before = 0, cos_before = 1, sin_before = 0;
    KeplerSolution s;
};

KeplerRun StartKepler(double mean_anomaly, double eccentricity) {
    KeplerRun run;
    run.M = mean_anomaly;
    run.e = eccentricity;
    run.e_deg = kDegPerRad * eccentricity;
    run.s.E = mean_anomaly;
    return run;
}

// One pass; true when the solution is complete.
bool KeplerPass(KeplerRun& run) {
    KeplerSolution& s = run.s;
    const double E0 = s.E;
    const SinCos t = SinCosRad(E0 * kRadPerDeg);
    s.E = E0 + (run.M + run.e_deg * t.s - E0) / (1 - run.e * t.c);
    ++s.passes;
    if (s.E == E0) {
        s.CosE = t.c;
        s.SinE = t.s;
        return true;
    }
    if (s.passes >= 2 && s.E == run.before) {
        // A two-cycle: a step from E0 gives 'before' and a step from
        // 'before' gave E0, so the rest of the passes alternate between
        // the two. The value the pass limit stops at follows from the
        // parity of the passes left.
        if ((kKeplerPassLimit - s.passes) % 2 == 0) {
            s.CosE = run.cos_before;
            s.SinE = run.sin_before;
        } else {
            s.E = E0;
            s.CosE = t.c;
            s.SinE = t.s;
        }
        s.passes = kKeplerPassLimit;
        return true;
    }
    if (s.passes == kKeplerPassLimit) {
        // Stopped at the pass limit: E moved on the last pass.
        const SinCos last = SinCosRad(s.E * kRadPerDeg);
        s.CosE = last.c;
        s.SinE = last.s;
        return true;
    }
    run.before = E0;
    run.cos_before = t.c;
    run.sin_before = t.s;
    return false;
}

}  // namespace

KeplerSolution SolveKepler(double mean_anomaly, double eccentricity) {
    KeplerRun run = StartKepler(mean_anomaly, eccentricity);
    while (!KeplerPass(run)) {
    }
    return run.s;
}

void SolveKeplerTogether(const double* mean_anomaly, const double* eccentricity, KeplerSolution* out, int n) {
    // Each pass depends on the one before, so one solution alone waits on
    // its own sines and divisions; the passes of the others fill the gaps.
    KeplerRun runs[kMaxKeplerTogether];
    bool done[kMaxKeplerTogether] = {};
    for (int i = 0; i < n; ++i) runs[i] = StartKepler(mean_anomaly[i], eccentricity[i]);
    for (int left = n; left > 0;) {
        for (int i = 0; i < n; ++i) {
            if (!done[i] && KeplerPass(runs[i])) {
                done[i] = true;
                --left;
            }
        }
    }
    for (int i = 0; i < n; ++i) out[i] = runs[i].s;
}

HeliocentricPlace PlanetHeliocentric(const ElementRecord& rec) {
    return PlanetHeliocentric(rec, SolveKepler(rec.MeanAnomaly, rec.Eccentricity));
}

HeliocentricPlace PlanetHeliocentric(const ElementRecord& rec, const KeplerSolution& k) {
    const ElementRecord* one[] = {&rec};
    HeliocentricPlace h;
    PlanetsHeliocentric(one, &k, &h, 1);
    return h;
}

void PlanetsHeliocentric(const ElementRecord* const* rec, const KeplerSolution* kepler, HeliocentricPlace* out, int n) {
    // Step by step across the planets: each step of one planet waits on its
    // previous one, while the planets' steps are independent of each other.
    double c[kMaxKeplerTogether], s[kMaxKeplerTogether];
    double sin_u[kMaxKeplerTogether], sin_i[kMaxKeplerTogether];
    for (int p = 0; p < n; ++p) {
        const ElementRecord& r = *rec[p];
        const KeplerSolution& k = kepler[p];
        const double e = r.Eccentricity;
        HeliocentricPlace& h = out[p];
        h = HeliocentricPlace{};
        h.KeplerPasses = k.passes;
        const double one_less = 1 - e * k.CosE;  // r / a
        h.Radius = r.SemiMajorAxis * one_less + r.RadiusPerturbation;
        // The true anomaly nu by its sine and cosine from those of E (the
        // same angle as 2 atan(sqrt((1 + e) / (1 - e)) tan(E / 2))), and the
        // argument of latitude u = (L - M - node) + nu by angle addition:
        // u enters only through its sine and cosine.
        const double cos_nu = (k.CosE - e) / one_less;
        const double sin_nu = std::sqrt((1 - e) * (1 + e)) * k.SinE / one_less;
        const SinCos w = SinCosRad((r.MeanLongitude - r.MeanAnomaly - r.AscendingNode) * kRadPerDeg);
        const double cos_u = cos_nu * w.c - sin_nu * w.s;
        sin_u[p] = sin_nu * w.c + cos_nu * w.s;
        const SinCos ti = SinCosRad(r.Inclination * kRadPerDeg);
        c[p] = cos_u;
        s[p] = sin_u[p] * ti.c;
        sin_i[p] = ti.s;
    }
    for (int p = 0; p < n; ++p) {
        out[p].Longitude = ArcTanXY(c[p], s[p]) + rec[p]->AscendingNode + rec[p]->LongitudePerturbation;
    }
    for (int p = 0; p < n; ++p) {
        const ElementRecord& r = *rec[p];
        HeliocentricPlace& h = out[p];
        const double sin_b = sin_i[p] * sin_u[p];
        h.Latitude = ArcSinDeg(sin_b) + r.LatitudePerturbation;
        if (r.LatitudePerturbation == 0 && std::fabs(sin_b) <= 1) {
            // Unperturbed, the latitude's sine is sin i sin u itself.
            h.LatitudeTrigKnown = true;
            h.SinLatitude = sin_b;
            h.CosLatitude = std::sqrt((1 - sin_b) * (1 + sin_b));
        }
    }
}

namespace {

// sun: the sine and cosine of rec.SunLongitude where the caller has them.
GeocentricTrig Geocentric(Body body, const HeliocentricPlace& h, ElementRecord& rec, BodyReport& report,
                          const SinCos* sun_trig) {
    const double sun = rec.SunLongitude;
    const double R = rec.SunDistance;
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
        kDegPerRad * kDiameterArcsecPerDeg * std::atan(PlanetRadiusKm(body) / (kKmPerAu * delta));

    const double beta = ArcSinDeg(Z / delta);
    rec.Latitude = beta;
    GeocentricTrig t;
    // The sines and cosines straight from the components: beta's from Z, the
    // distance in the ecliptic plane and delta; lambda's from the direction
    // lambda - sun, turned by the Sun's longitude.
    t.Latitude = SinCos{Z / delta, xy / delta};
    if (sun_trig != nullptr && xy > 0) {
        const double c = X / xy, s = Y / xy;
        t.Longitude = SinCos{s * sun_trig->c + c * sun_trig->s, c * sun_trig->c - s * sun_trig->s};
    } else {
        t.Longitude = SinCos{SinDeg(lambda), CosDeg(lambda)};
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

}  // namespace

SinCos PlanetGeocentric(Body body, const HeliocentricPlace& h, ElementRecord& rec, BodyReport& report) {
    return Geocentric(body, h, rec, report, nullptr).Latitude;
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

void ReducePlanet(Body body, double T, ElementRecord& rec, BodyReport& report) {
    const HeliocentricPlace h = PlanetHeliocentric(rec);
    SunGeometric(T, rec);
    PlanetGeocentric(body, h, rec, report);
}

GeocentricTrig PlanetGeocentric(Body body, const PlotConstants& k, const HeliocentricPlace& h, ElementRecord& rec,
                                BodyReport& report) {
    rec.SunLongitude = k.SunLongitude;
    rec.SunDistance = k.SunDistance;
    const SinCos sun{k.SinSunLongitude, k.CosSunLongitude};
    return Geocentric(body, h, rec, report, &sun);
}

}  // namespace orbelia
