// The Sun: geometric longitude and distance from the Earth's mean orbit with
// the equation of the centre, then the apparent place with nutation,
// aberration and the perturbations by Venus, Jupiter and the Moon; and the
// mean anomalies of the Sun and the planets that the inner planets'
// perturbations are built from.
#include <cmath>

#include "ephemeris/element_record.hpp"
#include "timeangle/angles.hpp"
#include "timeangle/trig.hpp"

namespace orbelia {

namespace {

// The Sun's mean anomaly, degrees, not reduced.
double SunMeanAnomaly(double T) {
    return 358.47583 + 35999.04975 * T - 0.00015 * T * T - 0.0000033 * T * T * T;
}

}  // namespace

void SunGeometric(double T, ElementRecord& r) {
    const double meanLongitude = 279.69668 + 36000.76892 * T + 0.0003025 * T * T;
    const double meanAnomaly = SunMeanAnomaly(T);
    const double e = 0.01675104 - 0.0000418 * T - 0.000000126 * T * T;
    const double m = meanAnomaly * kRadPerDeg;
    const double centre = (1.91946 - 0.004789 * T - 0.000014 * T * T) * Sine(m) +
                          (0.020094 - 0.0001 * T) * Sine(2 * m) + 0.000293 * Sine(3 * m);
    r.SunLongitude = Norm360(meanLongitude + centre);
    const double trueAnomaly = meanAnomaly + centre;
    r.SunDistance = 1.0000002 * (1 - e * e) / (1 + e * Cosine(trueAnomaly * kRadPerDeg));
}

void SunPlace(double T, ElementRecord& r) {
    SunGeometric(T, r);
    const double node = (259.18 - 1934.142 * T) * kRadPerDeg;  // the Moon's ascending node
    r.Obliquity = 23.452294 - 0.0130125 * T - 0.00000164 * T * T + 0.000000503 * T * T * T +
                  0.00256 * Cosine(node);
    // Nutation in longitude and the constant of aberration.
    r.SunLongitude = r.SunLongitude + (-0.00569 - 0.00479 * Sine(node));
    // Perturbations by Venus (A, B), Jupiter (J) and the Moon (D), and the
    // long-period inequality (E); H enters the distance only.
    const double a = (153.23 + 22518.7541 * T) * kRadPerDeg;
    const double b = (216.57 + 45037.5082 * T) * kRadPerDeg;
    const double j = (312.69 + 32964.3577 * T) * kRadPerDeg;
    const double d = (350.74 + 445267.1142 * T - 0.00144 * T * T) * kRadPerDeg;
    const double e = (231.19 + 20.2 * T) * kRadPerDeg;
    const double h = (353.4 + 65928.7155 * T) * kRadPerDeg;
    r.SunLongitude = r.SunLongitude + (0.00134 * Cosine(a) + 0.00154 * Cosine(b) + 0.002 * Cosine(j) +
                                       0.00179 * Sine(d) + 0.00178 * Sine(e));
    r.SunDistance = r.SunDistance + (0.00000543 * Sine(a) + 0.00001575 * Sine(b) +
                                     0.00001627 * Sine(j) + 0.00003076 * Cosine(d) +
                                     0.00000927 * Sine(h));
    // 8.794 seconds of arc at 1 AU.
    r.Parallax = 0.0024427777777 / r.SunDistance;
    r.Longitude = r.SunLongitude;
    r.Latitude = 0;
}

MeanAnomalySet MeanAnomalies(double T) {
    MeanAnomalySet s;
    s.Sun = SunMeanAnomaly(T);
    s.Mercury = 102.27938 + 149472.51529 * T + 0.000007 * T * T;
    s.Venus = 212.60322 + 58517.80387 * T + 0.001286 * T * T;
    s.Jupiter = 225.32833 + 3034.69202 * T - 0.000722 * T * T;
    s.Mars = 319.51913 + 19139.85475 * T + 0.000181 * T * T;
    // Long-period term of Mars from the 4:3:8 near-commensurability with the
    // Earth and Jupiter.
    const double x = (4 * s.Sun + 3 * s.Jupiter - 8 * s.Mars) * kRadPerDeg;
    s.Mars = s.Mars - 0.01133 * Sine(x) - 0.00933 * Cosine(x);
    return s;
}

}  // namespace orbelia
