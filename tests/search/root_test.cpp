// The root finder: its answer and its word on whether it closed in.
#include "search/root.hpp"

#include <gtest/gtest.h>

#include <cmath>

namespace orbelia {
namespace {

TEST(FindRoot, ClosesInOnKnownRootsAndSaysSo) {
    struct Case {
        double (*f)(double);
        double a, b, root;
    };
    const Case cases[] = {
        {[](double x) { return x * x - 2; }, 0, 2, std::sqrt(2.0)},
        // Kepler's equation of Meeus' example 29.a (e = 0.1, M = 5 degrees,
        // in radians): E = 0.094773 radians (5.554589 degrees).
        {[](double x) { return x - 0.1 * std::sin(x) - 5 * 0.0174532925199433; }, 0, 1, 0.0969458},
        // Steep on one side, flat on the other: the Illinois step keeps it moving.
        {[](double x) { return std::exp(x) - 1e6; }, 0, 20, std::log(1e6)},
        // A root at an end is taken as it is.
        {[](double x) { return x - 3; }, 3, 7, 3},
    };
    for (const Case& c : cases) {
        const Root r = FindRoot(c.f, c.a, c.f(c.a), c.b, c.f(c.b), 1e-9);
        EXPECT_TRUE(r.converged) << c.root;
        EXPECT_NEAR(r.at, c.root, c.root == 0.0969458 ? 1e-7 : 1e-9);
        EXPECT_GE(r.at, c.a);
        EXPECT_LE(r.at, c.b);
    }
}

TEST(FindRoot, AStepThatIsNoRootIsFoundAsOneAndKeptInTheBracket) {
    // A sign change without a zero (a wrap of an angle): the bracket closes
    // on the step, the caller learns where it is.
    auto step = [](double x) { return x < 1.25 ? -1.0 : 1.0; };
    const Root r = FindRoot(step, 0, -1, 4, 1, 1e-6);
    EXPECT_TRUE(r.converged);
    EXPECT_NEAR(r.at, 1.25, 1e-6);
}

TEST(FindRoot, ATolerancePastTheDoublesIsReportedAsNotConverged) {
    // Near 1e6 s neighbouring doubles are 1.2e-10 apart: a bracket can never
    // be 1e-12 wide, and the finder says so after its passes instead of
    // claiming the tolerance; its answer is still inside the bracket.
    auto f = [](double x) { return x - 1e6 - 0.3; };
    const Root r = FindRoot(f, 1e6 - 5, f(1e6 - 5), 1e6 + 5, f(1e6 + 5), 1e-12);
    EXPECT_FALSE(r.converged);
    EXPECT_NEAR(r.at, 1e6 + 0.3, 1e-9);
    // With a tolerance the doubles allow, the same root converges.
    const Root ok = FindRoot(f, 1e6 - 5, f(1e6 - 5), 1e6 + 5, f(1e6 + 5), 1e-6);
    EXPECT_TRUE(ok.converged);
    EXPECT_NEAR(ok.at, 1e6 + 0.3, 1e-6);
}

}  // namespace
}  // namespace orbelia
