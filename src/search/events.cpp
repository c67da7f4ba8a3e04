#include "search/events.hpp"

#include <algorithm>
#include <cmath>

#include "reduction/ecliptic.hpp"
#include "search/root.hpp"
#include "search/ut_day_cache.hpp"
#include "timeangle/angles.hpp"

namespace orbelia {

const char* EventName(EventKind kind) {
    switch (kind) {
    case EventKind::NewMoon: return "new_moon";
    case EventKind::FirstQuarter: return "first_quarter";
    case EventKind::FullMoon: return "full_moon";
    case EventKind::LastQuarter: return "last_quarter";
    case EventKind::MarchEquinox: return "march_equinox";
    case EventKind::JuneSolstice: return "june_solstice";
    case EventKind::SeptemberEquinox: return "september_equinox";
    case EventKind::DecemberSolstice: return "december_solstice";
    case EventKind::Conjunction: return "conjunction";
    case EventKind::Opposition: return "opposition";
    case EventKind::InferiorConjunction: return "inferior_conjunction";
    case EventKind::SuperiorConjunction: return "superior_conjunction";
    case EventKind::GreatestElongationEast: return "greatest_elongation_east";
    case EventKind::GreatestElongationWest: return "greatest_elongation_west";
    }
    return "";
}

namespace {

constexpr double kDay = 86400;
constexpr double kTolerance = 0.01;  // seconds
// Half the span of the central difference whose zero is an elongation's
// greatest: short enough that the curve's asymmetry moves it by far less than
// a second, long enough that rounding does not.
constexpr double kSlopeHalfSpan = 600;

// A sampled angle function: the zero crossings of Wrap180(value - target) in
// [a, b], either way, where the samples move by less than a quarter turn.
template <class F>
void AngleCrossings(F&& value, double target, const std::vector<double>& t, const std::vector<double>& v,
                    std::vector<double>& roots) {
    for (std::size_t k = 0; k + 1 < t.size(); ++k) {
        const double fa = Wrap180(v[k] - target), fb = Wrap180(v[k + 1] - target);
        if ((fa < 0) == (fb < 0) || std::fabs(fb - fa) > 90) continue;
        auto f = [&](double s) { return Wrap180(value(s) - target); };
        // An instant not closed in to the tolerance is not an event's.
        const Root root = FindRoot(f, t[k], fa, t[k + 1], fb, kTolerance);
        if (root.converged) roots.push_back(root.at);
    }
}

std::vector<double> Grid(double start, double end, double step) {
    std::vector<double> t;
    const auto n = static_cast<std::int64_t>(std::ceil((end - start) / step));
    t.reserve(static_cast<std::size_t>(n) + 1);
    for (std::int64_t k = 0; k < n; ++k) t.push_back(start + static_cast<double>(k) * step);
    t.push_back(end);
    return t;
}

}  // namespace

void FindEvents(double start, double end, double time_zone, std::vector<AstronomicalEvent>& out) {
    if (!(end > start)) return;
    // Events are geocentric: the observer's longitude does not enter T.
    UtDayCache clock(time_zone, 0);
    auto T = [&](double s) { return clock.CenturiesAt(s); };
    std::vector<AstronomicalEvent> found;
    auto add = [&](double s, Body body, EventKind kind, double elongation = 0) {
        if (s >= start && s < end) found.push_back({s, body, kind, elongation, std::nullopt});
    };

    // The Moon's phases and the seasons: daily samples (the Moon gains some
    // 12 degrees a day on the Sun).
    {
        const std::vector<double> t = Grid(start, end, kDay);
        std::vector<double> phase(t.size()), sun(t.size());
        for (std::size_t k = 0; k < t.size(); ++k) {
            const double tk = T(t[k]);
            sun[k] = SunApparentLongitude(tk);
            phase[k] = MoonGeocentricLongitude(tk) - sun[k];
        }
        auto phase_at = [&](double s) {
            const double tk = T(s);
            return MoonGeocentricLongitude(tk) - SunApparentLongitude(tk);
        };
        auto sun_at = [&](double s) { return SunApparentLongitude(T(s)); };
        const EventKind phases[] = {EventKind::NewMoon, EventKind::FirstQuarter, EventKind::FullMoon,
                                    EventKind::LastQuarter};
        const EventKind seasons[] = {EventKind::MarchEquinox, EventKind::JuneSolstice, EventKind::SeptemberEquinox,
                                     EventKind::DecemberSolstice};
        for (int q = 0; q < 4; ++q) {
            std::vector<double> roots;
            AngleCrossings(phase_at, 90.0 * q, t, phase, roots);
            for (double s : roots) add(s, Body::Moon, phases[q]);
            roots.clear();
            AngleCrossings(sun_at, 90.0 * q, t, sun, roots);
            for (double s : roots) add(s, Body::Sun, seasons[q]);
        }
    }

    // The planets against the Sun: Mercury and Venus sampled daily, the
    // slower outer planets every four days.
    for (Body body : {Body::Mercury, Body::Venus, Body::Mars, Body::Jupiter, Body::Saturn, Body::Uranus,
                      Body::Neptune}) {
        const bool inner = body == Body::Mercury || body == Body::Venus;
        // One step beyond each end, so a maximum near an end has both neighbours.
        const double step = inner ? kDay : 4 * kDay;
        const std::vector<double> t = Grid(start - step, end + step, step);
        std::vector<PlanetEcliptic> p(t.size());
        std::vector<double> w(t.size());
        for (std::size_t k = 0; k < t.size(); ++k) {
            p[k] = PlanetEclipticAt(body, T(t[k]));
            w[k] = p[k].Longitude - p[k].SunLongitude;
        }
        auto w_at = [&](double s) {
            const PlanetEcliptic q = PlanetEclipticAt(body, T(s));
            return q.Longitude - q.SunLongitude;
        };
        std::vector<double> roots;
        AngleCrossings(w_at, 0, t, w, roots);
        for (double s : roots) {
            if (!inner) {
                add(s, body, EventKind::Conjunction);
                continue;
            }
            const PlanetEcliptic q = PlanetEclipticAt(body, T(s));
            add(s, body, q.Distance < q.SunDistance ? EventKind::InferiorConjunction : EventKind::SuperiorConjunction);
        }
        if (!inner) {
            roots.clear();
            AngleCrossings(w_at, 180, t, w, roots);
            for (double s : roots) add(s, body, EventKind::Opposition);
            continue;
        }
        // Greatest elongations: a sample above both neighbours brackets a
        // maximum, closed in on as the zero of the elongation's slope.
        auto slope = [&](double s) {
            return PlanetEclipticAt(body, T(s + kSlopeHalfSpan)).ApparentElongation -
                   PlanetEclipticAt(body, T(s - kSlopeHalfSpan)).ApparentElongation;
        };
        for (std::size_t k = 1; k + 1 < t.size(); ++k) {
            const double e0 = p[k - 1].ApparentElongation, e1 = p[k].ApparentElongation,
                         e2 = p[k + 1].ApparentElongation;
            if (!(e1 >= e0 && e1 > e2)) continue;
            const double a = t[k - 1], b = t[k + 1];
            const double da = slope(a), db = slope(b);
            if (!(da >= 0 && db < 0)) continue;
            const Root root = FindRoot(slope, a, da, b, db, kTolerance);
            if (!root.converged) continue;
            const double s = root.at;
            const PlanetEcliptic q = PlanetEclipticAt(body, T(s));
            add(s, body, q.Evening ? EventKind::GreatestElongationEast : EventKind::GreatestElongationWest,
                q.ApparentElongation);
        }
    }

    std::sort(found.begin(), found.end(),
              [](const AstronomicalEvent& x, const AstronomicalEvent& y) { return x.local_seconds < y.local_seconds; });
    out.insert(out.end(), found.begin(), found.end());
}

NextEvents FindNextEvents(double after, double time_zone) {
    std::vector<AstronomicalEvent> events;
    FindEvents(after, after + kNextEventsDays * kDay, time_zone, events);
    NextEvents next;
    // In time order: the first of each kind is the next.
    for (const AstronomicalEvent& e : events) {
        std::optional<AstronomicalEvent>* slot = nullptr;
        switch (e.kind) {
        case EventKind::NewMoon: slot = &next.new_moon; break;
        case EventKind::FullMoon: slot = &next.full_moon; break;
        case EventKind::MarchEquinox:
        case EventKind::JuneSolstice:
        case EventKind::SeptemberEquinox:
        case EventKind::DecemberSolstice: slot = &next.season; break;
        case EventKind::FirstQuarter:
        case EventKind::LastQuarter: break;
        default: slot = &next.planets[static_cast<int>(e.body) - static_cast<int>(Body::Mercury)]; break;
        }
        if (slot && !*slot) *slot = e;
    }
    return next;
}

}  // namespace orbelia
