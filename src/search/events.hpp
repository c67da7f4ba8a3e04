// The events of a stretch of time, in time order: the Moon's phases, the
// seasons, the planets' conjunctions and oppositions, and Mercury's and
// Venus's inferior and superior conjunctions and greatest elongations, each
// found by root finding on the program's own series to well within a second.
#pragma once

#include <array>
#include <optional>
#include <vector>

#include "reduction/pipeline.hpp"

namespace orbelia {

enum class EventKind {
    NewMoon, FirstQuarter, FullMoon, LastQuarter,
    MarchEquinox, JuneSolstice, SeptemberEquinox, DecemberSolstice,
    Conjunction, Opposition,
    InferiorConjunction, SuperiorConjunction,
    GreatestElongationEast, GreatestElongationWest,
};
// "new_moon", "march_equinox", "greatest_elongation_east", ...
const char* EventName(EventKind kind);

struct AstronomicalEvent {
    double local_seconds = 0;  // the scale of LocalSeconds, fractions kept
    Body body = Body::Sun;
    EventKind kind = EventKind::NewMoon;
    double elongation = 0;  // degrees, for the greatest elongations
    // In a zone of the database: the offset in force, written after the time.
    std::optional<int> seconds_east;
};

// Every event at local seconds start <= t < end (time_zone as for a plot),
// in time order, appended to out.
void FindEvents(double start, double end, double time_zone, std::vector<AstronomicalEvent>& out);

// What comes next after an instant, within kNextEventsDays: the next new
// moon and full moon, the next equinox or solstice, and each planet's next
// conjunction, opposition or greatest elongation (nullopt: none that soon).
inline constexpr int kNextEventsDays = 365;
inline constexpr int kPlanetCount = 7;  // Mercury .. Neptune, in plot order
struct NextEvents {
    std::optional<AstronomicalEvent> new_moon, full_moon, season;
    std::array<std::optional<AstronomicalEvent>, kPlanetCount> planets;
};
NextEvents FindNextEvents(double after, double time_zone);

}  // namespace orbelia
