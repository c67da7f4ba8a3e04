// The cost of the nine series for one instant, against a floor of as many
// bare std::sin / std::cos calls as the series make.
//
// Trigonometric calls per call of each series (each distinct factor of the
// planets' perturbation sums is evaluated once; the Moon's term arguments are
// built from the sines and cosines of D, M, M' and F by angle addition):
//
//   series            sin   cos   total
//   SunPlace           10     6      16   (4 of them in SunGeometric)
//   MoonPlace           8     6      14
//   MercuryElements     1     9      10   (2 of them in MeanAnomalies)
//   VenusElements       2    13      15
//   MarsElements        2    24      26
//   JupiterElements    14    13      27   (Saturn's factors)
//   SaturnElements     14    13      27
//   UranusElements     13    12      25
//   NeptuneElements     6     7      13
//   all nine           70   103     173
//
// The compiler turns a sine and a cosine of the same argument into one
// sincos call where it can; the floor uses distinct arguments throughout, so
// it pays for every call separately.
#include <benchmark/benchmark.h>

#include <array>
#include <cmath>

#include "ephemeris/element_record.hpp"

namespace {

using orbelia::ElementRecord;

constexpr int kSinCalls = 70;
constexpr int kCosCalls = 103;
constexpr int kTrigCalls = kSinCalls + kCosCalls;

void SetTrigCounters(benchmark::State& state, int calls) {
    state.counters["trig_calls"] = calls;
    state.counters["trig_rate"] = benchmark::Counter(calls, benchmark::Counter::kIsIterationInvariantRate);
}

void BM_AllNineSeries(benchmark::State& state) {
    double T = 0.8;
    ElementRecord r;
    for (auto _ : state) {
        benchmark::DoNotOptimize(T);
        orbelia::SunPlace(T, r);
        benchmark::DoNotOptimize(r);
        orbelia::MoonPlace(T, r);
        benchmark::DoNotOptimize(r);
        orbelia::MercuryElements(T, r);
        benchmark::DoNotOptimize(r);
        orbelia::VenusElements(T, r);
        benchmark::DoNotOptimize(r);
        orbelia::MarsElements(T, r);
        benchmark::DoNotOptimize(r);
        orbelia::JupiterElements(T, r);
        benchmark::DoNotOptimize(r);
        orbelia::SaturnElements(T, r);
        benchmark::DoNotOptimize(r);
        orbelia::UranusElements(T, r);
        benchmark::DoNotOptimize(r);
        orbelia::NeptuneElements(T, r);
        benchmark::DoNotOptimize(r);
    }
    SetTrigCounters(state, kTrigCalls);
}
BENCHMARK(BM_AllNineSeries);

// The floor: 159 sines and 127 cosines of arguments of the sizes the series
// meet (radians up to some 20000, as in the Moon's combined arguments).
void BM_TrigFloor(benchmark::State& state) {
    std::array<double, kTrigCalls> args{};
    for (int i = 0; i < kTrigCalls; ++i) args[i] = 0.37 + 71.3 * i + 0.001 * i * i;
    for (auto _ : state) {
        benchmark::DoNotOptimize(args.data());
        double sum = 0;
        for (int i = 0; i < kSinCalls; ++i) sum += std::sin(args[i]);
        for (int i = kSinCalls; i < kTrigCalls; ++i) sum += std::cos(args[i]);
        benchmark::DoNotOptimize(sum);
    }
    SetTrigCounters(state, kTrigCalls);
}
BENCHMARK(BM_TrigFloor);

// Each series on its own.
template <void (*Series)(double, ElementRecord&), int Calls>
void BM_Series(benchmark::State& state) {
    double T = 0.8;
    ElementRecord r;
    for (auto _ : state) {
        benchmark::DoNotOptimize(T);
        Series(T, r);
        benchmark::DoNotOptimize(r);
    }
    SetTrigCounters(state, Calls);
}
BENCHMARK(BM_Series<orbelia::SunPlace, 16>)->Name("BM_SunPlace");
BENCHMARK(BM_Series<orbelia::MoonPlace, 14>)->Name("BM_MoonPlace");
BENCHMARK(BM_Series<orbelia::MercuryElements, 10>)->Name("BM_MercuryElements");
BENCHMARK(BM_Series<orbelia::VenusElements, 15>)->Name("BM_VenusElements");
BENCHMARK(BM_Series<orbelia::MarsElements, 26>)->Name("BM_MarsElements");
BENCHMARK(BM_Series<orbelia::JupiterElements, 27>)->Name("BM_JupiterElements");
BENCHMARK(BM_Series<orbelia::SaturnElements, 27>)->Name("BM_SaturnElements");
BENCHMARK(BM_Series<orbelia::UranusElements, 25>)->Name("BM_UranusElements");
BENCHMARK(BM_Series<orbelia::NeptuneElements, 13>)->Name("BM_NeptuneElements");

}  // namespace
