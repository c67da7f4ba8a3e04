// The almanac of one local civil day: for every body its rising, transit and
// setting (or that it stays up or down), its constellation, magnitude and
// illuminated fraction at local noon, and the Sun's twilights; all found on
// the places the body table shows, by root finding on the plot's own
// reduction.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <vector>

#include "reduction/constellation.hpp"
#include "reduction/pipeline.hpp"
#include "timeangle/calendar.hpp"

namespace orbelia {

struct AlmanacPlace {
    int year = 2000, month = 1, day = 1;  // the local civil date
    double time_zone = 0;                 // hours added to local time to give UT (at the day's start)
    // The day's length and the seconds after its start at which the clock
    // reads 12:00: 86400 and 43200 but on the days the clock changes.
    double day_seconds = 86400;
    double noon_seconds = 43200;
    double latitude = 0;                  // north positive
    double longitude = 0;                 // west positive
};

// An event of the day: seconds after local midnight (0 <= seconds < 86400).
struct HorizonCrossing {
    double seconds = 0;
    double azimuth = 0;
};

enum class Always { No, Up, Down };

struct BodyDay {
    Body body = Body::Sun;
    std::vector<HorizonCrossing> rises, sets;  // in time order
    std::optional<double> transit;             // the first upper culmination
    double transit_altitude = 0;
    Always always = Always::No;
    const Constellation* constellation = nullptr;
    std::optional<double> magnitude;             // planets
    std::optional<double> illuminated_fraction;  // the Moon and the planets
    int phase_index = 0;  // the Moon: the body table's phase, 1 (new) .. 8, at local noon
};

struct Twilight {
    std::optional<double> astronomical_dawn, nautical_dawn, civil_dawn;
    std::optional<double> civil_dusk, nautical_dusk, astronomical_dusk;
};

struct AlmanacDay {
    AlmanacPlace place;
    std::int64_t midnight = 0;  // local seconds of the day's 0h
    std::array<BodyDay, kBodyCount> bodies;
    Twilight twilight;
};

// The altitude of the upper limb's rise and set, degrees, for a body's table
// numbers: -(34' + the apparent semi-diameter); the planets' -34'.
double RiseAltitude(const BodyReport& r);

inline constexpr double kCivilTwilight = -6, kNauticalTwilight = -12, kAstronomicalTwilight = -18;

AlmanacDay ComputeAlmanacDay(const AlmanacPlace& place);

// The local date and time of an event to a whole number of unit seconds (1
// or 60), rounded to the nearest but never across midnight: an event in the
// day's last half unit keeps its day. The almanac's and the events' texts,
// on the screen and in the report, are written from this.
ObservationInstant RoundedLocalTime(double local_seconds, double unit);

}  // namespace orbelia
