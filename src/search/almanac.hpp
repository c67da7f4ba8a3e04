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

namespace orbelia {

// Instants as local seconds: seconds from 0h local time of day number 0, the
// scale of LocalSeconds (timeangle/calendar.hpp), fractions kept.
class LocalClock {
public:
    LocalClock(double time_zone, double longitude) : time_zone_(time_zone), longitude_(longitude) {}
    PlotInputs At(double local_seconds, double latitude, int atlas_epoch);
    double CenturiesAt(double local_seconds) { return At(local_seconds, 0, 2000).T; }

private:
    struct Slot {
        std::int64_t ut_day = INT64_MIN;
        double T0 = 0, TPerHour = 0, Lst0 = 0, LstPerHour = 0;
    };
    double time_zone_;
    double longitude_;
    Slot slot_[2];
    int next_ = 0;
};

// The root of f between a and b (seconds) where f(a) and f(b) differ in sign
// (or one is 0), to within tolerance seconds: the Illinois form of the false
// position, which keeps the root bracketed and converges faster than halving.
template <class F>
double FindRoot(F&& f, double a, double fa, double b, double fb, double tolerance) {
    if (fa == 0) return a;
    if (fb == 0) return b;
    int side = 0;
    for (int pass = 0; pass < 200 && b - a > tolerance; ++pass) {
        double c = (a * fb - b * fa) / (fb - fa);
        // Every fourth pass halves, so a bad shape cannot stall it.
        if (pass % 4 == 3 || !(c > a && c < b)) c = 0.5 * (a + b);
        const double fc = f(c);
        if (fc == 0) return c;
        if ((fc < 0) == (fb < 0)) {
            b = c;
            fb = fc;
            if (side == -1) fa *= 0.5;
            side = -1;
        } else {
            a = c;
            fa = fc;
            if (side == 1) fb *= 0.5;
            side = 1;
        }
    }
    const double c = (a * fb - b * fa) / (fb - fa);
    return c > a && c < b ? c : 0.5 * (a + b);
}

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

}  // namespace orbelia
