// The shapes of the series' terms and the one loop that adds them up. The
// coefficient tables themselves are in series_tables.hpp (generated) and in
// the planets' source files.
#pragma once

#include <cstddef>
#include <utility>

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

// One term of a planet's perturbation sum: the coefficient c0 + c1 nu + c2 nu^2
// (nu = T / 5 + 0.1) times two trigonometric factors.
template <typename Factor>
struct PeriodicTerm {
    double c0, c1, c2;
    Factor factor1, factor2;
};

// Adds the terms in table order; factors[k] holds the value of factor k.
template <typename Factor, std::size_t N, std::size_t F>
double SumTerms(const PeriodicTerm<Factor> (&terms)[N], const double (&factors)[F], double nu) {
    double sum = 0;
    for (const PeriodicTerm<Factor>& t : terms) {
        sum += (t.c0 + t.c1 * nu + t.c2 * nu * nu) * factors[t.factor1] * factors[t.factor2];
    }
    return sum;
}

namespace detail {

// One term of a table known at compile time. An absent coefficient or factor
// is left out where leaving it out cannot change a bit: c0 + 0 nu + 0 nu^2 is
// c0 and a product with the factor 1 is the product itself.
template <const auto& terms, std::size_t I, std::size_t F>
double TermValue(const double (&factors)[F], double nu) {
    constexpr auto t = terms[I];
    constexpr decltype(t.factor1) one{};
    double c = t.c0;
    if constexpr (t.c1 != 0 || t.c2 != 0) c = t.c0 + t.c1 * nu;
    if constexpr (t.c2 != 0) c = c + t.c2 * nu * nu;
    double v = c;
    if constexpr (t.factor1 != one) v = v * factors[t.factor1];
    if constexpr (t.factor2 != one) v = v * factors[t.factor2];
    return v;
}

template <const auto& terms, std::size_t F, std::size_t... I>
double SumTermsInOrder(const double (&factors)[F], double nu, std::index_sequence<I...>) {
    double sum = 0;
    ((sum += TermValue<terms, I>(factors, nu)), ...);
    return sum;
}

}  // namespace detail

// SumTerms for a table known at compile time, term by term in table order,
// with the same value bit for bit. Factor 0 of every factor list is the
// constant 1.
template <const auto& terms, std::size_t F>
double SumTerms(const double (&factors)[F], double nu) {
    constexpr std::size_t n = sizeof(terms) / sizeof(terms[0]);
    return detail::SumTermsInOrder<terms>(factors, nu, std::make_index_sequence<n>());
}

}  // namespace orbelia::series
