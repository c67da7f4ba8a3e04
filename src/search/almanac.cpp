#include "search/almanac.hpp"

#include <algorithm>
#include <cmath>

#include "reduction/ecliptic.hpp"
#include "reduction/magnitude.hpp"
#include "search/root.hpp"
#include "search/ut_day_cache.hpp"
#include "timeangle/angles.hpp"
#include "timeangle/calendar.hpp"

namespace orbelia {

double RiseAltitude(const BodyReport& r) {
    constexpr double kRefraction = 34.0 / 60;
    switch (r.body) {
    case Body::Sun: return -(kRefraction + r.GeocentricDiameter / 7200);
    case Body::Moon: return -(kRefraction + r.TopocentricDiameter / 7200);
    default: return -kRefraction;
    }
}

namespace {

constexpr int kSamplesPerDay = 24;  // one an hour: an hour angle moves about 15 degrees
constexpr double kDaySeconds = 86400;
constexpr double kSampleSeconds = kDaySeconds / kSamplesPerDay;
// Roots are closed in to this, well inside the second the output shows.
constexpr double kTolerance = 0.01;

// The body's table numbers at a second of the day.
struct Point {
    double s = 0;
    BodyReport r;
};

// The samples of a body's day with the culminations and extremes between
// them (DaySearch::Breakpoints), and the first upper culmination of the day.
struct Breaks {
    std::vector<Point> points;
    std::optional<double> first_transit;
};

class DaySearch {
public:
    DaySearch(const AlmanacPlace& place, std::int64_t midnight)
        : clock_(place.time_zone, place.longitude), midnight_(static_cast<double>(midnight)),
          latitude_(place.latitude), day_(place.day_seconds), samples_(SamplesFor(place.day_seconds)),
          window_(samples_ * kSampleSeconds) {}

    // Hourly samples over 24 hours, or over a longer day (25 hours when the
    // clock goes back); a shorter day is searched over 24 hours as any other
    // and keeps what falls in its 23.
    static int SamplesFor(double day_seconds) {
        return std::max(kSamplesPerDay, static_cast<int>(std::ceil(day_seconds / kSampleSeconds)));
    }
    int Samples() const { return samples_; }

    PlotInputs Inputs(double s, int epoch = 2000) { return clock_.At(midnight_ + s, latitude_, epoch); }
    BodyReport Eval(Body body, double s) { return BodyAt(body, Inputs(s)); }

    // The samples, the culminations between them and, where the altitude at
    // a culmination comes near one of the levels, the altitude's true
    // greatest or least nearby, in time order: between two neighbours the
    // altitude rises or falls, and one crossing of a level at most lies there.
    Breaks Breakpoints(Body body, const std::vector<Point>& samples, const std::vector<double>& levels) {
        Breaks out;
        out.points.reserve(samples.size() + 8);
        std::vector<Point> extrema;
        for (std::size_t k = 0; k < samples.size(); ++k) {
            out.points.push_back(samples[k]);
            if (k + 1 == samples.size()) break;
            const Point& p = samples[k];
            const Point& q = samples[k + 1];
            for (double target : {0.0, 180.0}) {
                const double u0 = Wrap180(p.r.HourAngle - target), u1 = Wrap180(q.r.HourAngle - target);
                if (!(u0 < 0 && u1 >= 0 && u1 - u0 < 180)) continue;
                auto f = [&](double s) { return Wrap180(Eval(body, s).HourAngle - target); };
                // A culmination not closed in is left out: it would split
                // the samples at a time that is not the altitude's turn.
                const Root root = FindRoot(f, p.s, u0, q.s, u1, kTolerance);
                if (!root.converged) continue;
                const double s = root.at;
                if (target == 0 && !out.first_transit && s < day_) out.first_transit = s;
                if (!(s > p.s && s < q.s)) continue;
                const Point c{s, Eval(body, s)};
                out.points.push_back(c);
                if (NearLevel(body, c.r.Altitude, target == 0, levels)) Extrema(body, c.s, target == 0, extrema);
            }
        }
        if (!extrema.empty()) {
            out.points.insert(out.points.end(), extrema.begin(), extrema.end());
            std::sort(out.points.begin(), out.points.end(), [](const Point& a, const Point& b) { return a.s < b.s; });
        }
        return out;
    }

    // The crossings of level(r) = 0 over the breakpoints, upward ones into
    // up, downward into down.
    template <class Level>
    void Crossings(Body body, const std::vector<Point>& points, Level level, std::vector<HorizonCrossing>& up,
                   std::vector<HorizonCrossing>& down) {
        for (std::size_t k = 0; k + 1 < points.size(); ++k) {
            const double ga = level(points[k].r), gb = level(points[k + 1].r);
            if ((ga < 0) == (gb < 0)) continue;
            auto f = [&](double s) { return level(Eval(body, s)); };
            // A crossing is given only to the second, never as a guess.
            const Root root = FindRoot(f, points[k].s, ga, points[k + 1].s, gb, kTolerance);
            const double s = root.at;
            if (!root.converged || !(s >= 0 && s < day_)) continue;
            const HorizonCrossing c{s, Eval(body, s).Azimuth};
            (ga < 0 ? up : down).push_back(c);
        }
    }

private:
    // While the declination changes, the altitude's greatest and least fall
    // a little off the culminations (by up to hours very near a pole), and
    // are more extreme than the altitude there: by less than the
    // declination's change over that time, a degree or two for the Moon.
    static bool NearLevel(Body body, double altitude, bool upper, const std::vector<double>& levels) {
        const double bound = body == Body::Moon ? 2.5 : 0.5;
        for (double level : levels) {
            if (upper ? altitude < level && altitude > level - bound : altitude > level && altitude < level + bound)
                return true;
        }
        return false;
    }

