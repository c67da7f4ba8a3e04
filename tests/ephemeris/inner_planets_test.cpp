/*
 * Checks the Mercury, Venus and Mars series, each of which fills an ElementRecord for a time T in
 * centuries. Published figures at T = 0.8 are compared to their last printed digit. A second test
 * rebuilds two perturbation series from the shared MeanAnomalies to show which Venus anomaly they
 * use, and the last one tries negative T for finite, bounded results.
 */
#include <cmath>

#include "digits.hpp"
#include "ephemeris/element_record.hpp"
#include "timeangle/angles.hpp"

namespace orbelia {
namespace {

using test::ExpectFigures;
using test::Figure;

// Expected values stay as text because the count of decimals sets the tolerance: "0.3870986"
// allows 0.00000005, while "119757.435895" allows 0.0000005. Dropping a trailing zero would loosen
// a check tenfold.
struct InnerCase {
    const char* planet;
    void (*series)(double, ElementRecord&);
    const char* meanLongitude;
    const char* semiMajorAxis;
    const char* eccentricity;
    const char* inclination;
    const char* node;
    const char* meanAnomaly;
    const char* longitudePerturbation;
    const char* radiusPerturbation;
};

TEST(InnerPlanets, WorkedExamplesAt1980January1) {
    const InnerCase cases[] = {
        {"Mercury", MercuryElements, "119757.435895", "0.3870986", "0.20563056", "7.0043579", "48.0942219",
         "119680.291616", "-0.00049803", "-0.0000023367"},
        {"Venus", VenusElements, "47158.136745", "0.7233316", "0.00678256", "3.3944350", "76.4997894",
         "47026.847105", "0.00160363", "-0.0000401842"},
        {"Mars", MarsElements, "15607.106870", "1.5236883", "0.09338650", "1.8498011", "49.4032317",
         "15631.415962", "-0.00043872", "0.0000372405"},
    };
    for (const InnerCase& c : cases) {
        SCOPED_TRACE(c.planet);
        ElementRecord r;
        r.LatitudePerturbation = 9;  // must be overwritten
        c.series(0.8, r);
        // The array copies the numbers out of r, so it has to be built after the series has run.
        const Figure figures[] = {
            {"mean longitude", r.MeanLongitude, c.meanLongitude},
            {"semi-major axis", r.SemiMajorAxis, c.semiMajorAxis},
            {"eccentricity", r.Eccentricity, c.eccentricity},
            {"inclination", r.Inclination, c.inclination},
            {"ascending node", r.AscendingNode, c.node},
            {"mean anomaly", r.MeanAnomaly, c.meanAnomaly},
            {"longitude perturbation", r.LongitudePerturbation, c.longitudePerturbation},
            {"radius perturbation", r.RadiusPerturbation, c.radiusPerturbation},
        };
        ExpectFigures(figures);
        // These three series have no latitude perturbation, but they must still store the zero; a
        // field left alone would keep the 9 planted above.
        EXPECT_EQ(r.LatitudePerturbation, 0.0);
    }
}

// Venus's long-period correction goes into Venus's own mean anomaly only:
// Mercury's and Mars's perturbations are built from the uncorrected one.
TEST(InnerPlanets, VenusCorrectionIsSeenOnlyByVenus) {
    const double T = 0.8;
    const MeanAnomalySet s = MeanAnomalies(T);
    ElementRecord venus;
    VenusElements(T, venus);
    // The difference between Venus's stored anomaly and the shared one is the correction itself,
    // about -0.0000342 degrees at T = 0.8.
    EXPECT_NEAR(venus.MeanAnomaly - s.Venus, -0.0000342, 0.00000005);

    // Mercury's and Mars's perturbation terms in M2, evaluated with the
    // uncorrected and with the corrected anomaly: their series must match
    // the former.
    ElementRecord mercury, mars;
    MercuryElements(T, mercury);
    MarsElements(T, mars);
    // Only m2 is a parameter; the other anomalies come from s. The term in Jupiter and Mercury has
    // no m2, so it cancels when two results are compared. Angles are in degrees until multiplied
    // by k.
    const auto mercuryLongitude = [&](double m2) {
        const double k = kRadPerDeg;
        return 0.00204 * std::cos((5 * m2 - 2 * s.Mercury + 12.22) * k) +
               0.00103 * std::cos((2 * m2 - s.Mercury - 160.692) * k) +
               0.00091 * std::cos((2 * s.Jupiter - s.Mercury - 37.003) * k) +
               0.00078 * std::cos((5 * m2 - 3 * s.Mercury + 10.137) * k);
    };
    EXPECT_NEAR(mercury.LongitudePerturbation, mercuryLongitude(s.Venus), 1e-12);
    // Proves that the check above can tell the two anomalies apart. The correction is about 6e-7
    // radian, and the largest term multiplies it by 5 * 0.00204, giving up to 6e-9, far above the
    // 1e-12 allowed there.
    EXPECT_GT(std::fabs(mercuryLongitude(venus.MeanAnomaly) - mercuryLongitude(s.Venus)), 1e-9);

    // Mars's longitude terms; only 0.00177 cos(3M4 - M2 - 57.602) holds M2.
    const auto marsLongitude = [&](double m2) {
        const double k = kRadPerDeg;
        const double m = s.Sun, m4 = s.Mars, m5 = s.Jupiter;
        return 0.00705 * std::cos((m5 - m4 - 48.958) * k) + 0.00607 * std::cos((2 * m5 - m4 - 188.35) * k) +
               0.00445 * std::cos((2 * m5 - 2 * m4 - 191.897) * k) +
               0.00388 * std::cos((m - 2 * m4 + 20.495) * k) + 0.00238 * std::cos((m - m4 + 35.097) * k) +
               0.00204 * std::cos((2 * m - 3 * m4 + 158.638) * k) +
               0.00177 * std::cos((3 * m4 - m2 - 57.602) * k) +
               0.00136 * std::cos((2 * m - 4 * m4 + 154.093) * k) + 0.00104 * std::cos((m5 + 17.618) * k);
    };
    EXPECT_NEAR(mars.LongitudePerturbation, marsLongitude(s.Venus), 1e-12);
    // The threshold is lower than Mercury's because the single term in m2 can move by no more than
    // 0.00177 * 6e-7, about 1e-9.
    EXPECT_GT(std::fabs(marsLongitude(venus.MeanAnomaly) - marsLongitude(s.Venus)), 1e-10);
}

TEST(InnerPlanets, NegativeTIsAccepted) {
    for (auto series : {MercuryElements, VenusElements, MarsElements}) {
        for (double T : {-0.3, -4.0, -15.0}) {
            ElementRecord r;
            series(T, r);
            EXPECT_TRUE(std::isfinite(r.MeanLongitude) && std::isfinite(r.MeanAnomaly) &&
                        std::isfinite(r.LongitudePerturbation) && std::isfinite(r.RadiusPerturbation));
            EXPECT_LT(r.MeanAnomaly, 0);  // not reduced
            EXPECT_GT(r.Eccentricity, 0);
            // The nine Mars amplitudes written out above add up to 0.03004, so this limit sits
            // practically at the most that series can reach.
            EXPECT_LT(std::fabs(r.LongitudePerturbation), 0.03);
            EXPECT_LT(std::fabs(r.RadiusPerturbation), 0.0003);
        }
    }
}

}  // namespace
}  // namespace orbelia
