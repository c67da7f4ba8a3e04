// Whole plots at random instants, places and atlas epochs, and at the edges
// of every range, each drawn headless through the plot sequence and checked:
// finite values in their ranges, every cell drawn where the table says and
// within its column, a bounded Kepler loop, a 16-colour framebuffer and texts
// on the screen.
//
// ORBELIA_PROPERTY_COUNT sets the number of random plots (2000 by default),
// ORBELIA_PROPERTY_SEED the seed and ORBELIA_PROPERTY_FIRST the first index;
// each case is made from the seed and its index alone, so one failing case is
// drawn again with its seed, its index as the first and a count of 1.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

#include "plot_checks.hpp"

namespace orbelia::property {
namespace {

constexpr std::uint64_t kDefaultSeed = 0x0B7E1A2026ULL;
constexpr long kDefaultCount = 2000;
// After this many failing plots the rest are not drawn.
constexpr int kMaxReportedFailures = 20;

// SplitMix64: a small generator whose every output depends on the seed and
// the position alone.
class Random {
public:
    explicit Random(std::uint64_t seed) : state_(seed) {}
    std::uint64_t Next() {
        std::uint64_t z = (state_ += 0x9E3779B97F4A7C15ULL);
        z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ULL;
        z = (z ^ (z >> 27)) * 0x94D049BB133111EBULL;
        return z ^ (z >> 31);
    }
    int Int(int lo, int hi) {   // lo..hi inclusive
        return lo + static_cast<int>(Next() % static_cast<std::uint64_t>(hi - lo + 1));
    }
    double Real(double lo, double hi) {   // lo..hi, both ends reachable
        const double u = static_cast<double>(Next() >> 11) / static_cast<double>((1ULL << 53) - 1);
        return lo + (hi - lo) * u;
    }
    bool Chance(int percent) { return Int(1, 100) <= percent; }
    template <typename T, std::size_t N>
    T Pick(const T (&values)[N]) {
        return values[Next() % N];
    }

private:
    std::uint64_t state_;
};

// One random case. Now and then a value is one of its range's edges; and one
// case in ten takes the wider values that typed YYYY.MMDD and HH.MMSS
// fields let through unchecked (month, day, minute, second 0..99).
PlotCase RandomCase(std::uint64_t seed, long index) {
    Random rng(seed ^ (0xD1B54A32D192ED03ULL * static_cast<std::uint64_t>(index + 1)));
    PlotCase c;
    ObservationInstant& t = c.instant;
    static constexpr int kEdgeYears[] = {-5000, 5000, 0, -1, 1, 1582, 1583, 1900, 1901, 2099, 2100};
    t.Year = rng.Chance(5) ? rng.Pick(kEdgeYears) : rng.Int(-5000, 5000);
    if (rng.Chance(10)) {
        t.Month = rng.Int(0, 99);
        t.Day = rng.Int(0, 99);
        t.Hour = rng.Int(0, 24);
        t.Minute = t.Hour == 24 ? 0 : rng.Int(0, 99);
        t.Second = t.Hour == 24 ? 0 : rng.Int(0, 99);
    } else {
        t.Month = rng.Int(1, 12);
        t.Day = rng.Int(1, 31);
        t.Hour = rng.Int(0, 24);
        t.Minute = rng.Int(0, 59);
        t.Second = rng.Int(0, 59);
    }
    ObserverSettings& s = c.settings;
    s.TimeZone = rng.Int(-56, 48) / 4.0;   // -14 to 12 in quarter hours
    static constexpr double kEdgeLatitudes[] = {-90.0, 90.0, 0.0};
    s.Latitude = rng.Chance(6) ? rng.Pick(kEdgeLatitudes) : rng.Real(-90, 90);
    static constexpr double kEdgeLongitudes[] = {-180.0, 180.0, 0.0};
    s.Longitude = rng.Chance(6) ? rng.Pick(kEdgeLongitudes) : rng.Real(-180, 180);
    static constexpr int kEdgeEpochs[] = {-5000, 5000, 1900, 2000};
    s.AtlasEpoch = rng.Chance(5) ? rng.Pick(kEdgeEpochs) : rng.Int(-5000, 5000);
    s.OpeningScreen = rng.Int(0, 1);
    return c;
}

// The edges of every range and the calendar's awkward dates, against places
// at the edges of theirs.
std::vector<PlotCase> EdgeCases() {
    struct Instant {
        int year, month, day, hour, minute, second;
    };
    static constexpr Instant kInstants[] = {
        {-5000, 1, 1, 0, 0, 0},     {5000, 12, 31, 24, 0, 0},   {5000, 12, 31, 23, 59, 59},
        {-5000, 12, 31, 24, 0, 0},  {1582, 10, 4, 23, 59, 59},  {1582, 10, 10, 12, 0, 0},
        {1582, 10, 15, 0, 0, 0},    {2000, 2, 31, 12, 0, 0},    {1900, 2, 29, 0, 0, 0},
        {2000, 2, 29, 24, 0, 0},    {1999, 12, 31, 24, 0, 0},   {0, 1, 1, 0, 0, 0},
        {-1, 12, 31, 12, 30, 30},   {1900, 1, 1, 0, 0, 0},      {1900, 12, 31, 24, 0, 0},
        {1901, 1, 1, 0, 0, 0},      {2099, 12, 31, 23, 59, 59}, {2100, 1, 1, 0, 0, 0},
        {1899, 12, 31, 12, 0, 0},   {2000, 1, 1, 12, 0, 0},     {2000, 4, 31, 0, 0, 0},
        // Typed fields are not range-checked: month and day 0 and 99, 23.9999.
        {2000, 0, 0, 0, 0, 0},      {2000, 99, 99, 23, 99, 99}, {-5000, 0, 99, 0, 0, 0},
        {5000, 13, 0, 23, 99, 99},
    };
    struct Place {
        double tz;
        double lat, lon;
        int epoch;
    };
    static constexpr Place kPlaces[] = {
        {0, 0.0, 0.0, 2000},        {-12, 90.0, -180.0, -5000}, {12, -90.0, 180.0, 5000},
        {12, 90.0, 180.0, -5000},   {-12, -90.0, -180.0, 5000}, {5, 41.25, 74.0, 1950},
        {0, 89.999999, 0.0, 2000},  {0, -89.999999, 0.0, 2000}, {-12, 0.0, -180.0, 1900},
        {-14, 1.9, -157.5, 2000},   {-5.75, 27.7, -85.3, 2000}, {3.5, 47.6, 52.7, 1950},
        {-12.75, -44.0, 176.5, 2000},
    };
    std::vector<PlotCase> cases;
    for (const Instant& i : kInstants) {
        for (const Place& p : kPlaces) {
            PlotCase c;
            c.instant = ObservationInstant{i.year, i.month, i.day, i.hour, i.minute, i.second};
            c.settings.TimeZone = p.tz;
            c.settings.Latitude = p.lat;
            c.settings.Longitude = p.lon;
            c.settings.AtlasEpoch = p.epoch;
            cases.push_back(c);
        }
    }
    return cases;
}

class PropertyPlot : public ::testing::Test {
protected:
    // Draws and checks one case; false when it failed.
    bool Run(const PlotCase& c, const std::string& label) {
        std::vector<std::string> problems;
        if (auto thrown = DrawCase(session_, c)) {
            problems.push_back(*thrown);
        } else {
            problems = checker_.Check(session_, c);
        }
        if (problems.empty()) return true;
        std::string message = label + ", " + Describe(c) + ":";
        for (const std::string& p : problems) message += "\n  " + p;
        ADD_FAILURE() << message;
        return false;
    }

