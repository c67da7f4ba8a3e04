// The Moon's geocentric ecliptic longitude, latitude and horizontal parallax,
// referred to the mean equinox of date: mean arguments with their small
// additive terms, and three trigonometric series in decreasing order of
// amplitude.
#include <span>

#include "ephemeris/element_record.hpp"
#include "ephemeris/series_detail.hpp"
#include "ephemeris/series_tables.hpp"
#include "timeangle/angles.hpp"
#include "timeangle/trig.hpp"

namespace orbelia {

namespace {

// The multiples -4x .. 4x of the four fundamental arguments M, M', D and F on
// the unit circle, built from each argument's sine and cosine by angle
// addition, and the multiplier of a term whose argument holds the Sun's mean
// anomaly M: the decreasing eccentricity E of the Earth's orbit (E for
// m = +-1, E squared for m = +-2, 1 for m = 0).
constexpr int kMaxMultiple = 4;

struct Multiples {
    SinCos of[2 * kMaxMultiple + 1];  // of[n + kMaxMultiple] is the multiple n

    explicit Multiples(double x) {
        SinCos* zero = of + kMaxMultiple;
        zero[0] = SinCos{0, 1};
        zero[1] = SinCosRad(x);
        for (int n = 2; n <= kMaxMultiple; ++n) zero[n] = zero[n - 1] * zero[1];
        for (int n = 1; n <= kMaxMultiple; ++n) zero[-n] = Negated(zero[n]);
    }
    const SinCos& operator[](int n) const { return of[n + kMaxMultiple]; }
};

struct LunarAngles {
    Multiples m, mp, d, f;
    double e_power[5];  // for m = -2 .. 2
};

// One series: each term's argument built as (d D + m M) + (m' M' + f F) by
// angle addition, and its sine (or cosine) times the amplitude and the
// term's power of E, added in table order. A zero multiple is the point
// 1 + 0i and a power E^0 is 1: multiplying by them changes no bit (a product
// with 1 + 0i could only turn a component of exactly -0 into +0, and the
// sines and cosines of the arguments and their multiples are not zero).
enum class LunarKind { kSine, kCosine };

double LunarSum(std::span<const series::LunarTerm> terms, const LunarAngles& a, LunarKind kind) {
    double sum = 0;
    for (const series::LunarTerm& t : terms) {
        const SinCos x = a.d[t.d] * a.m[t.m];
        const SinCos y = a.mp[t.mp] * a.f[t.f];
        const double wave = kind == LunarKind::kSine ? x.c * y.s + x.s * y.c : x.c * y.c - x.s * y.s;
        sum += wave * (t.amplitude * a.e_power[t.m + 2]);
    }
    return sum;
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
    const double e = args.EccentricityFactor;
    const LunarAngles angles{Multiples(args.SunMeanAnomaly * kRadPerDeg), Multiples(args.MoonMeanAnomaly * kRadPerDeg),
                             Multiples(args.MeanElongation * kRadPerDeg),
                             Multiples(args.ArgumentOfLatitude * kRadPerDeg),
                             {e * e, e, 1, e, e * e}};
    LunarPlace p;
    p.Longitude = args.MeanLongitude + LunarSum(series::kLunarLongitudeTerms, angles, LunarKind::kSine);
    p.LatitudeSum = LunarSum(series::kLunarLatitudeTerms, angles, LunarKind::kSine);
    const double node = args.Node * kRadPerDeg;
    p.Latitude = p.LatitudeSum * (1 - 0.0004664 * Cosine(node) -
                                  0.0000754 * Cosine(node + (275.05 - 2.3 * T) * kRadPerDeg));
    p.Parallax = 0.950724 + LunarSum(series::kLunarParallaxTerms, angles, LunarKind::kCosine);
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