    // The greatest (upper) or least altitude within hours of a culmination at
    // s, where the altitude's slope changes sign.
    void Extrema(Body body, double s, bool upper, std::vector<Point>& out) {
        constexpr double kWindow = 4 * 3600, kStep = 1800, kHalfSpan = 20;
        auto slope = [&](double t) {
            const double d = Eval(body, t + kHalfSpan).Altitude - Eval(body, t - kHalfSpan).Altitude;
            return upper ? -d : d;  // rising through zero at the extreme
        };
        const double a0 = std::max(kHalfSpan, s - kWindow), b0 = std::min(window_ - kHalfSpan, s + kWindow);
        double a = a0, ga = slope(a);
        while (a < b0) {
            const double b = std::min(b0, a + kStep);
            const double gb = slope(b);
            if (ga < 0 && gb >= 0) {
                // An extreme not closed in is no breakpoint: the samples
                // around it still bracket what crossings there are.
                const Root e = FindRoot(slope, a, ga, b, gb, kTolerance);
                if (e.converged) out.push_back({e.at, Eval(body, e.at)});
            }
            a = b;
            ga = gb;
        }
    }

    UtDayCache clock_;
    double midnight_;
    double latitude_;
    double day_;
    int samples_;
    double window_;
};

std::optional<double> First(const std::vector<HorizonCrossing>& c) {
    if (c.empty()) return std::nullopt;
    return c.front().seconds;
}

}  // namespace

AlmanacDay ComputeAlmanacDay(const AlmanacPlace& place) {
    AlmanacDay day;
    day.place = place;
    day.midnight = DayNumberFromCivil(place.year, place.month, place.day) * 86400;
    DaySearch search(place, day.midnight);

    std::array<std::vector<Point>, kBodyCount> samples;
    for (int k = 0; k <= search.Samples(); ++k) {
        const double s = k * kSampleSeconds;
        const auto all = BodiesAt(search.Inputs(s));
        for (int b = 0; b < kBodyCount; ++b) samples[b].push_back({s, all[b]});
    }

    for (int b = 0; b < kBodyCount; ++b) {
        const Body body = AllBodies()[b].body;
        BodyDay& out = day.bodies[b];
        out.body = body;
        std::vector<double> levels = {RiseAltitude(samples[b][kSamplesPerDay / 2].r)};
        if (body == Body::Sun) levels.insert(levels.end(), {kCivilTwilight, kNauticalTwilight, kAstronomicalTwilight});
        const Breaks breaks = search.Breakpoints(body, samples[b], levels);
        const std::vector<Point>& points = breaks.points;
        out.transit = breaks.first_transit;
        if (out.transit) out.transit_altitude = search.Eval(body, *out.transit).Altitude;
        auto rise_level = [](const BodyReport& r) { return r.Altitude - RiseAltitude(r); };
        search.Crossings(body, points, rise_level, out.rises, out.sets);
        if (out.rises.empty() && out.sets.empty())
            out.always = rise_level(points.front().r) >= 0 ? Always::Up : Always::Down;

        if (body == Body::Sun) {
            struct {
                double altitude;
                std::optional<double>* dawn;
                std::optional<double>* dusk;
            } twilights[] = {{kCivilTwilight, &day.twilight.civil_dawn, &day.twilight.civil_dusk},
                          {kNauticalTwilight, &day.twilight.nautical_dawn, &day.twilight.nautical_dusk},
                          {kAstronomicalTwilight, &day.twilight.astronomical_dawn, &day.twilight.astronomical_dusk}};
            for (const auto& l : twilights) {
                std::vector<HorizonCrossing> up, down;
                search.Crossings(body, points, [&](const BodyReport& r) { return r.Altitude - l.altitude; }, up,
                                 down);
                *l.dawn = First(up);
                *l.dusk = First(down);
            }
        }
    }

    // Constellation, magnitude and phase at local noon.
    const PlotInputs noon = search.Inputs(place.noon_seconds, kConstellationEpoch);
    const auto at_noon = BodiesAt(noon);
    for (int b = 0; b < kBodyCount; ++b) {
        BodyDay& out = day.bodies[b];
        out.constellation = &ConstellationAt(at_noon[b].AtlasRA, at_noon[b].AtlasDec);
        if (out.body == Body::Moon) {
            out.phase_index = at_noon[b].PhaseIndex;
            out.illuminated_fraction = IlluminatedFraction(MoonPhaseAngle(MoonEclipticAt(noon.T)));
        } else if (out.body != Body::Sun) {
            const PlanetEcliptic p = PlanetEclipticAt(out.body, noon.T);
            out.magnitude = VisualMagnitude(out.body, p, noon.T);
            out.illuminated_fraction = IlluminatedFraction(PlanetPhaseAngle(p.Radius, p.Distance, p.SunDistance));
        }
    }
    return day;
}

ObservationInstant RoundedLocalTime(double local_seconds, double unit) {
    double r = std::round(local_seconds / unit) * unit;
    if (std::floor(r / 86400) != std::floor(local_seconds / 86400)) r = std::floor(local_seconds / unit) * unit;
    return InstantFromLocalSeconds(static_cast<std::int64_t>(r));
}

}  // namespace orbelia