    Graphics g_;
    ScriptedPlatform platform_;
    Session session_{g_, platform_};
    TableFont font_;
    PlotChecker checker_{font_};

    void SetUp() override { g_.SetTextLogging(true); }
};

TEST_F(PropertyPlot, RandomInstantsPlacesAndEpochs) {
    const std::uint64_t seed = EnvironmentSeed("ORBELIA_PROPERTY_SEED", kDefaultSeed);
    const long count = EnvironmentCount("ORBELIA_PROPERTY_COUNT", kDefaultCount);
    const long first = EnvironmentCount("ORBELIA_PROPERTY_FIRST", 0);
    char seed_text[32];
    std::snprintf(seed_text, sizeof seed_text, "0x%llx", static_cast<unsigned long long>(seed));
    std::printf("property plots: seed %s, indices %ld..%ld\n", seed_text, first, first + count - 1);
    RecordProperty("seed", seed_text);
    RecordProperty("count", std::to_string(count));

    int failures = 0;
    long drawn = 0;
    for (long index = first; index < first + count && failures < kMaxReportedFailures; ++index) {
        const PlotCase c = RandomCase(seed, index);
        failures += !Run(c, std::string("seed ") + seed_text + ", index " + std::to_string(index));
        ++drawn;
    }
    EXPECT_EQ(drawn, count) << "stopped after " << failures << " failing plots";
    std::printf("widest table cell: %d px, \"%s\"\n", checker_.WidestCell(), checker_.WidestCellText().c_str());
    RecordProperty("widest_cell_px", std::to_string(checker_.WidestCell()));
    std::printf("Kepler's equation: %ld planets, at most %d passes, %ld at the bound of 50\n", checker_.Planets(),
                checker_.MostKeplerPasses(), checker_.AtKeplerPassLimit());
    RecordProperty("most_kepler_passes", std::to_string(checker_.MostKeplerPasses()));
}

TEST_F(PropertyPlot, EdgesOfEveryRange) {
    const std::vector<PlotCase> cases = EdgeCases();
    int failures = 0;
    for (std::size_t k = 0; k < cases.size() && failures < kMaxReportedFailures; ++k)
        failures += !Run(cases[k], "edge case " + std::to_string(k));
    EXPECT_EQ(failures, 0);
}

// The same case drawn twice on one session gives the same screen: nothing of
// one plot leaks into the next.
TEST_F(PropertyPlot, APlotDependsOnlyOnItsCase) {
    const std::uint64_t seed = EnvironmentSeed("ORBELIA_PROPERTY_SEED", kDefaultSeed);
    const PlotCase a = RandomCase(seed, 0);
    const PlotCase b = RandomCase(seed, 1);
    ASSERT_FALSE(DrawCase(session_, a));
    const auto first = g_.Pixels();
    const auto first_log = g_.TextLog();
    ASSERT_FALSE(DrawCase(session_, b));
    ASSERT_FALSE(DrawCase(session_, a));
    // The computing time is the scripted clock's: the same reading each time.
    EXPECT_TRUE(first == g_.Pixels()) << Describe(a);
    ASSERT_EQ(first_log.size(), g_.TextLog().size());
    for (std::size_t i = 0; i < first_log.size(); ++i) {
        EXPECT_EQ(first_log[i].text, g_.TextLog()[i].text) << i;
        EXPECT_EQ(first_log[i].x, g_.TextLog()[i].x) << i;
        EXPECT_EQ(first_log[i].y, g_.TextLog()[i].y) << i;
        EXPECT_EQ(first_log[i].colour, g_.TextLog()[i].colour) << i;
    }
}

}  // namespace
}  // namespace orbelia::property
