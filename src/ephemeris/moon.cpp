// The Moon's geocentric ecliptic longitude, latitude and horizontal parallax,
// referred to the mean equinox of date: mean arguments with their small
// additive terms, and three trigonometric series in decreasing order of
// amplitude.
#include <array>
#include <cmath>
#include <cstddef>
#include <utility>

#include "ephemeris/element_record.hpp"
#include "ephemeris/series_detail.hpp"
#include "ephemeris/series_tables.hpp"
#include "timeangle/angles.hpp"
#include "timeangle/trig.hpp"

namespace orbelia {

namespace {

// A point of the unit circle, cos a + i sin a: multiplying two adds their
// angles, so every term's argument d D + m M + m' M' + f F is built from the
// four fundamental arguments' sines and cosines alone.
struct UnitAngle {
    double c, s;
};

UnitAngle operator*(UnitAngle a, UnitAngle b) { return {a.c * b.c - a.s * b.s, a.c * b.s + a.s * b.c}; }

// The multiples -4x .. 4x of the four fundamental arguments M, M', D and F
// (radians), side by side: kMultiples entries for each, the multiple n of
// argument j at j * kMultiples + n + 4.
constexpr int kMaxMultiple = 4;
constexpr int kMultiples = 2 * kMaxMultiple + 1;
enum LunarArgument { kArgM, kArgMp, kArgD, kArgF, kLunarArgumentCount };

void PutMultiplesOf(double x, UnitAngle* k) {
    UnitAngle* zero = k + kMaxMultiple;
    zero[0] = {1, 0};
    zero[1] = {Cosine(x), Sine(x)};
    for (int n = 2; n <= kMaxMultiple; ++n) zero[n] = zero[n - 1] * zero[1];
    for (int n = 1; n <= kMaxMultiple; ++n) zero[-n] = {zero[n].c, -zero[n].s};
}

// The fundamental arguments' multiples, ready for the series, and the
// multiplier of a term whose argument holds the Sun's mean anomaly M: the
// decreasing eccentricity E of the Earth's orbit, once for each M (E for
// m = +-1, E squared for m = +-2).
struct LunarAngles {
    UnitAngle unit[kLunarArgumentCount * kMultiples];
    double e_power[5];  // for m = -2 .. 2

