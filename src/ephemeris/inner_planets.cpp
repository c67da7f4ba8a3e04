// Mercury, Venus and Mars: mean orbital elements as polynomials in T,
// referred to the ecliptic and mean equinox of date, with the periodic
// perturbations of the heliocentric longitude and of the radius vector by the
// other planets.
#include <array>
#include <cstddef>
#include <span>

#include "ephemeris/element_record.hpp"
#include "ephemeris/series_tables.hpp"
#include "ephemeris/series_terms.hpp"
#include "timeangle/angles.hpp"
#include "timeangle/trig.hpp"

namespace orbelia {

namespace {

using namespace series;  // the tables kMercuryRadius, ... (series_tables.hpp)

// The multiples -5..5 of one anomaly on the unit circle, built by angle
// addition from its sine and cosine.
struct Multiples {
    static constexpr int kMost = 5;
    SinCos of[kMost + 1];

    explicit Multiples(double degrees) {
        of[0] = SinCos{0, 1};
        of[1] = SinCosRad(degrees * kRadPerDeg);
        for (int k = 2; k <= kMost; ++k) of[k] = of[k - 1] * of[1];
    }
    SinCos operator[](int k) const { return k >= 0 ? of[k] : Negated(of[-k]); }
};

// The multiples of the five anomalies, in the order of InnerTerm's m, m1,
// m2, m4, m5; an anomaly the planet's terms never take is left null.
using AnomalyMultiples = std::array<const Multiples*, 5>;

// The phases of a list's terms on the unit circle, formed once.
template <std::size_t N>
std::array<SinCos, N> PhasesOf(const InnerTerm (&terms)[N]) {
    std::array<SinCos, N> p;
    for (std::size_t k = 0; k < N; ++k) p[k] = SinCosDeg(terms[k].phase);
    return p;
}

const auto kMercuryRadiusPhases = PhasesOf(kMercuryRadius);
const auto kMercuryLongitudePhases = PhasesOf(kMercuryLongitude);
const auto kVenusRadiusPhases = PhasesOf(kVenusRadius);
const auto kVenusLongitudePhases = PhasesOf(kVenusLongitude);
const auto kMarsRadiusPhases = PhasesOf(kMarsRadius);
const auto kMarsLongitudePhases = PhasesOf(kMarsLongitude);

// The terms added in list order, each by angle addition: the phase's point
// times the multiples of the anomalies its argument takes, in the order M,
// M1, M2, M4, M5 (a multiple 0 leaves the point as it is).
double SumInnerTerms(std::span<const InnerTerm> terms, std::span<const SinCos> phases, const AnomalyMultiples& a) {
    double sum = 0;
    for (std::size_t k = 0; k < terms.size(); ++k) {
        const InnerTerm& t = terms[k];
        const int multiple[5] = {t.m, t.m1, t.m2, t.m4, t.m5};
        SinCos z = phases[k];
        for (int j = 0; j < 5; ++j) {
            if (multiple[j] != 0) z = z * (*a[j])[multiple[j]];
        }
        sum += t.amplitude * z.c;
    }
    return sum;
}

// Long-period term of Venus, applied to its mean anomaly and its mean
// longitude alike; the corrected anomaly is Venus's own and reaches neither
// Mercury's nor Mars's series.
double VenusLongPeriod(double T) { return 0.00077 * Sine((237.24 + 150.27 * T) * kRadPerDeg); }

}  // namespace

void MercuryElements(double T, ElementRecord& r) {
    const MeanAnomalySet s = MeanAnomalies(T);
    const Multiples m1(s.Mercury), m2(s.Venus), m5(s.Jupiter);
    const AnomalyMultiples a{nullptr, &m1, &m2, nullptr, &m5};
    r.MeanLongitude = Polynomial(178.179078, 149474.07078, 0.0003011, 0, T);
    r.SemiMajorAxis = 0.3870986;
    r.Eccentricity = Polynomial(0.20561421, 0.00002046, -0.00000003, 0, T);
    r.Inclination = Polynomial(7.002881, 0.0018608, -0.0000183, 0, T);
    r.AscendingNode = Polynomial(47.145944, 1.1852083, 0.0001739, 0, T);
    r.MeanAnomaly = s.Mercury;
    r.RadiusPerturbation = SumInnerTerms(kMercuryRadius, kMercuryRadiusPhases, a);
    r.LongitudePerturbation = SumInnerTerms(kMercuryLongitude, kMercuryLongitudePhases, a);
    r.LatitudePerturbation = 0;
}

void VenusElements(double T, ElementRecord& r) {
    MeanAnomalySet s = MeanAnomalies(T);
    const double longPeriod = VenusLongPeriod(T);
    s.Venus = s.Venus + longPeriod;
    const Multiples m(s.Sun), m2(s.Venus), m5(s.Jupiter);
    const AnomalyMultiples a{&m, nullptr, &m2, nullptr, &m5};
    r.MeanLongitude = Polynomial(342.767053, 58519.21191, 0.0003097, 0, T) + longPeriod;
    r.SemiMajorAxis = 0.7233316;
    r.Eccentricity = Polynomial(0.00682069, -0.00004774, 0.000000091, 0, T);
    r.Inclination = Polynomial(3.393631, 0.0010058, -0.000001, 0, T);
    r.AscendingNode = Polynomial(75.779647, 0.89985, 0.00041, 0, T);
    r.MeanAnomaly = s.Venus;
    r.RadiusPerturbation = SumInnerTerms(kVenusRadius, kVenusRadiusPhases, a);
    r.LongitudePerturbation = SumInnerTerms(kVenusLongitude, kVenusLongitudePhases, a);
    r.LatitudePerturbation = 0;
}

void MarsElements(double T, ElementRecord& r) {
    const MeanAnomalySet s = MeanAnomalies(T);
    const Multiples m(s.Sun), m2(s.Venus), m4(s.Mars), m5(s.Jupiter);
    const AnomalyMultiples a{&m, nullptr, &m2, &m4, &m5};
    // The same 4:3:8 long-period term that MeanAnomalies put into Mars's
    // anomaly, here in the mean longitude, formed from the corrected anomaly.
    const double y = (4 * s.Sun + 3 * s.Jupiter - 8 * s.Mars) * kRadPerDeg;
    r.MeanLongitude = Polynomial(293.737334, 19141.69551, 0.0003107, 0, T);
    r.MeanLongitude = r.MeanLongitude - 0.01133 * Sine(y);
    r.MeanLongitude = r.MeanLongitude - 0.00933 * Cosine(y);
    r.SemiMajorAxis = 1.5236883;
    r.Eccentricity = Polynomial(0.0933129, 0.000092064, -0.000000077, 0, T);
    r.Inclination = Polynomial(1.850333, -0.000675, 0.0000126, 0, T);
    r.AscendingNode = Polynomial(48.786442, 0.7709917, -0.0000014, -0.00000533, T);
    r.MeanAnomaly = s.Mars;
    r.RadiusPerturbation = SumInnerTerms(kMarsRadius, kMarsRadiusPhases, a);
    r.LongitudePerturbation = SumInnerTerms(kMarsLongitude, kMarsLongitudePhases, a);
    r.LatitudePerturbation = 0;
}

}  // namespace orbelia
