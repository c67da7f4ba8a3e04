// The cost of one plot: the whole screen (title, axes, date panel, legend,
// frame, star field, ticks, ecliptic and the nine bodies, drawn into the
// framebuffer), the nine bodies computed alone, and the nine series alone
// against the series with their reduction, for the 1994 March 15 evening at
// 41.25 N, 74 W.
#include <benchmark/benchmark.h>

#include "chart/drivers.hpp"
#include "ephemeris/element_record.hpp"
#include "reduction/pipeline.hpp"
#include "platform/graphics.hpp"
#include "screens/plot.hpp"
#include "platform/scripted_platform.hpp"
#include "screens/session.hpp"
#include "timeangle/calendar.hpp"

namespace {

using namespace orbelia;

ObservationInstant Evening1994() {
    return ObservationInstant{1994, 3, 15, 21, 30};
}

ObserverSettings Observer() {
    ObserverSettings s;
    s.TimeZone = 5;
    s.Latitude = 41.25;
    s.Longitude = 74;
    s.AtlasEpoch = 2000;
    return s;
}

PlotInputs Inputs() {
    const ObserverSettings s = Observer();
    const TimeValues t = ComputeTimeValues(Evening1994(), s.TimeZone, s.Longitude);
    PlotInputs in;
    in.T = t.CenturiesSince1900;
    in.LocalSiderealTime = t.LocalSiderealTime;
    in.Latitude = s.Latitude;
    in.AtlasEpoch = s.AtlasEpoch;
    return in;
}

void BM_WholePlot(benchmark::State& state) {
    Graphics g;
    ScriptedPlatform platform;
    ClockReading clock;
    clock.year = 1994;
    clock.month = 3;
    clock.day = 15;
    clock.hour = 21;
    clock.minute = 30;
    platform.SetClock(clock);
    Session session(g, platform);
    session.settings = Observer();
    session.instant = Evening1994();
    session.SelectionKey = 'I';  // the typed instant, not the clock's
    for (auto _ : state) {
        PlotSessionInstant(session);
        benchmark::DoNotOptimize(g.Pixels().data());
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_WholePlot)->Unit(benchmark::kMicrosecond);

void BM_ComputeBodies(benchmark::State& state) {
    PlotInputs in = Inputs();
    for (auto _ : state) {
        benchmark::DoNotOptimize(in);
        auto bodies = ComputeBodies(in);
        benchmark::DoNotOptimize(bodies);
    }
}
BENCHMARK(BM_ComputeBodies)->Unit(benchmark::kMicrosecond);

// The nine bodies' columns and symbols drawn from their computed reports'
// inputs: ComputeBodies plus the drawing.
void BM_PlotBodies(benchmark::State& state) {
    Graphics g;
    g.SetViewPort(38, 35, 638, 479, true);
    PlotInputs in = Inputs();
    for (auto _ : state) {
        benchmark::DoNotOptimize(in);
        PlotBodies(g, in);
        benchmark::DoNotOptimize(g.Pixels().data());
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_PlotBodies)->Unit(benchmark::kMicrosecond);

// The series the drivers call for one plot, with the Sun's geometric place
// the planets' and the Moon's reductions call again, and nothing else.
void BM_NineSeriesAlone(benchmark::State& state) {
    double T = Inputs().T;
    ElementRecord r;
    for (auto _ : state) {
        benchmark::DoNotOptimize(T);
        SunPlace(T, r);
        benchmark::DoNotOptimize(r);
        MoonPlace(T, r);
        benchmark::DoNotOptimize(r);
        MercuryElements(T, r);
        benchmark::DoNotOptimize(r);
        VenusElements(T, r);
        benchmark::DoNotOptimize(r);
        MarsElements(T, r);
        benchmark::DoNotOptimize(r);
        JupiterElements(T, r);
        benchmark::DoNotOptimize(r);
        SaturnElements(T, r);
        benchmark::DoNotOptimize(r);
        UranusElements(T, r);
        benchmark::DoNotOptimize(r);
        NeptuneElements(T, r);
        benchmark::DoNotOptimize(r);
    }
}
BENCHMARK(BM_NineSeriesAlone)->Unit(benchmark::kMicrosecond);

// The series with their reduction: one ComputeBody per body, in plot order,
// each with the plot's constants formed again.
void BM_SeriesAndReduction(benchmark::State& state) {
    PlotInputs in = Inputs();
    for (auto _ : state) {
        benchmark::DoNotOptimize(in);
        for (const BodyInfo& info : AllBodies()) {
            BodyReport r = ComputeBody(info.body, in, MakePlotConstants(in));
            benchmark::DoNotOptimize(r);
        }
    }
}
BENCHMARK(BM_SeriesAndReduction)->Unit(benchmark::kMicrosecond);

}  // namespace
