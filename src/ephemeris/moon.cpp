// The Moon's geocentric ecliptic longitude, latitude and horizontal parallax,
// referred to the mean equinox of date: mean arguments with their small
// additive terms, and three trigonometric series in decreasing order of
// amplitude.
#include <cmath>

#include "ephemeris/element_record.hpp"
#include "ephemeris/series_detail.hpp"
#include "ephemeris/series_tables.hpp"
#include "timeangle/angles.hpp"

namespace orbelia {

namespace {

// A point of the unit circle, cos a + i sin a: multiplying two adds their
// angles, so every term's argument d D + m M + m' M' + f F is built from the
// four fundamental arguments' sines and cosines alone.
struct UnitAngle {
    double c, s;
};

UnitAngle operator*(UnitAngle a, UnitAngle b) { return {a.c * b.c - a.s * b.s, a.c * b.s + a.s * b.c}; }

// The multiples -4x .. 4x of one fundamental argument x (radians).
struct AngleMultiples {
    UnitAngle k[9];
    UnitAngle operator()(int n) const { return k[n + 4]; }
};

AngleMultiples MultiplesOf(double x) {
    AngleMultiples a;
    a.k[4] = {1, 0};
    a.k[5] = {std::cos(x), std::sin(x)};
    for (int n = 2; n <= 4; ++n) a.k[4 + n] = a.k[4 + n - 1] * a.k[5];
    for (int n = 1; n <= 4; ++n) a.k[4 - n] = {a.k[4 + n].c, -a.k[4 + n].s};
    return a;
}

// The fundamental arguments' multiples, ready for the series, and the
// multiplier of a term whose argument holds the Sun's mean anomaly M: the
// decreasing eccentricity E of the Earth's orbit, once for each M (E for
// m = +-1, E squared for m = +-2).
struct LunarAngles {
    AngleMultiples m, mp, d, f;
    double e_power[5];  // for m = -2 .. 2

    LunarAngles(double m_rad, double mp_rad, double d_rad, double f_rad, double e)
        : m(MultiplesOf(m_rad)), mp(MultiplesOf(mp_rad)), d(MultiplesOf(d_rad)), f(MultiplesOf(f_rad)),
          e_power{e * e, e, 1, e, e * e} {}
    double EccentricityMultiplier(int m_multiple) const { return e_power[m_multiple + 2]; }
};

// The term's argument but for F, as a point of the unit circle.
inline UnitAngle AngleWithoutF(const series::LunarTerm& t, const LunarAngles& a) {
    return a.d(t.d) * a.m(t.m) * a.mp(t.mp);
}

// Each series adds its terms in table order.
template <std::size_t N>
double SineSeries(const series::LunarTerm (&terms)[N], const LunarAngles& a) {
    double sum = 0;
    for (const series::LunarTerm& t : terms) {
        const UnitAngle x = AngleWithoutF(t, a);
        const UnitAngle f = a.f(t.f);
        const double sine = x.c * f.s + x.s * f.c;  // the sine of the whole argument
        sum += t.amplitude * sine * a.EccentricityMultiplier(t.m);
    }
    return sum;
}

template <std::size_t N>
double CosineSeries(const series::LunarTerm (&terms)[N], const LunarAngles& a) {
    double sum = 0;
    for (const series::LunarTerm& t : terms) {
        const UnitAngle x = AngleWithoutF(t, a);
        const UnitAngle f = a.f(t.f);
        const double cosine = x.c * f.c - x.s * f.s;
        sum += t.amplitude * cosine * a.EccentricityMultiplier(t.m);
    }
    return sum;
}

// The long-period term common to L', M, M' and D (Venus), in degrees.
double VenusTermSine(double T) { return std::sin((51.2 + 20.2 * T) * kRadPerDeg); }

}  // namespace

LunarArguments MoonArguments(double T) {
    const double T2 = T * T;
    const double T3 = T * T * T;
    LunarArguments a;
    a.Node = 259.183275 - 1934.142 * T + 0.002078 * T2 + 0.0000022 * T3;
    const double node = a.Node * kRadPerDeg;
    const double sinNode = std::sin(node);
    const double venus = VenusTermSine(T);
    a.AdditiveTerm = 0.003964 * std::sin((346.56 + 132.87 * T - 0.0091731 * T2) * kRadPerDeg);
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
                           0.024691 * sinNode - 0.004328 * std::sin(node + (275.05 - 2.3 * T) * kRadPerDeg);
    return a;
}

LunarPlace MoonSeries(double T) {
    const LunarArguments args = MoonArguments(T);
    const LunarAngles angles(args.SunMeanAnomaly * kRadPerDeg, args.MoonMeanAnomaly * kRadPerDeg,
                             args.MeanElongation * kRadPerDeg, args.ArgumentOfLatitude * kRadPerDeg,
                             args.EccentricityFactor);
    LunarPlace p;
    p.Longitude = args.MeanLongitude + SineSeries(series::kLunarLongitudeTerms, angles);
    p.LatitudeSum = SineSeries(series::kLunarLatitudeTerms, angles);
    const double node = args.Node * kRadPerDeg;
    p.Latitude = p.LatitudeSum * (1 - 0.0004664 * std::cos(node) -
                                  0.0000754 * std::cos(node + (275.05 - 2.3 * T) * kRadPerDeg));
    p.Parallax = 0.950724 + CosineSeries(series::kLunarParallaxTerms, angles);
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
