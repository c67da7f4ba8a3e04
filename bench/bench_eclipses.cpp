// The eclipses: all of a century, global (target: under 100 ms on one
// core), and one solar eclipse's local circumstances (target: under 1 ms).
#include <benchmark/benchmark.h>

#include <vector>

#include "search/eclipses.hpp"
#include "timeangle/calendar.hpp"

namespace {

using namespace orbelia;

double Midnight(int y, int m, int d) { return static_cast<double>(DayNumberFromCivil(y, m, d) * 86400); }

void BM_EclipsesOfACentury(benchmark::State& state) {
    std::vector<LunarEclipse> lunar;
    std::vector<SolarEclipse> solar;
    for (auto _ : state) {
        lunar.clear();
        solar.clear();
        FindEclipses(Midnight(2001, 1, 1), Midnight(2101, 1, 1), 0, lunar, solar);
        benchmark::DoNotOptimize(lunar.data());
        benchmark::DoNotOptimize(solar.data());
    }
    state.counters["lunar"] = static_cast<double>(lunar.size());
    state.counters["solar"] = static_cast<double>(solar.size());
}
BENCHMARK(BM_EclipsesOfACentury)->Unit(benchmark::kMillisecond);

// Dallas, 2024 April 8: the contacts, magnitude, obscuration and altitudes.
void BM_LocalSolarEclipse(benchmark::State& state) {
    std::vector<LunarEclipse> lunar;
    std::vector<SolarEclipse> solar;
    FindEclipses(Midnight(2024, 4, 1), Midnight(2024, 5, 1), 5, lunar, solar);
    const Observer dallas{32.78, 96.80, 5};
    for (auto _ : state) benchmark::DoNotOptimize(LocalSolarCircumstances(solar.at(0), dallas));
}
BENCHMARK(BM_LocalSolarEclipse)->Unit(benchmark::kMicrosecond);

// The next eclipse of each kind after an instant, as a screen's list of
// next events asks for it.
void BM_NextEclipses(benchmark::State& state) {
    int d = 0;
    for (auto _ : state) benchmark::DoNotOptimize(NextEclipsesAfter(Midnight(2026, 1, 1 + d++ % 28), 0));
}
BENCHMARK(BM_NextEclipses)->Unit(benchmark::kMicrosecond);

}  // namespace
