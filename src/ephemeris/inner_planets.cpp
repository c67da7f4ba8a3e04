// Mercury, Venus and Mars: mean orbital elements as polynomials in T,
// referred to the ecliptic and mean equinox of date, with the periodic
// perturbations of the heliocentric longitude and of the radius vector by the
// other planets.
#include <array>
#include <cstddef>
#include <span>

#include "ephemeris/element_record.hpp"
#include "ephemeris/series_terms.hpp"
#include "timeangle/angles.hpp"
#include "timeangle/trig.hpp"

namespace orbelia {

namespace {

// One periodic term: amplitude times the cosine of
// m M + m1 M1 + m2 M2 + m4 M4 + m5 M5 + phase (degrees), the mean anomalies
// of the Sun, Mercury, Venus, Mars and Jupiter.
struct InnerTerm {
    double amplitude;
    int m, m1, m2, m4, m5;
    double phase;
};

// Source: Jean Meeus, "Astronomical Formulae for Calculators", the
// perturbations of Mercury, Venus and Mars. Radius terms in AU, longitude
// terms in degrees; each list in its order of evaluation.
// amplitude, M, M1, M2, M4, M5, phase
constexpr InnerTerm kMercuryRadius[] = {
    {0.000007525, 0, -1, 0, 0, 2, 53.013},  // 2M5 - M1 + 53.013
    {0.000006802, 0, -3, 5, 0, 0, -259.918},  // 5M2 - 3M1 - 259.918
    {0.000005457, 0, -2, 2, 0, 0, -71.188},  // 2M2 - 2M1 - 71.188
    {0.000003569, 0, -1, 5, 0, 0, -77.75},  // 5M2 - M1 - 77.75
};
constexpr InnerTerm kMercuryLongitude[] = {
    {0.00204, 0, -2, 5, 0, 0, 12.22},  // 5M2 - 2M1 + 12.22
    {0.00103, 0, -1, 2, 0, 0, -160.692},  // 2M2 - M1 - 160.692
    {0.00091, 0, -1, 0, 0, 2, -37.003},  // 2M5 - M1 - 37.003
    {0.00078, 0, -3, 5, 0, 0, 10.137},  // 5M2 - 3M1 + 10.137
};
constexpr InnerTerm kVenusRadius[] = {
    {0.000022501, 2, 0, -2, 0, 0, -58.208},  // 2M - 2M2 - 58.208
    {0.000019045, 3, 0, -3, 0, 0, 92.577},  // 3M - 3M2 + 92.577
    {0.000006887, 0, 0, -1, 0, 1, -118.09},  // M5 - M2 - 118.09
    {0.000005172, 1, 0, -1, 0, 0, -29.11},  // M - M2 - 29.11
    {0.00000362, 5, 0, -4, 0, 0, -104.208},  // 5M - 4M2 - 104.208
    {0.000003283, 4, 0, -4, 0, 0, 63.513},  // 4M - 4M2 + 63.513
    {0.000003074, 0, 0, -2, 0, 2, -55.167},  // 2M5 - 2M2 - 55.167
};
constexpr InnerTerm kVenusLongitude[] = {
    {0.00313, 2, 0, -2, 0, 0, -148.225},  // 2M - 2M2 - 148.225
    {0.00198, 3, 0, -3, 0, 0, 2.565},  // 3M - 3M2 + 2.565
    {0.00136, 1, 0, -1, 0, 0, -119.107},  // M - M2 - 119.107
    {0.00096, 3, 0, -2, 0, 0, -135.912},  // 3M - 2M2 - 135.912
    {0.00082, 0, 0, -1, 0, 1, -208.087},  // M5 - M2 - 208.087
};
constexpr InnerTerm kMarsRadius[] = {
    {0.000053227, 0, 0, 0, -1, 1, 41.1306},  // M5 - M4 + 41.1306
    {0.000050989, 0, 0, 0, -2, 2, -101.9847},  // 2M5 - 2M4 - 101.9847
    {0.000038278, 0, 0, 0, -1, 2, -98.3292},  // 2M5 - M4 - 98.3292
    {0.000015996, 1, 0, 0, -1, 0, -55.555},  // M - M4 - 55.555
    {0.000014764, 2, 0, 0, -3, 0, 68.622},  // 2M - 3M4 + 68.622
    {0.000008966, 0, 0, 0, -2, 1, 43.615},  // M5 - 2M4 + 43.615
    {0.000007914, 0, 0, 0, -2, 3, -139.737},  // 3M5 - 2M4 - 139.737
    {0.000007004, 0, 0, 0, -3, 2, -102.888},  // 2M5 - 3M4 - 102.888
    {0.00000662, 1, 0, 0, -2, 0, 113.202},  // M - 2M4 + 113.202
    {0.00000493, 0, 0, 0, -3, 3, -76.243},  // 3M5 - 3M4 - 76.243
    {0.000004693, 3, 0, 0, -5, 0, 190.603},  // 3M - 5M4 + 190.603
    {0.000004571, 2, 0, 0, -4, 0, 244.702},  // 2M - 4M4 + 244.702
    {0.000004409, 0, 0, 0, -1, 3, -115.828},  // 3M5 - M4 - 115.828
};
constexpr InnerTerm kMarsLongitude[] = {
    {0.00705, 0, 0, 0, -1, 1, -48.958},  // M5 - M4 - 48.958
    {0.00607, 0, 0, 0, -1, 2, -188.35},  // 2M5 - M4 - 188.35
    {0.00445, 0, 0, 0, -2, 2, -191.897},  // 2M5 - 2M4 - 191.897
    {0.00388, 1, 0, 0, -2, 0, 20.495},  // M - 2M4 + 20.495
    {0.00238, 1, 0, 0, -1, 0, 35.097},  // M - M4 + 35.097
    {0.00204, 2, 0, 0, -3, 0, 158.638},  // 2M - 3M4 + 158.638
    {0.00177, 0, 0, -1, 3, 0, -57.602},  // 3M4 - M2 - 57.602
    {0.00136, 2, 0, 0, -4, 0, 154.093},  // 2M - 4M4 + 154.093
    {0.00104, 0, 0, 0, 0, 1, 17.618},  // M5 + 17.618
};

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
