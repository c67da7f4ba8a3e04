// The rise, transit and set screen, from the key to the drawn picture
// (target: within 5 ms on the desktop): N pressed again and again, each key
// computing and drawing the next day (its almanac, a year of next events,
// the texts), at a mid-latitude and beyond the polar circle; and the two
// computations alone.
#include <benchmark/benchmark.h>

#include "platform/graphics.hpp"
#include "platform/scripted_platform.hpp"
#include "screens/plot.hpp"
#include "screens/rise_transit_set.hpp"
#include "screens/session.hpp"
#include "search/events.hpp"
#include "timeangle/calendar.hpp"

namespace {

using namespace orbelia;

// A keyboard that gives N each time the screen asks, one benchmark
// iteration a key: an iteration is the screen's work from one key to the
// next wait, the drawing of one day.
class NextDayKeys : public ScriptedPlatform {
public:
    explicit NextDayKeys(benchmark::State& state) : state_(state) {}
    int ReadKey() override {
        if (!state_.KeepRunning()) throw ScriptExhausted();
        return 'n';
    }

private:
    benchmark::State& state_;
};

void RunScreen(benchmark::State& state, double latitude, double longitude, int zone) {
    Graphics g;
    SetProgramPalette(g);
    NextDayKeys platform(state);
    Session session(g, platform);
    session.settings.TimeZone = zone;
    session.settings.Latitude = latitude;
    session.settings.Longitude = longitude;
    session.instant = ObservationInstant{2026, 3, 20, 12, 0};
    session.instant_typed = true;
    try {
        RiseTransitSetScreen(session);
    } catch (const ScriptExhausted&) {
    }
}

void BM_RiseTransitSetNextDay(benchmark::State& state) { RunScreen(state, 41.25, 74, 5); }
BENCHMARK(BM_RiseTransitSetNextDay)->Unit(benchmark::kMillisecond);

void BM_RiseTransitSetNextDayPolar(benchmark::State& state) { RunScreen(state, 78.2, -15.6, -1); }
BENCHMARK(BM_RiseTransitSetNextDayPolar)->Unit(benchmark::kMillisecond);

// The next events alone: a year of events searched, the first of each kind kept.
void BM_NextEvents(benchmark::State& state) {
    double after = static_cast<double>(DayNumberFromCivil(2026, 3, 21) * 86400);
    for (auto _ : state) {
        benchmark::DoNotOptimize(FindNextEvents(after, 5));
        after += 86400;
    }
}
BENCHMARK(BM_NextEvents)->Unit(benchmark::kMillisecond);

}  // namespace
