/*
 * Checks Jupiter, Saturn, Uranus and Neptune against tabulated figures. ExpectCase runs a planet's
 * series and its separate perturbation function for the same T, then compares whatever the row
 * supplies. The remaining tests cover what the rows leave out: the Uranus and Neptune inclinations
 * and nodes, the range of Neptune's radius perturbation over a long span, and negative T.
 */
#include <cmath>

#include "digits.hpp"
#include "ephemeris/element_record.hpp"
#include "ephemeris/series_detail.hpp"

namespace orbelia {
namespace {

using test::ExpectFigures;
using test::Figure;

using Series = void (*)(double, ElementRecord&);
using Perturbations = OuterPerturbations (*)(double);

// A value left empty is not tabulated for that planet and instant; "0" is
// a perturbation the planet lacks, which must be exactly 0.
struct OuterCase {
    // Rows are filled by position, so the order of these members matters: the second group comes
    // from the perturbation function and the rest from the ElementRecord. Note that radius comes
    // before longitude among the last three.
    const char* planet;
    double T;
    Series series;
    Perturbations perturbations;
    const char *A, *B, *deltaE, *deltaA, *K;
    const char *meanLongitude, *semiMajorAxis, *eccentricity, *inclination, *node, *meanAnomaly;
    const char *radiusPerturbation, *longitudePerturbation, *latitudePerturbation;
};

void ExpectCase(const OuterCase& c) {
    SCOPED_TRACE(std::string(c.planet) + " at T = " + std::to_string(c.T));
    ElementRecord r;
    // 99 stands in all three fields so that a series which skips a perturbation it lacks, instead
    // of storing 0, fails the exact test.
    r.LongitudePerturbation = r.RadiusPerturbation = r.LatitudePerturbation = 99;  // must be overwritten
    c.series(c.T, r);
    const OuterPerturbations p = c.perturbations(c.T);
    const Figure all[] = {
        {"A", p.A, c.A},
        {"B", p.B, c.B},
        {"delta e", p.DeltaE, c.deltaE},
        {"delta a", p.DeltaA, c.deltaA},
        {"K", p.K, c.K},
        {"mean longitude", r.MeanLongitude, c.meanLongitude},
        {"semi-major axis", r.SemiMajorAxis, c.semiMajorAxis},
        {"eccentricity", r.Eccentricity, c.eccentricity},
        {"inclination", r.Inclination, c.inclination},
        {"ascending node", r.AscendingNode, c.node},
        {"mean anomaly", r.MeanAnomaly, c.meanAnomaly},
        {"radius perturbation", r.RadiusPerturbation, c.radiusPerturbation},
        {"longitude perturbation", r.LongitudePerturbation, c.longitudePerturbation},
        {"latitude perturbation", r.LatitudePerturbation, c.latitudePerturbation},
    };
    int checked = 0;
    for (const Figure& f : all) {
        // This has to come first: building a std::string from a null pointer is undefined, and
        // ExpectFigure would pass the null on to strtod.
        if (f.shown == nullptr) continue;
        // "0" has no decimals, so ExpectFigure would accept anything within 0.5 of it.
        // Perturbations are far smaller than that, hence the exact comparison.
        if (std::string(f.shown) == "0") {
            EXPECT_EQ(f.value, 0.0) << f.name << " should be exactly 0";
        } else {
            test::ExpectFigure(f);
        }
        ++checked;
    }
    // Guards against a row so empty that it tests next to nothing. The sparsest one, Saturn at T =
    // 0, still supplies six figures.
    EXPECT_GE(checked, 4);
}

// Jupiter's figures show K at work: the anomaly 2653.08148 from MeanAnomalies plus K, -0.3721088,
// gives the tabulated 2652.7093751.
TEST(JupiterSaturn, WorkedExamples) {
    const OuterCase cases[] = {
        {"Jupiter", 0.8, JupiterElements, JupiterPerturbations, "0.1307925", "0.0243735", "-0.00063056",
         "0.00149025", "-0.3721088", "2667.2218517", "5.2040512", "0.04783523", "1.3041816", "100.2520591",
         "2652.7093751", "0", "0", "0"},
        {"Saturn", 0.8, SaturnElements, SaturnPerturbations, "-0.3486169", "0.1476658", "0.00041360",
         "0.02387284", "-3.0037380", "1245.0238720", "9.5786198", "0.05602905", "2.4893740", "113.4888700",
         "1149.7033367", "0", "0", "-0.0027880"},
        {"Saturn", 0.0, SaturnElements, SaturnPerturbations, nullptr, nullptr, nullptr, nullptr, nullptr,
         "265.8015637", nullptr, "0.05123819", nullptr, nullptr, "173.1032913", "0", "0", "-0.0002759"},
    };
    for (const OuterCase& c : cases) ExpectCase(c);
}

// Delta e, delta a, inclination and node are null in these rows and so are skipped; the next test
// covers the last two.
TEST(UranusNeptune, WorkedExamples) {
    const OuterCase cases[] = {
        {"Uranus", 0.8, UranusElements, UranusPerturbations, "-0.8021990", "-0.1097214", nullptr, nullptr,
         "1.5664082", "587.2863098", "19.2167798", "0.04728041", nullptr, nullptr, "416.9185268", "-0.0260679",
         "-0.0664185", "-0.0000138"},
        {"Uranus", 0.0, UranusElements, UranusPerturbations, "-0.8369871", "-0.1149373", nullptr, nullptr,
         "1.6430818", "243.3604829", "19.2172133", "0.04706036", nullptr, nullptr, "74.2918618", "-0.0204011",
         "0.0270264", "0.0009090"},
        {"Neptune", 0.8, NeptuneElements, NeptunePerturbations, "0.5476388", "-0.0311147", nullptr, nullptr,
         "4.0040198", "260.9145688", "30.1126623", "0.00858705", nullptr, nullptr, "216.5036770", "-0.0406163",
         "-0.0098628", "-0.0002067"},
        {"Neptune", 0.0, NeptuneElements, NeptunePerturbations, "0.5700937", "-0.0270823", nullptr, nullptr,
         "3.5802274", "85.0280877", "30.1116574", "0.00852528", nullptr, nullptr, "41.3108574", "-0.0489321",
         "0.0032634", "0.0002796"},
    };
    for (const OuterCase& c : cases) ExpectCase(c);
}

TEST(UranusNeptune, InclinationAndNodeAreTheirPolynomials) {
    ElementRecord u, n;
    UranusElements(0.8, u);
    NeptuneElements(0.8, n);
    const double T = 0.8;
    EXPECT_DOUBLE_EQ(u.Inclination, 0.772464 + 0.0006253 * T + 0.0000395 * T * T);
    EXPECT_DOUBLE_EQ(u.AscendingNode, 73.477111 + 0.4986678 * T + 0.0013117 * T * T);
    EXPECT_DOUBLE_EQ(n.Inclination, 1.779242 - 0.0095436 * T - 0.0000091 * T * T);
    EXPECT_DOUBLE_EQ(n.AscendingNode, 130.681389 + 1.098935 * T + 0.00024987 * T * T - 0.000004718 * T * T * T);
}

// The constant -0.040596 outweighs the periodic amplitudes (0.010831 in all).
TEST(UranusNeptune, NeptuneRadiusPerturbationIsAlwaysNegative) {
    // The limits follow from the constant: -0.040596 + 0.010831 = -0.029765 and -0.040596 -
    // 0.010831 = -0.051427, each rounded slightly outwards. The loop takes 10001 steps from T =
    // -50 to 50, and ASSERT stops at the first failure instead of reporting thousands.
    ElementRecord r;
    for (int i = -5000; i <= 5000; ++i) {
        const double T = i * 0.01;
        NeptuneElements(T, r);
        ASSERT_LT(r.RadiusPerturbation, -0.0297) << "T = " << T;
        ASSERT_GT(r.RadiusPerturbation, -0.0515) << "T = " << T;
    }
}

TEST(OuterPlanets, NegativeTIsAccepted) {
    for (Series series : {JupiterElements, SaturnElements, UranusElements, NeptuneElements}) {
        for (double T : {-0.4, -5.0, -20.0}) {
            ElementRecord r;
            series(T, r);
            EXPECT_TRUE(std::isfinite(r.MeanLongitude) && std::isfinite(r.MeanAnomaly) &&
                        std::isfinite(r.SemiMajorAxis) && std::isfinite(r.LongitudePerturbation) &&
                        std::isfinite(r.RadiusPerturbation) && std::isfinite(r.LatitudePerturbation))
                << "T = " << T;
            EXPECT_GT(r.Eccentricity, 0) << "T = " << T;
            // Jupiter has the smallest axis of the four, about 5.204, so 5 serves as a floor for
            // them all.
            EXPECT_GT(r.SemiMajorAxis, 5) << "T = " << T;
        }
    }
}

}  // namespace
}  // namespace orbelia
