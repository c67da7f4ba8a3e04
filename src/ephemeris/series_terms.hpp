// The shapes of the series' terms and the one loop that adds them up, and the
// polynomial in T of the mean elements. The coefficient tables themselves are
// in series_tables.hpp, generated from tools/series/.
#pragma once

#include <cstddef>

namespace orbelia {

// c0 + c1 T + c2 T^2 + c3 T^3, term by term from the constant (a mean element
// as the theory prints it; an absent coefficient adds an exact zero).
inline double Polynomial(double c0, double c1, double c2, double c3, double T) {
    return c0 + c1 * T + c2 * T * T + c3 * T * T * T;
}

}  // namespace orbelia

namespace orbelia::series {

// One term of a lunar series: amplitude in degrees times the sine (longitude,
// latitude) or cosine (parallax) of d D + m M + mp M' + f F; a term with
// m = +-1 is also multiplied by E, one with m = +-2 by E squared.
struct LunarTerm {
    double amplitude;
    int d, m, mp, f;
};

// The trigonometric factors of Jupiter's and Saturn's perturbation sums, each
// evaluated once per call (kOne stands for an absent second factor). V, W,
// zeta, psi and Q are the arguments of the mutual perturbations.
enum JupiterSaturnFactor : unsigned char {
    kOne,
    kSinV, kCosV, kSin2V, kCos2V,
    kSinW,
    kSinZeta, kSin2Zeta, kSin3Zeta, kSin4Zeta, kSin5Zeta,
    kCosZeta, kCos2Zeta, kCos3Zeta, kCos4Zeta, kCos5Zeta,
    kSin2Psi, kCos2Psi, kSin3Psi, kCos3Psi,
    kSinQ, kSin2Q, kSin3Q, kSin4Q,
    kCosQ, kCos2Q, kCos3Q, kCos4Q,
    kJupiterSaturnFactorCount
};

// One periodic term of Mercury's, Venus's or Mars's perturbations: amplitude
// times the cosine of m M + m1 M1 + m2 M2 + m4 M4 + m5 M5 + phase (degrees),
// the mean anomalies of the Sun, Mercury, Venus, Mars and Jupiter.
struct InnerTerm {
    double amplitude;
    int m, m1, m2, m4, m5;
    double phase;
};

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

}  // namespace neptune

// One term of a planet's perturbation sum: the coefficient c0 + c1 nu + c2 nu^2
// (nu = T / 5 + 0.1) times two trigonometric factors.
template <typename Factor>
struct PeriodicTerm {
    double c0, c1, c2;
    Factor factor1, factor2;
};

// Adds the terms in table order; factors[k] holds the value of factor k, and
// factor 0 of every factor list is the constant 1. An absent coefficient
// (0 nu, 0 nu^2) adds an exact zero and the factor 1 multiplies exactly, so
// every term is its plain product whatever it leaves out.
template <typename Factor, std::size_t N, std::size_t F>
double SumTerms(const PeriodicTerm<Factor> (&terms)[N], const double (&factors)[F], double nu) {
    double sum = 0;
    for (const PeriodicTerm<Factor>& t : terms) {
        sum += (t.c0 + t.c1 * nu + t.c2 * nu * nu) * factors[t.factor1] * factors[t.factor2];
    }
    return sum;
}

}  // namespace orbelia::series
