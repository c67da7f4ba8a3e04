// The almanac of one day (target: under 1 ms) and the events of a year
// (target: under 50 ms), one core.
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "search/almanac.hpp"
#include "report/almanac_output.hpp"
#include "search/events.hpp"
#include "timeangle/calendar.hpp"

namespace {

using namespace orbelia;

// Times a day's almanac alone, the same computation followed by its JSON text, and a search for
// the events of one year. The inputs that stay fixed are set before the timed loop, and the two
// benchmarks that fill a buffer empty it on every pass, so no pass adds to the output of the one
// before.
void BM_AlmanacDay(benchmark::State& state) {
    AlmanacPlace p;
    p.year = 2026;
    p.month = 3;
    p.day = 20;
    p.time_zone = 5;
    p.latitude = 41.25;
    p.longitude = 74.0;
    int d = 0;
    for (auto _ : state) {
        // d++ % 28 runs from 0 to 27, so the day goes from 1 to 28 and wraps, valid in any month.
        p.day = 1 + d++ % 28;  // a different day each time: no cached answer
        benchmark::DoNotOptimize(ComputeAlmanacDay(p));
    }
}
BENCHMARK(BM_AlmanacDay)->Unit(benchmark::kMicrosecond);

void BM_AlmanacDayJson(benchmark::State& state) {
    AlmanacPlace p;
    p.year = 2026;
    p.month = 6;
    p.day = 21;
    p.time_zone = -1;
    // This far north the Sun stays up all of June 21, so the day has no sunrise or sunset.
    p.latitude = 69.6;
    p.longitude = -19.0;
    std::string out;
    for (auto _ : state) {
        out.clear();
        AppendAlmanacJson(out, ComputeAlmanacDay(p));
        benchmark::DoNotOptimize(out.data());
    }
}
BENCHMARK(BM_AlmanacDayJson)->Unit(benchmark::kMicrosecond);

void BM_EventsYear(benchmark::State& state) {
    const double start = static_cast<double>(DayNumberFromCivil(2026, 1, 1) * 86400);
    const double end = static_cast<double>(DayNumberFromCivil(2027, 1, 1) * 86400);
    std::vector<AstronomicalEvent> events;
    for (auto _ : state) {
        events.clear();
        FindEvents(start, end, 0, events);
        benchmark::DoNotOptimize(events.data());
    }
    state.counters["events"] = static_cast<double>(events.size());
}
BENCHMARK(BM_EventsYear)->Unit(benchmark::kMillisecond);

}  // namespace
