// The events of a range: against published instants, against the sign of the
// program's own functions a second either side, and in their rhythm (phases
// in order, twelve or thirteen of each a year; Venus's elongations a synodic
// period apart).
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <map>

#include "reduction/ecliptic.hpp"
#include "search/almanac.hpp"
#include "search/ut_day_cache.hpp"
#include "timeangle/angles.hpp"
#include "search/events.hpp"
#include "timeangle/calendar.hpp"

namespace orbelia {
namespace {

// Local seconds of 0h on a civil date, the scale local_seconds uses. The product is taken on whole
// numbers and only then turned into a double.
double Midnight(int y, int m, int d) { return static_cast<double>(DayNumberFromCivil(y, m, d) * 86400); }

// Bounds are midnights in the zone tz, which is UT by default, so local_seconds can then be read
// as UT seconds.
std::vector<AstronomicalEvent> Events(int y0, int m0, int d0, int y1, int m1, int d1, int tz = 0) {
    std::vector<AstronomicalEvent> out;
    FindEvents(Midnight(y0, m0, d0), Midnight(y1, m1, d1), tz, out);
    return out;
}


// The quantity whose zero the event is, from the program's own functions.
double EventFunction(const AstronomicalEvent& e, double s) {
    // s is taken as UT seconds, so only events found with tz 0 may be passed in with their own
    // local_seconds.
    UtDayCache clock(0, 0);
    const double T = clock.CenturiesAt(s);
    switch (e.kind) {
    case EventKind::NewMoon:
    case EventKind::FirstQuarter:
    case EventKind::FullMoon:
    case EventKind::LastQuarter:
        // Relies on the four phases being numbered in order from a multiple of 4: the Moon's lead
        // over the Sun is compared with 0, 90, 180 or 270 degrees. Wrap180 keeps the result near
        // zero at the event, so a full moon at a lead of 180.1 gives 0.1.
        return Wrap180(MoonGeocentricLongitude(T) - SunApparentLongitude(T) - 90.0 * static_cast<int>(e.kind));
    case EventKind::MarchEquinox:
    case EventKind::JuneSolstice:
    case EventKind::SeptemberEquinox:
    case EventKind::DecemberSolstice:
        // The seasons must be consecutive enumerators too: March gives 0, June 90, September 180
        // and December 270 degrees of solar longitude.
        return Wrap180(SunApparentLongitude(T) -
                       90.0 * (static_cast<int>(e.kind) - static_cast<int>(EventKind::MarchEquinox)));
    case EventKind::Opposition: {
        const PlanetEcliptic p = PlanetEclipticAt(e.body, T);
        return Wrap180(p.Longitude - p.SunLongitude - 180);
    }
    // Every conjunction lands here, inferior, superior or of an outer planet. Greatest elongations
    // would as well, but they are maxima and not zeros of this difference, so callers must keep
    // them out.
    default: {
        const PlanetEcliptic p = PlanetEclipticAt(e.body, T);
        return Wrap180(p.Longitude - p.SunLongitude);
    }
    }
}

struct Published {
    int y, m, d, h, min;  // UT
    Body body;
    EventKind kind;
};

TEST(Events, PublishedInstantsToTheMinuteTheTheoryGives) {
    // Published instants (UT) of equinoxes, solstices and full moons, and the
    // minute this theory puts each at: its own root, checked a second either
    // side, lies within a few minutes of the published one.
    const struct {
        Published p;
        int theory_hour, theory_minute;
    } cases[] = {
        {{2000, 3, 20, 7, 35, Body::Sun, EventKind::MarchEquinox}, 7, 33},
        {{2026, 3, 20, 14, 46, Body::Sun, EventKind::MarchEquinox}, 14, 46},
        {{2026, 12, 21, 20, 50, Body::Sun, EventKind::DecemberSolstice}, 20, 50},
        {{2026, 1, 3, 10, 3, Body::Moon, EventKind::FullMoon}, 10, 4},
        {{2000, 1, 21, 4, 40, Body::Moon, EventKind::FullMoon}, 4, 40},
        {{1999, 8, 11, 11, 8, Body::Moon, EventKind::NewMoon}, 11, 9},  // the eclipse
    };
    for (const auto& c : cases) {
        const Published& p = c.p;
        SCOPED_TRACE(std::to_string(p.y) + " " + EventName(p.kind));
        const auto found = Events(p.y, p.m, p.d, p.y, p.m, p.d + 1);
        // Other events may share the day, so both kind and body have to match.
        const auto it = std::find_if(found.begin(), found.end(),
                                     [&](const AstronomicalEvent& e) { return e.kind == p.kind && e.body == p.body; });
        // Has to stop the test on failure, because the iterator is dereferenced below.
        ASSERT_NE(it, found.end());
        // The half minute aims at the middle of the published minute: 7:35 becomes 27330 s after
        // midnight. A theory instant within 7:33 is then 90 to 150 s early, inside the 240
        // allowed.
        const double published = Midnight(p.y, p.m, p.d) + p.h * 3600 + p.min * 60 + 30;
        EXPECT_NEAR(it->local_seconds, published, 4 * 60);
        // The cast drops the fraction of a second before the instant is split into hour and
        // minute.
        const ObservationInstant t = InstantFromLocalSeconds(static_cast<std::int64_t>(it->local_seconds));
        EXPECT_EQ(t.Hour * 60 + t.Minute, c.theory_hour * 60 + c.theory_minute);
        // The Sun's longitude and the Moon's lead over it both grow with time, so these events
        // cross zero upwards and the sign on each side is fixed.
        EXPECT_LT(EventFunction(*it, it->local_seconds - 1), 0);
        EXPECT_GT(EventFunction(*it, it->local_seconds + 1), 0);
    }
}

TEST(Events, EveryRootIsTheTheorysWithinASecond) {
    const auto found = Events(2024, 1, 1, 2025, 1, 1);
    int checked = 0;
    for (const AstronomicalEvent& e : found) {
        SCOPED_TRACE(std::string(InfoFor(e.body).name) + " " + EventName(e.kind));
        if (e.kind == EventKind::GreatestElongationEast || e.kind == EventKind::GreatestElongationWest) {
            // The greatest elongation: larger than ten seconds either side.
            UtDayCache clock(0, 0);
            // Near its maximum the elongation falls off with the square of the time, so ten
            // seconds give about a hundred times the drop of one second, enough to show in a
            // double.
            auto elong = [&](double s) { return PlanetEclipticAt(e.body, clock.CenturiesAt(s)).ApparentElongation; };
            EXPECT_NEAR(elong(e.local_seconds), e.elongation, 1e-9);
            EXPECT_GT(e.elongation, elong(e.local_seconds - 10));
            EXPECT_GT(e.elongation, elong(e.local_seconds + 10));
            continue;
        }
        const double before = EventFunction(e, e.local_seconds - 1), after = EventFunction(e, e.local_seconds + 1);
        // Only a change of sign is asked for: the difference falls through zero at an opposition
        // or inferior conjunction but rises at a superior one.
        EXPECT_TRUE((before < 0) != (after < 0)) << before << " " << after;
        ++checked;
    }
    // Guards against passing on an empty or thin list. Phases and seasons give at most 4 * 13 + 4
    // = 56, so planetary events must be among those checked.
    EXPECT_GT(checked, 60);
}

TEST(Events, PhasesComeInOrderTwelveOrThirteenAYear) {
    for (int year : {-2000, 1900, 2026, 3500}) {
        SCOPED_TRACE(year);
        const auto found = Events(year, 1, 1, year + 1, 1, 1);
        std::map<EventKind, int> count;
        // Points into found, which must stay unchanged while these are in use.
        std::vector<const AstronomicalEvent*> phases;
        for (const auto& e : found) {
            ++count[e.kind];
            if (e.body == Body::Moon) phases.push_back(&e);
        }
        for (EventKind k : {EventKind::NewMoon, EventKind::FirstQuarter, EventKind::FullMoon, EventKind::LastQuarter}) {
            // Indexing the map creates a missing kind with count 0, so a phase that was never
            // found fails here.
            EXPECT_GE(count[k], 12);
            EXPECT_LE(count[k], 13);
        }
        for (std::size_t i = 1; i < phases.size(); ++i) {
            // The modulo carries last quarter (3) back to new moon (0); a skipped or doubled phase
            // breaks the chain.
            EXPECT_EQ(static_cast<int>(phases[i]->kind), (static_cast<int>(phases[i - 1]->kind) + 1) % 4);
            const double days = (phases[i]->local_seconds - phases[i - 1]->local_seconds) / 86400;
            // A quarter of the 29.53-day month is 7.4 days; the Moon's uneven speed is allowed a
            // day either way.
            EXPECT_GT(days, 6.4);
            EXPECT_LT(days, 8.4);
        }
        // One of each season, in order.
        for (EventKind k : {EventKind::MarchEquinox, EventKind::JuneSolstice, EventKind::SeptemberEquinox,
                            EventKind::DecemberSolstice})
            EXPECT_EQ(count[k], 1);
        // Time order throughout.
        EXPECT_TRUE(std::is_sorted(found.begin(), found.end(), [](const auto& a, const auto& b) {
            // A strict comparison lets two events at the same instant pass.
            return a.local_seconds < b.local_seconds;
        }));
    }
}

TEST(Events, VenusElongationsNineteenMonthsApart) {
    const auto found = Events(2010, 1, 1, 2030, 1, 1);
    std::vector<double> east, west;
    int inferior = 0, superior = 0;
    for (const auto& e : found) {
        if (e.body != Body::Venus) continue;
        if (e.kind == EventKind::GreatestElongationEast) east.push_back(e.local_seconds);
        if (e.kind == EventKind::GreatestElongationWest) west.push_back(e.local_seconds);
        if (e.kind == EventKind::InferiorConjunction) ++inferior;
        if (e.kind == EventKind::SuperiorConjunction) ++superior;
        if (e.kind == EventKind::GreatestElongationEast || e.kind == EventKind::GreatestElongationWest) {
            EXPECT_GT(e.elongation, 45.0);
            EXPECT_LT(e.elongation, 47.5);
        }
    }
    // Twenty years are 7305 days, or 12.5 periods of 583.9 days, so each list must hold at least
    // 12.
    ASSERT_GE(east.size(), 12u);
    ASSERT_GE(west.size(), 12u);
    for (const auto* list : {&east, &west}) {
        for (std::size_t i = 1; i < list->size(); ++i) {
            const double days = ((*list)[i] - (*list)[i - 1]) / 86400;
            EXPECT_NEAR(days, 583.9, 8);  // the synodic period, 19.2 months
        }
    }
    EXPECT_GE(inferior, 12);
    EXPECT_GE(superior, 12);
    // 2020: east on March 24, west on August 13 (published dates).
    auto on = [&](const std::vector<double>& v, int y, int m, int d) {
        // Measured from noon of the date, so the window runs from noon the day before to noon the
        // day after.
        return std::any_of(v.begin(), v.end(), [&](double s) { return std::fabs(s - Midnight(y, m, d) - 43200) < 86400; });
    };
    EXPECT_TRUE(on(east, 2020, 3, 24));
    EXPECT_TRUE(on(west, 2020, 8, 13));
}

TEST(Events, OuterPlanetsOnePerSynodicPeriod) {
    // Over 24 years: Mars 11 (780 days), Jupiter 22 (399 days), Saturn 23,
    // Uranus and Neptune 24, conjunctions and oppositions taking turns.
    const auto found = Events(2000, 1, 1, 2024, 1, 1);
    // The bounds come from 8766 days over the synodic period: 8766 / 780 is 11.2 for Mars, hence
    // 11 or 12.
    const struct {
        Body body;
        int low, high;
    } cases[] = {{Body::Mars, 11, 12}, {Body::Jupiter, 21, 23}, {Body::Saturn, 23, 24},
                 {Body::Uranus, 24, 25}, {Body::Neptune, 24, 25}};
    for (const auto& c : cases) {
        int oppositions = 0;
        // A kind no planet has, so the first event always differs from it.
        EventKind last = EventKind::NewMoon;
        for (const auto& e : found) {
            if (e.body != c.body) continue;
            // Two equal kinds in a row would mean a missed event or a repeated one.
            EXPECT_NE(e.kind, last) << InfoFor(c.body).name;
            last = e.kind;
            if (e.kind == EventKind::Opposition) ++oppositions;
        }
        EXPECT_GE(oppositions, c.low) << InfoFor(c.body).name;
        EXPECT_LE(oppositions, c.high) << InfoFor(c.body).name;
    }
}

TEST(Events, ChunksMeetWithoutLosingOrRepeating) {
    // Two halves give what the whole gives, whatever the time zone.
    for (int tz : {0, 5, -12}) {
        std::vector<AstronomicalEvent> whole, halves;
        FindEvents(Midnight(2026, 1, 1), Midnight(2027, 1, 1), tz, whole);
        FindEvents(Midnight(2026, 1, 1), Midnight(2026, 5, 17), tz, halves);
        // FindEvents appends, so halves now holds both parts in time order and can be compared
        // with whole index by index.
        FindEvents(Midnight(2026, 5, 17), Midnight(2027, 1, 1), tz, halves);
        ASSERT_EQ(whole.size(), halves.size());
        for (std::size_t i = 0; i < whole.size(); ++i) {
            EXPECT_EQ(whole[i].kind, halves[i].kind);
            EXPECT_NEAR(whole[i].local_seconds, halves[i].local_seconds, 0.05);
        }
    }
    // A zone moves the local times by its hours.
    std::vector<AstronomicalEvent> ut, east;
    FindEvents(Midnight(2026, 3, 1), Midnight(2026, 4, 1), 0, ut);
    // With tz 5 local time runs five hours behind UT, so moving both bounds back covers the same
    // stretch of real time. An equinox at 14:46 UT reads 9:46 here.
    FindEvents(Midnight(2026, 3, 1) - 5 * 3600, Midnight(2026, 4, 1) - 5 * 3600, 5, east);
    ASSERT_EQ(ut.size(), east.size());
    for (std::size_t i = 0; i < ut.size(); ++i) EXPECT_NEAR(ut[i].local_seconds - 5 * 3600, east[i].local_seconds, 0.05);
}

}  // namespace
}  // namespace orbelia
