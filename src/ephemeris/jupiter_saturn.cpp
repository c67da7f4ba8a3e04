// Jupiter and Saturn: mean orbital elements as polynomials in T, referred to
// the ecliptic and mean equinox of date, with the two planets' large mutual
// perturbations (the great inequality and its companions) folded into the
// mean longitude, the mean anomaly, the eccentricity and the semi-major axis;
// Saturn also has a perturbation of its heliocentric latitude.
#include <cmath>

#include "ephemeris/element_record.hpp"
#include "ephemeris/series_detail.hpp"
#include "ephemeris/series_tables.hpp"
#include "timeangle/angles.hpp"
#include "timeangle/trig.hpp"

namespace orbelia {

namespace {

using namespace series;  // the term shape and the factor names kSinV, kCosQ, ...

// Jupiter's and Saturn's tables are in series_tables.hpp, generated from
// tools/series/jupiter-perturbations.csv and saturn-perturbations.csv.

// The auxiliary arguments and every trigonometric factor the sums use, each
// evaluated once.
struct JupiterSaturnArguments {
    double nu = 0;
    double factors[kJupiterSaturnFactorCount] = {};
};

JupiterSaturnArguments FormArguments(double T) {
    JupiterSaturnArguments a;
    a.nu = T / 5 + 0.1;
    const double p = 237.47555 + 3034.9061 * T;  // advances with Jupiter's sidereal mean motion
    const double q = 265.9165 + 1222.1139 * T;   // Saturn's
    const double s = 243.51721 + 428.4677 * T;   // Uranus's
    // The multiples of an angle by angle addition from its sine and cosine:
    // cos (k+1)x + i sin (k+1)x = (cos kx + i sin kx)(cos x + i sin x).
    const SinCos v = SinCosRad((5 * q - 2 * p) * kRadPerDeg), v2 = v * v;
    const SinCos w = SinCosRad((2 * p - 6 * q + 3 * s) * kRadPerDeg);
    SinCos zeta[6];
    zeta[1] = SinCosRad((q - p) * kRadPerDeg);
    for (int k = 2; k <= 5; ++k) zeta[k] = zeta[k - 1] * zeta[1];
    SinCos qk[5];
    qk[1] = SinCosRad(q * kRadPerDeg);
    for (int k = 2; k <= 4; ++k) qk[k] = qk[k - 1] * qk[1];
    const SinCos psi = SinCosRad((s - q) * kRadPerDeg), psi2 = psi * psi, psi3 = psi2 * psi;
    double* f = a.factors;
    f[kOne] = 1;
    f[kSinV] = v.s;
    f[kCosV] = v.c;
    f[kSin2V] = v2.s;
    f[kCos2V] = v2.c;
    f[kSinW] = w.s;
    for (int k = 1; k <= 5; ++k) {
        f[kSinZeta + k - 1] = zeta[k].s;
        f[kCosZeta + k - 1] = zeta[k].c;
    }
    for (int k = 1; k <= 4; ++k) {
        f[kSinQ + k - 1] = qk[k].s;
        f[kCosQ + k - 1] = qk[k].c;
    }
    f[kSin2Psi] = psi2.s;
    f[kCos2Psi] = psi2.c;
    f[kSin3Psi] = psi3.s;
    f[kCos3Psi] = psi3.c;
    return a;
}

double JupiterEccentricity(double T) { return Polynomial(0.04833475, 0.00016418, -0.0000004676, -0.0000000017, T); }
double SaturnEccentricity(double T) { return Polynomial(0.05589232, -0.0003455, -0.000000728, 0.00000000074, T); }

// The sums folded into each planet's elements, with the perturbation K of the
// mean anomaly: B moves the perihelion, the mean anomaly is counted from it,
// and the unperturbed eccentricity turns the shift into degrees of anomaly.
OuterPerturbations JupiterSums(const JupiterSaturnArguments& a, double T) {
    OuterPerturbations p;
    p.A = SumTerms(kJupiterA, a.factors, a.nu);
    p.B = SumTerms(kJupiterB, a.factors, a.nu);
    p.DeltaE = SumTerms(kJupiterDeltaE, a.factors, a.nu);
    p.DeltaA = SumTerms(kJupiterDeltaA, a.factors, a.nu);
    p.K = p.A - p.B / JupiterEccentricity(T);
    return p;
}

OuterPerturbations SaturnSums(const JupiterSaturnArguments& a, double T) {
    OuterPerturbations p;
    p.A = SumTerms(kSaturnA, a.factors, a.nu);
    p.B = SumTerms(kSaturnB, a.factors, a.nu);
    p.DeltaE = SumTerms(kSaturnDeltaE, a.factors, a.nu);
    p.DeltaA = SumTerms(kSaturnDeltaA, a.factors, a.nu);
    p.K = p.A - p.B / SaturnEccentricity(T);
    return p;
}

}  // namespace

OuterPerturbations JupiterPerturbations(double T) { return JupiterSums(FormArguments(T), T); }

OuterPerturbations SaturnPerturbations(double T) { return SaturnSums(FormArguments(T), T); }

void JupiterElements(double T, ElementRecord& r) {
    const OuterPerturbations p = JupiterPerturbations(T);
    r.MeanLongitude = Polynomial(238.049257, 3036.301986, 0.0003347, -0.00000165, T) + p.A;
    r.Eccentricity = JupiterEccentricity(T) + p.DeltaE;
    r.SemiMajorAxis = 5.202561 + p.DeltaA;
    r.Inclination = Polynomial(1.308736, -0.0056961, 0.0000039, 0, T);
    r.AscendingNode = Polynomial(99.443414, 1.01053, 0.00035222, -0.00000851, T);
    r.MeanAnomaly = Polynomial(225.32833, 3034.69202, -0.000722, 0, T) + p.K;
    r.LatitudePerturbation = 0;
    r.LongitudePerturbation = 0;
    r.RadiusPerturbation = 0;
}

void SaturnElements(double T, ElementRecord& r) {
    const JupiterSaturnArguments a = FormArguments(T);
    const OuterPerturbations p = SaturnSums(a, T);
    r.MeanLongitude = Polynomial(266.564377, 1223.509884, 0.0003245, -0.0000058, T) + p.A;
    r.Eccentricity = SaturnEccentricity(T) + p.DeltaE;
    r.SemiMajorAxis = 9.554747 + p.DeltaA;
    r.Inclination = Polynomial(2.492519, -0.0039189, -0.00001549, 0.00000004, T);
    r.AscendingNode = Polynomial(112.790414, 0.8731951, -0.00015218, -0.00000531, T);
    r.MeanAnomaly = Polynomial(175.46622, 1221.55147, -0.000502, 0, T) + p.K;
    r.LatitudePerturbation = SumTerms(kSaturnLatitude, a.factors, a.nu);
    r.LongitudePerturbation = 0;
    r.RadiusPerturbation = 0;
}

}  // namespace orbelia