    LunarAngles(double m_rad, double mp_rad, double d_rad, double f_rad, double e) : e_power{e * e, e, 1, e, e * e} {
        PutMultiplesOf(m_rad, unit + kArgM * kMultiples);
        PutMultiplesOf(mp_rad, unit + kArgMp * kMultiples);
        PutMultiplesOf(d_rad, unit + kArgD * kMultiples);
        PutMultiplesOf(f_rad, unit + kArgF * kMultiples);
    }
};

// A term with its multiples turned into places in LunarAngles, worked out
// when the program is compiled.
struct PreparedTerm {
    double amplitude;
    unsigned char d, m, mp, f;  // indices into LunarAngles::unit
    unsigned char e;            // index into LunarAngles::e_power
};

constexpr unsigned char UnitIndex(LunarArgument j, int n) {
    return static_cast<unsigned char>(j * kMultiples + n + kMaxMultiple);
}

template <std::size_t N>
constexpr std::array<PreparedTerm, N> Prepare(const series::LunarTerm (&terms)[N]) {
    std::array<PreparedTerm, N> out{};
    for (std::size_t k = 0; k < N; ++k) {
        const series::LunarTerm& t = terms[k];
        out[k] = {t.amplitude,
                  UnitIndex(kArgD, t.d),
                  UnitIndex(kArgM, t.m),
                  UnitIndex(kArgMp, t.mp),
                  UnitIndex(kArgF, t.f),
                  static_cast<unsigned char>(t.m + 2)};
    }
    return out;
}

constexpr auto kLongitudeTerms = Prepare(series::kLunarLongitudeTerms);
constexpr auto kLatitudeTerms = Prepare(series::kLunarLatitudeTerms);
constexpr auto kParallaxTerms = Prepare(series::kLunarParallaxTerms);

// Each series adds its terms in table order. A term's argument is built as
// (d D + m M) + (m' M' + f F), and its amplitude times its power of E is
// formed alongside: short chains of dependent steps, so that the processor
// works on several terms at once. The terms are laid out when the program is
// compiled; a zero multiple, whose point is 1 + 0i, is left out of its
// product and a power E^0 of its multiplier, neither of which changes a bit.
template <unsigned char i, unsigned char j, LunarArgument ai, LunarArgument aj>
UnitAngle PairAngle(const LunarAngles& a) {
    constexpr unsigned char zero_i = UnitIndex(ai, 0), zero_j = UnitIndex(aj, 0);
    if constexpr (j == zero_j) {
        return a.unit[i];
    } else if constexpr (i == zero_i) {
        return a.unit[j];
    } else {
        return a.unit[i] * a.unit[j];
    }
}

template <const auto& terms, std::size_t I>
double Coefficient(const LunarAngles& a) {
    constexpr PreparedTerm t = terms[I];
    if constexpr (t.e == 2) {
        return t.amplitude;
    } else {
        return t.amplitude * a.e_power[t.e];
    }
}

template <const auto& terms, std::size_t I>
double SineTerm(const LunarAngles& a) {
    constexpr PreparedTerm t = terms[I];
    const UnitAngle x = PairAngle<t.d, t.m, kArgD, kArgM>(a);
    const UnitAngle y = PairAngle<t.mp, t.f, kArgMp, kArgF>(a);
    const double sine = x.c * y.s + x.s * y.c;  // the sine of the whole argument
    return sine * Coefficient<terms, I>(a);
}

template <const auto& terms, std::size_t I>
double CosineTerm(const LunarAngles& a) {
    constexpr PreparedTerm t = terms[I];
    const UnitAngle x = PairAngle<t.d, t.m, kArgD, kArgM>(a);
    const UnitAngle y = PairAngle<t.mp, t.f, kArgMp, kArgF>(a);
    const double cosine = x.c * y.c - x.s * y.s;
    return cosine * Coefficient<terms, I>(a);
}

template <const auto& terms, std::size_t... I>
double SineSeries(const LunarAngles& a, std::index_sequence<I...>) {
    double sum = 0;
    ((sum += SineTerm<terms, I>(a)), ...);
    return sum;
}

template <const auto& terms, std::size_t... I>
double CosineSeries(const LunarAngles& a, std::index_sequence<I...>) {
    double sum = 0;
    ((sum += CosineTerm<terms, I>(a)), ...);
    return sum;
}

template <const auto& terms>
double SineSeries(const LunarAngles& a) {
    return SineSeries<terms>(a, std::make_index_sequence<terms.size()>());
}

template <const auto& terms>
double CosineSeries(const LunarAngles& a) {
    return CosineSeries<terms>(a, std::make_index_sequence<terms.size()>());
}

// The long-period term common to L', M, M' and D (Venus), in degrees.
double VenusTermSine(double T) { return Sine((51.2 + 20.2 * T) * kRadPerDeg); }

}  // namespace

LunarArguments MoonArguments(double T) {
    const double T2 = T * T;
    const double T3 = T * T * T;
    LunarArguments a;
    a.Node = 259.183275 - 1934.142 * T + 0.002078 * T2 + 0.0000022 * T3;
    const double node = a.Node * kRadPerDeg;
    const double sinNode = Sine(node);
    const double venus = VenusTermSine(T);
    a.AdditiveTerm = 0.003964 * Sine((346.56 + 132.87 * T - 0.0091731 * T2) * kRadPerDeg);
    const double w = a.AdditiveTerm;
    a.MeanLongitude = 270.434164 + 481267.8831 * T - 0.001133 * T2 + 0.0000019 * T3 + 0.000233 * venus +
                      w + 0.001964 * sinNode;
    a.SunMeanAnomaly = 358.475833 + 35999.0498 * T - 0.00015 * T2 - 0.0000033 * T3 - 0.001778 * venus;
    a.MoonMeanAnomaly = 296.104608 + 477198.8491 * T + 0.009192 * T2 + 0.0000144 * T3 + 0.000817 * venus +
                        w + 0.002541 * sinNode;
    a.MeanElongation = 350.737486 + 445267.1142 * T - 0.001436 * T2 + 0.0000019 * T3 + 0.002011 * venus +
                       w + 0.001964 * sinNode;
    a.EccentricityFactor = 1 - 0.002495 * T - 0.00000752 * T2;
    a.ArgumentOfLatitude = 11.250889 + 483202.0251 * T - 0.003211 * T2 - 0.0000003 * T3 + w -
                           0.024691 * sinNode - 0.004328 * Sine(node + (275.05 - 2.3 * T) * kRadPerDeg);
    return a;
}

LunarPlace MoonSeries(double T) {
    const LunarArguments args = MoonArguments(T);
    const LunarAngles angles(args.SunMeanAnomaly * kRadPerDeg, args.MoonMeanAnomaly * kRadPerDeg,
                             args.MeanElongation * kRadPerDeg, args.ArgumentOfLatitude * kRadPerDeg,
                             args.EccentricityFactor);
    LunarPlace p;
    p.Longitude = args.MeanLongitude + SineSeries<kLongitudeTerms>(angles);
    p.LatitudeSum = SineSeries<kLatitudeTerms>(angles);
    const double node = args.Node * kRadPerDeg;
    p.Latitude = p.LatitudeSum * (1 - 0.0004664 * Cosine(node) -
                                  0.0000754 * Cosine(node + (275.05 - 2.3 * T) * kRadPerDeg));
    p.Parallax = 0.950724 + CosineSeries<kParallaxTerms>(angles);
    return p;
}

void MoonPlace(double T, ElementRecord& r) {
    const LunarPlace p = MoonSeries(T);
    r.Longitude = p.Longitude;
    r.MoonGeocentricLongitude = p.Longitude;
    r.Latitude = p.Latitude;
    r.Parallax = p.Parallax;
}

}  // namespace orbelia
