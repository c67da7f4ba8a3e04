// The cost of one instant of the range mode on one core, piece by piece: the
// numbers alone (what CSV prints), with the date panel's texts (what JSON
// prints), the body table's cells, and each writer with its computation, for
// hourly instants from 2000 January 1 at 41.25 N, 74 W.
#include <benchmark/benchmark.h>

#include <cstdint>

#include "report/report.hpp"

namespace {

using namespace orbelia;

ObserverSettings Observer() {
    ObserverSettings s;
    s.TimeZone = 5;
    s.Latitude = 41.25;
    s.Longitude = 74;
    s.AtlasEpoch = 2000;
    return s;
}

// The k-th hour from 2000-01-01 00:00, through the range mode's own calendar.
ObservationInstant Hour(std::int64_t k) {
    static const std::int64_t start = LocalSeconds(ObservationInstant{2000, 1, 1, 0, 0, 0});
    return InstantFromLocalSeconds(start + 3600 * (k % 100000));
}

void BM_Numbers(benchmark::State& state) {
    const ObserverSettings s = Observer();
    std::int64_t k = 0;
    for (auto _ : state) benchmark::DoNotOptimize(ComputeInstantNumbers(Hour(k++), s));
}
BENCHMARK(BM_Numbers);

void BM_NumbersAndPanel(benchmark::State& state) {
    const ObserverSettings s = Observer();
    std::int64_t k = 0;
    for (auto _ : state) benchmark::DoNotOptimize(ComputeInstantReport(Hour(k++), s));
}
BENCHMARK(BM_NumbersAndPanel);

void BM_CellsOfNineBodies(benchmark::State& state) {
    const InstantReport r = ComputeInstantReport(Hour(0), Observer());
    for (auto _ : state)
        for (const BodyReport& b : r.bodies) benchmark::DoNotOptimize(BodyCells(b));
}
BENCHMARK(BM_CellsOfNineBodies);

// Formatting alone, into a buffer that is reused as the range mode's slots are.
template <bool kJson>
void BM_WriteOnly(benchmark::State& state) {
    const InstantReport r = ComputeInstantReport(Hour(0), Observer());
    TextBuffer out;
    std::int64_t bytes = 0;
    for (auto _ : state) {
        out.Clear();
        if constexpr (kJson) AppendJson(out, r, 2);
        else AppendCsvRows(out, r);
        bytes += static_cast<std::int64_t>(out.size());
        benchmark::DoNotOptimize(out.data());
    }
    state.SetBytesProcessed(bytes);
}
BENCHMARK(BM_WriteOnly<false>)->Name("BM_CsvWriteOnly");
BENCHMARK(BM_WriteOnly<true>)->Name("BM_JsonWriteOnly");

// What a worker does for one instant.
template <bool kJson>
void BM_Instant(benchmark::State& state) {
    const ObserverSettings s = Observer();
    TextBuffer out;
    std::int64_t k = 0;
    for (auto _ : state) {
        out.Clear();
        if constexpr (kJson) AppendJson(out, ComputeInstantReport(Hour(k++), s), 2);
        else AppendCsvRows(out, ComputeInstantNumbers(Hour(k++), s));
        benchmark::DoNotOptimize(out.data());
    }
}
BENCHMARK(BM_Instant<false>)->Name("BM_CsvInstant");
BENCHMARK(BM_Instant<true>)->Name("BM_JsonInstant");

}  // namespace
