// The gazetteer's lookups and the zone database's offsets: a place by its
// name (found, ambiguous, missed with the nearest spellings), the list of
// matches, and a named zone's offset and local time.
#include <benchmark/benchmark.h>

#include "observer/gazetteer.hpp"
#include "observer/time_zone.hpp"
#include "timeangle/calendar.hpp"

namespace orbelia {
namespace {

// Times name lookups in the gazetteer and queries on a named zone. The captures feed different
// spellings to one lookup loop, while the zone benchmarks open their zone once, outside the timed
// loop, and move a count of seconds forward on each pass. Two of them ask for the offset at a
// universal time, the last resolves a local one.
void BM_FindPlace(benchmark::State& state, const char* name) {
    for (auto _ : state) benchmark::DoNotOptimize(FindPlace(name));
}
BENCHMARK_CAPTURE(BM_FindPlace, kolkata, "Kolkata");
BENCHMARK_CAPTURE(BM_FindPlace, paris_fr, "Paris, FR");
BENCHMARK_CAPTURE(BM_FindPlace, new_york_prefix, "New York");
BENCHMARK_CAPTURE(BM_FindPlace, munich_alternate, "Munich");
BENCHMARK_CAPTURE(BM_FindPlace, miss_nearest_three, "Pariss");

void BM_ListPlaces(benchmark::State& state) {
    std::string error;
    for (auto _ : state) benchmark::DoNotOptimize(ListPlaces("san", 200, error));
}
BENCHMARK(BM_ListPlaces);

void BM_ZoneOffset(benchmark::State& state) {
    std::string error;
    const NamedZone zone = *NamedZone::Open("America/New_York", error);
    std::int64_t ut = LocalSeconds(ObservationInstant{2026, 1, 1, 0, 0, 0});
    for (auto _ : state) {
        benchmark::DoNotOptimize(zone.OffsetAt(ut));
        // An hour and 7 seconds, so the queries drift through the hour: 00:00:00, 01:00:07,
        // 02:00:14.
        ut += 3607;
    }
}
BENCHMARK(BM_ZoneOffset);

void BM_ZoneOffsetAfter2037(benchmark::State& state) {
    std::string error;
    const NamedZone zone = *NamedZone::Open("America/New_York", error);
    // ut only grows from here, so every query lies past 2037.
    std::int64_t ut = LocalSeconds(ObservationInstant{2100, 1, 1, 0, 0, 0});
    for (auto _ : state) {
        benchmark::DoNotOptimize(zone.OffsetAt(ut));
        ut += 3607;
    }
}
BENCHMARK(BM_ZoneOffsetAfter2037);

void BM_ZoneResolve(benchmark::State& state) {
    std::string error;
    const NamedZone zone = *NamedZone::Open("America/New_York", error);
    std::int64_t local = LocalSeconds(ObservationInstant{2026, 1, 1, 0, 0, 0});
    for (auto _ : state) {
        // New York's clocks skip an hour in spring and repeat one in autumn, so a local reading
        // can match no instant or two.
        benchmark::DoNotOptimize(zone.Resolve(local));
        local += 3607;
    }
}
BENCHMARK(BM_ZoneResolve);

}  // namespace
}  // namespace orbelia
