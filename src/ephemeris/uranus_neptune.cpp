// Uranus and Neptune: mean orbital elements as polynomials in T, referred to
// the ecliptic and mean equinox of date. The perturbations by Jupiter, Saturn
// and each other come in two stages: sums in the argument H = 2G - S folded
// into the elements before Kepler's equation, and perturbations of the
// heliocentric longitude, radius vector and latitude left for the reduction
// to add afterwards.
#include <cmath>

#include "ephemeris/element_record.hpp"
#include "ephemeris/series_detail.hpp"
#include "ephemeris/series_tables.hpp"
#include "ephemeris/series_terms.hpp"
#include "timeangle/angles.hpp"
#include "timeangle/trig.hpp"

namespace orbelia {

namespace {

using series::PeriodicTerm;
using series::SumTerms;

// Mean longitudes of Jupiter (P), Saturn (Q), Uranus (S) and Neptune (G),
// degrees, advancing with their sidereal mean motions.
struct GiantLongitudes {
    double p, q, s, g;
};

GiantLongitudes FormLongitudes(double T) {
    return {237.47555 + 3034.9061 * T, 265.9165 + 1222.1139 * T, 243.51721 + 428.4677 * T,
            83.76922 + 218.4901 * T};
}

double UranusEccentricity(double T) { return Polynomial(0.0463444, -0.00002658, 0.000000077, 0, T); }
double NeptuneEccentricity(double T) { return Polynomial(0.00899704, 0.00000633, -0.000000002, 0, T); }

// The tables are in series_tables.hpp, generated from
// tools/series/uranus-perturbations.csv and neptune-perturbations.csv.

namespace uranus {

using namespace series::uranus;  // the factor names and the tables

struct Arguments {
    double nu = 0;
    double factors[kUranusFactorCount] = {};
};

Arguments FormArguments(double T) {
    const GiantLongitudes l = FormLongitudes(T);
    Arguments a;
    a.nu = T / 5 + 0.1;
    const double h = (2 * l.g - l.s) * kRadPerDeg;
    const double zeta = (l.s - l.p) * kRadPerDeg;
    const double eta = (l.s - l.q) * kRadPerDeg;
    const double theta = (l.g - l.s) * kRadPerDeg;
    const double w = (2 * l.p - 6 * l.q + 3 * l.s) * kRadPerDeg;
    const double s = l.s * kRadPerDeg;
    double* f = a.factors;
    f[kOne] = 1;
    // The multiples and sums of the arguments by angle addition from their
    // sines and cosines.
    const SinCos th = SinCosRad(h), th2 = th * th;
    const SinCos tz = SinCosRad(zeta);
    const SinCos ts = SinCosRad(s), ts2 = ts * ts;
    const SinCos te = SinCosRad(eta), te2 = te * te, te4 = te2 * te2;
    const SinCos tt = SinCosRad(theta), tt2 = tt * tt, tt3 = tt2 * tt, tt4 = tt3 * tt;
    const SinCos tse = ts * te, ts2e = ts2 * te, ts3t = ts * tt3;
    f[kSinH] = th.s;
    f[kCosH] = th.c;
    f[kSin2H] = th2.s;
    f[kCos2H] = th2.c;
    f[kSinW] = Sine(w);
    f[kSinZeta] = tz.s;
    f[kCosZeta] = tz.c;
    f[kSinS] = ts.s;
    f[kCosS] = ts.c;
    f[kSin2S] = ts2.s;
    f[kCos2S] = ts2.c;
    f[kSinEta] = te.s;
    f[kCosEta] = te.c;
    f[kSin4Eta] = te4.s;
    f[kSinTheta] = tt.s;
    f[kCosTheta] = tt.c;
    f[kSin2Theta] = tt2.s;
    f[kCos2Theta] = tt2.c;
    f[kSin3Theta] = tt3.s;
    f[kCos3Theta] = tt3.c;
    f[kCos4Theta] = tt4.c;
    f[kSinSPlusEta] = tse.s;
    f[kCosSPlusEta] = tse.c;
    f[kCos2SPlusEta] = ts2e.c;
    f[kSinSPlus3Theta] = ts3t.s;
    return a;
}

OuterPerturbations Sums(const Arguments& a, double T) {
    OuterPerturbations p;
    p.A = SumTerms(kUranusA, a.factors, a.nu);
    p.B = SumTerms(kUranusB, a.factors, a.nu);
    p.DeltaE = SumTerms(kUranusDeltaE, a.factors, a.nu);
    p.DeltaA = SumTerms(kUranusDeltaA, a.factors, a.nu);
    p.K = p.A - p.B / UranusEccentricity(T);
    return p;
}

}  // namespace uranus

namespace neptune {

using namespace series::neptune;  // the factor names and the tables

struct Arguments {
    double nu = 0;
    double factors[kNeptuneFactorCount] = {};
};

Arguments FormArguments(double T) {
    const GiantLongitudes l = FormLongitudes(T);
    Arguments a;
    a.nu = T / 5 + 0.1;
    const double h = (2 * l.g - l.s) * kRadPerDeg;
    const double zeta = (l.g - l.p) * kRadPerDeg;
    const double eta = (l.g - l.q) * kRadPerDeg;
    const double theta = (l.g - l.s) * kRadPerDeg;
    const double g = l.g * kRadPerDeg;
    double* f = a.factors;
    f[kOne] = 1;
    const SinCos th = SinCosRad(h), th2 = th * th;
    const SinCos tt = SinCosRad(theta), tt2 = tt * tt;
    f[kSinH] = th.s;
    f[kCosH] = th.c;
    f[kSin2H] = th2.s;
    f[kCos2H] = th2.c;
    f[kSinG] = Sine(g);
    f[kCosG] = Cosine(g);
    f[kSinZeta] = Sine(zeta);
    f[kCosZeta] = Cosine(zeta);
    f[kSinEta] = Sine(eta);
    f[kCosEta] = Cosine(eta);
    f[kCosTheta] = tt.c;
    f[kSin2Theta] = tt2.s;
    f[kCos2Theta] = tt2.c;
    return a;
}

OuterPerturbations Sums(const Arguments& a, double T) {
    OuterPerturbations p;
    p.A = SumTerms(kNeptuneA, a.factors, a.nu);
    p.B = SumTerms(kNeptuneB, a.factors, a.nu);
    p.DeltaE = SumTerms(kNeptuneDeltaE, a.factors, a.nu);
    p.DeltaA = SumTerms(kNeptuneDeltaA, a.factors, a.nu);
    p.K = p.A - p.B / NeptuneEccentricity(T);
    return p;
}

}  // namespace neptune

}  // namespace

OuterPerturbations UranusPerturbations(double T) { return uranus::Sums(uranus::FormArguments(T), T); }

OuterPerturbations NeptunePerturbations(double T) { return neptune::Sums(neptune::FormArguments(T), T); }

void UranusElements(double T, ElementRecord& r) {
    const uranus::Arguments a = uranus::FormArguments(T);
    const OuterPerturbations p = uranus::Sums(a, T);
    r.MeanLongitude = Polynomial(244.19747, 429.863546, 0.000316, -0.0000006, T) + p.A;
    r.Eccentricity = UranusEccentricity(T) + p.DeltaE;
    r.SemiMajorAxis = 19.21814 + p.DeltaA;
    r.Inclination = Polynomial(0.772464, 0.0006253, 0.0000395, 0, T);
    r.AscendingNode = Polynomial(73.477111, 0.4986678, 0.0013117, 0, T);
    r.MeanAnomaly = Polynomial(72.64878, 428.37911, 0.000079, 0, T) + p.K;
    r.RadiusPerturbation = SumTerms(uranus::kUranusRadius, a.factors, a.nu);
    r.LongitudePerturbation = SumTerms(uranus::kUranusLongitude, a.factors, a.nu);
    r.LatitudePerturbation = SumTerms(uranus::kUranusLatitude, a.factors, a.nu);
}

void NeptuneElements(double T, ElementRecord& r) {
    const neptune::Arguments a = neptune::FormArguments(T);
    const OuterPerturbations p = neptune::Sums(a, T);
    r.MeanLongitude = Polynomial(84.457994, 219.885914, 0.0003205, -0.0000006, T) + p.A;
    r.Eccentricity = NeptuneEccentricity(T) + p.DeltaE;
    r.SemiMajorAxis = 30.10957 + p.DeltaA;
    r.Inclination = Polynomial(1.779242, -0.0095436, -0.0000091, 0, T);
    r.AscendingNode = Polynomial(130.681389, 1.098935, 0.00024987, -0.000004718, T);
    r.MeanAnomaly = Polynomial(37.73063, 218.46134, -0.00007, 0, T) + p.K;
    r.RadiusPerturbation = SumTerms(neptune::kNeptuneRadius, a.factors, a.nu);
    r.LongitudePerturbation = SumTerms(neptune::kNeptuneLongitude, a.factors, a.nu);
    r.LatitudePerturbation = SumTerms(neptune::kNeptuneLatitude, a.factors, a.nu);
}

}  // namespace orbelia
