// Random instants and places across the whole range the program accepts:
// every number finite, every cell within its column.
#include <gtest/gtest.h>

#include <cmath>
#include <random>

#include "reduction/cells.hpp"
#include "reduction/planet.hpp"
#include "platform/graphics.hpp"

namespace orbelia {
namespace {

// The limit in pixels for one table cell's text, measured in the small font at size 4.
constexpr int kColumnWidthPx = 57;

// Runs 2000 drawn inputs through ComputeBodies and BodyCells. The seed is fixed, so a failing case
// comes back on the next run. T counts centuries from 1900, so -70 to 31 spans the years -5100 to
// 5000.
TEST(ReductionProperty, RandomInstantsGiveFiniteValuesAndCellsThatFit) {
    std::mt19937_64 rng(19940315);
    std::uniform_real_distribution<double> T(-70, 31), latitude(-90, 90), lst(0, 24);
    std::uniform_int_distribution<int> epoch(-5000, 5000);
    Graphics g;
    g.SetTextStyle(kSmallFont, 0, 4);
    int widest = 0;
    for (int n = 0; n < 2000; ++n) {
        PlotInputs in;
        in.T = T(rng);
        in.Latitude = latitude(rng);
        in.LocalSiderealTime = lst(rng);
        in.AtlasEpoch = epoch(rng);
        for (const BodyReport& r : ComputeBodies(in)) {
            // Names the failing input. std::to_string keeps six decimals, so this text identifies
            // a case but does not hold its exact doubles.
            const std::string where = std::string(InfoFor(r.body).name) + " T " + std::to_string(in.T) +
                                      " lat " + std::to_string(in.Latitude) + " lst " +
                                      std::to_string(in.LocalSiderealTime) + " epoch " +
                                      std::to_string(in.AtlasEpoch);
            // The whole list is checked for every body, so a field that a body has no use for must
            // still hold a finite number. HourAngle gets no range check below because it is not
            // wrapped: sidereal time 1h and RA 23h give -330.
            const double values[] = {r.RAOfDate,           r.DecOfDate,           r.AtlasRA,
                                     r.AtlasDec,           r.HourAngle,           r.Altitude,
                                     r.Azimuth,            r.GeocentricDistance,  r.GeocentricDiameter,
                                     r.TopocentricDistance, r.TopocentricDiameter, r.MoonPhaseAngle,
                                     r.ApparentElongation, r.ElongationInLongitude};
            for (double v : values) ASSERT_TRUE(std::isfinite(v)) << where;
            ASSERT_GE(r.RAOfDate, 0) << where;
            // The upper bound is exclusive: a right ascension of 24h has to come out as 0h.
            ASSERT_LT(r.RAOfDate, 24) << where;
            ASSERT_GE(r.AtlasRA, 0) << where;
            ASSERT_LT(r.AtlasRA, 24) << where;
            ASSERT_GE(r.Azimuth, 0) << where;
            ASSERT_LT(r.Azimuth, 360) << where;
            ASSERT_LE(std::fabs(r.Altitude), 90) << where;
            ASSERT_GE(r.Sector, 1) << where;
            ASSERT_LE(r.Sector, 8) << where;
            ASSERT_LE(r.KeplerPasses, kKeplerPassLimit) << where;
            if (r.body == Body::Moon) {
                ASSERT_GE(r.PhaseIndex, 1) << where;
                ASSERT_LE(r.PhaseIndex, 8) << where;
            }
            // Only the planets go through Kepler's equation, so only they must show at least one
            // pass.
            if (r.body != Body::Sun && r.body != Body::Moon) {
                ASSERT_GE(r.KeplerPasses, 1) << where;
                ASSERT_GE(r.ApparentElongation, 0) << where;
                ASSERT_LE(r.ApparentElongation, 180) << where;
                ASSERT_LE(r.ElongationInLongitude, 180) << where;
            }
            for (const auto& cell : BodyCells(r)) {
                if (!cell) continue;
                const int w = g.TextWidth(*cell);
                widest = std::max(widest, w);
                ASSERT_LE(w, kColumnWidthPx) << where << " \"" << *cell << "\"";
            }
        }
    }
    // Guards the width check itself: if each text measured 0, or no cell were present, the loop
    // would pass without testing anything.
    EXPECT_GT(widest, 30);
}

}  // namespace
}  // namespace orbelia
