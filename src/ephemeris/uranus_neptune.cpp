// Uranus and Neptune: mean orbital elements as polynomials in T, referred to
// the ecliptic and mean equinox of date. The perturbations by Jupiter, Saturn
// and each other come in two stages: sums in the argument H = 2G - S folded
// into the elements before Kepler's equation, and perturbations of the
// heliocentric longitude, radius vector and latitude left for the reduction
// to add afterwards.
#include <cmath>

#include "ephemeris/element_record.hpp"
#include "ephemeris/series_detail.hpp"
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

// Source of the tables below: Jean Meeus, "Astronomical Formulae for
// Calculators", the perturbations of Uranus and Neptune. Coefficient
// c0 + c1 nu + c2 nu^2 (nu = T / 5 + 0.1) times the two factors; each list in
// its order of evaluation.

namespace uranus {

// The trigonometric factors of Uranus's sums, each evaluated once.
enum UranusFactor : unsigned char {
    kOne,
    kSinH, kCosH, kSin2H, kCos2H,
    kSinW,
    kSinZeta, kCosZeta,
    kSinS, kCosS, kSin2S, kCos2S,
    kSinEta, kCosEta, kSin4Eta,
    kSinTheta, kCosTheta, kSin2Theta, kCos2Theta, kSin3Theta, kCos3Theta, kCos4Theta,
    kSinSPlusEta, kCosSPlusEta, kCos2SPlusEta, kSinSPlus3Theta,
    kUranusFactorCount
};

// c0, c1, c2, factor1, factor2
// Uranus, A, perturbation of the mean longitude, degrees.
constexpr PeriodicTerm<UranusFactor> kUranusA[5] = {
    {0.864319, -0.001583, 0, kSinH, kOne},
    {0.082222, -0.006833, 0, kCosH, kOne},
    {0.036017, 0, 0, kSin2H, kOne},
    {-0.003019, 0, 0, kCos2H, kOne},
    {0.008122, 0, 0, kSinW, kOne},
};

// Uranus, B, perturbation of the perihelion, degrees.
constexpr PeriodicTerm<UranusFactor> kUranusB[3] = {
    {0.120303, 0, 0, kSinH, kOne},
    {0.019472, -0.000947, 0, kCosH, kOne},
    {0.006197, 0, 0, kSin2H, kOne},
};

// Uranus, Delta e, perturbation of the eccentricity.
constexpr PeriodicTerm<UranusFactor> kUranusDeltaE[3] = {
    {-0.0003349, 0.0000163, 0, kSinH, kOne},
    {0.0020981, 0, 0, kCosH, kOne},
    {0.0001311, 0, 0, kCos2H, kOne},
};

// Uranus, Delta a, perturbation of the semi-major axis, AU.
constexpr PeriodicTerm<UranusFactor> kUranusDeltaA[1] = {
    {-0.003825, 0, 0, kCosH, kOne},
};

// Uranus, radius vector perturbation, AU (from its constant term).
constexpr PeriodicTerm<UranusFactor> kUranusRadius[13] = {
    {-0.025948, 0, 0, kOne, kOne},
    {0.004985, 0, 0, kCosZeta, kOne},
    {-0.00123, 0, 0, kCosS, kOne},
    {0.003354, 0, 0, kCosEta, kOne},
    {0.001388, 0, 0, kCos2S, kSinEta},
    {0.005795, 0, 0, kCosS, kSinEta},
    {-0.001165, 0, 0, kSinS, kSinEta},
    {0.001388, 0, 0, kSin2S, kCosEta},
    {0.005702, 0, 0, kSinS, kCosEta},
    {0.001351, 0, 0, kCosS, kCosEta},
    {0.000904, 0, 0, kCos2Theta, kOne},
    {0.000894, 0, 0, kCosTheta, kOne},
    {-0.000894, 0, 0, kCos3Theta, kOne},
};

// Uranus, heliocentric longitude perturbation, degrees.
constexpr PeriodicTerm<UranusFactor> kUranusLongitude[10] = {
    {0.010122, -0.000988, 0, kSinSPlusEta, kOne},
    {0.005594, 0, 0, kSinSPlus3Theta, kOne},
    {-0.038581, 0.002031, -0.00191, kCosSPlusEta, kOne},
    {0.034964, -0.001038, 0.000868, kCos2SPlusEta, kOne},
    {-0.014808, 0, 0, kSinZeta, kOne},
    {-0.005794, 0, 0, kSinEta, kOne},
    {0.002347, 0, 0, kCosEta, kOne},
    {0.009872, 0, 0, kSinTheta, kOne},
    {0.008803, 0, 0, kSin2Theta, kOne},
    {-0.004308, 0, 0, kSin3Theta, kOne},
};

// Uranus, heliocentric latitude perturbation, degrees.
constexpr PeriodicTerm<UranusFactor> kUranusLatitude[8] = {
    {0.000458, 0, 0, kSinS, kSinEta},
    {-0.000642, 0, 0, kSinS, kCosEta},
    {-0.000517, 0, 0, kSinS, kCos4Theta},
    {-0.000517, 0, 0, kCosS, kSin4Eta},
    {-0.000853, 0, 0, kCosS, kCosEta},
    {-0.000347, 0, 0, kCosS, kSinEta},
    {0.000403, 0, 0, kCos2S, kSin2Theta},
    {0.000403, 0, 0, kSin2S, kCos2Theta},
};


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

// The trigonometric factors of Neptune's sums, each evaluated once.
enum NeptuneFactor : unsigned char {
    kOne,
    kSinH, kCosH, kSin2H, kCos2H,
    kSinG, kCosG,
    kSinZeta, kCosZeta,
    kSinEta, kCosEta,
    kCosTheta, kSin2Theta, kCos2Theta,
    kNeptuneFactorCount
};

// c0, c1, c2, factor1, factor2
// Neptune, A, perturbation of the mean longitude, degrees.
constexpr PeriodicTerm<NeptuneFactor> kNeptuneA[3] = {
    {-0.589833, 0.001089, 0, kSinH, kOne},
    {-0.056094, 0.004658, 0, kCosH, kOne},
    {-0.024286, 0, 0, kSin2H, kOne},
};

// Neptune, B, perturbation of the perihelion, degrees.
constexpr PeriodicTerm<NeptuneFactor> kNeptuneB[4] = {
    {0.024039, 0, 0, kSinH, kOne},
    {-0.025303, 0, 0, kCosH, kOne},
    {0.006206, 0, 0, kSin2H, kOne},
    {-0.005992, 0, 0, kCos2H, kOne},
};

// Neptune, Delta e, perturbation of the eccentricity.
constexpr PeriodicTerm<NeptuneFactor> kNeptuneDeltaE[4] = {
    {0.0004389, 0, 0, kSinH, kOne},
    {0.0004262, 0, 0, kCosH, kOne},
    {0.0001129, 0, 0, kSin2H, kOne},
    {0.0001089, 0, 0, kCos2H, kOne},
};

// Neptune, Delta a, perturbation of the semi-major axis, AU.
constexpr PeriodicTerm<NeptuneFactor> kNeptuneDeltaA[3] = {
    {-0.000817, 0, 0, kSinH, kOne},
    {0.008189, 0, 0, kCosH, kOne},
    {0.000781, 0, 0, kCos2H, kOne},
};

// Neptune, radius vector perturbation, AU (from its constant term).
constexpr PeriodicTerm<NeptuneFactor> kNeptuneRadius[5] = {
    {-0.040596, 0, 0, kOne, kOne},
    {0.004992, 0, 0, kCosZeta, kOne},
    {0.002744, 0, 0, kCosEta, kOne},
    {0.002044, 0, 0, kCosTheta, kOne},
    {0.001051, 0, 0, kCos2Theta, kOne},
};

// Neptune, heliocentric longitude perturbation, degrees.
constexpr PeriodicTerm<NeptuneFactor> kNeptuneLongitude[5] = {
    {-0.009556, 0, 0, kSinZeta, kOne},
    {-0.005178, 0, 0, kSinEta, kOne},
    {0.002572, 0, 0, kSin2Theta, kOne},
    {-0.002972, 0, 0, kSinG, kCos2Theta},
    {-0.002833, 0, 0, kCosG, kSin2Theta},
};

// Neptune, heliocentric latitude perturbation, degrees.
constexpr PeriodicTerm<NeptuneFactor> kNeptuneLatitude[2] = {
    {0.000336, 0, 0, kSinG, kCos2Theta},
    {0.000364, 0, 0, kCosG, kSin2Theta},
};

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
