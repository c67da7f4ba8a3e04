// The almanac of a day checked against the plot's own numbers at the times it
// finds, and against the sky: polar days and nights, a Sun that never gets
// dark enough, a Sun that only just reaches the horizon, a day without a
// moonrise.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <utility>

#include "reduction/ecliptic.hpp"
#include "search/almanac.hpp"
#include "search/ut_day_cache.hpp"
#include "timeangle/angles.hpp"
#include "timeangle/calendar.hpp"

namespace orbelia {
namespace {

AlmanacPlace Place(int y, int m, int d, double tz, double lat, double lon) {
    AlmanacPlace p;
    p.year = y;
    p.month = m;
    p.day = d;
    p.time_zone = tz;
    p.latitude = lat;
    p.longitude = lon;
    return p;
}

// The body's numbers the way a plot of that whole second computes them.
BodyReport PlotAt(const AlmanacDay& day, Body body, std::int64_t second_of_day) {
    const ObservationInstant in = InstantFromLocalSeconds(day.midnight + second_of_day);
    const TimeValues time = ComputeTimeValues(in, day.place.time_zone, day.place.longitude);
    PlotInputs inputs;
    inputs.T = time.CenturiesSince1900;
    inputs.LocalSiderealTime = time.LocalSiderealTime;
    inputs.Latitude = day.place.latitude;
    inputs.AtlasEpoch = 2000;
    return ComputeBodies(inputs)[static_cast<int>(body)];
}

// The plot's altitude at a fraction of a second, from the whole seconds on
// either side (over a second the altitude is a straight line to 1e-9 degree).
double PlotAltitudeAt(const AlmanacDay& day, Body body, double s, double* h0 = nullptr) {
    const auto k = static_cast<std::int64_t>(std::floor(s));
    const BodyReport a = PlotAt(day, body, k), b = PlotAt(day, body, k + 1);
    const double f = s - static_cast<double>(k);
    if (h0) *h0 = RiseAltitude(a) + f * (RiseAltitude(b) - RiseAltitude(a));
    return a.Altitude + f * (b.Altitude - a.Altitude);
}

const AlmanacPlace kPlaces[] = {
    Place(2026, 3, 20, 5, 41.25, 74.0),     // New York at the equinox
    Place(2026, 6, 21, -10, -33.87, -151.2),  // Sydney in winter
    Place(1994, 12, 5, 9, 64.84, 147.72),   // Fairbanks, short days
    Place(2000, 1, 1, 0, 0.0, 0.0),
    Place(-1000, 7, 14, -2, 30.0, -31.2),   // far from now
    Place(2026, 1, 18, 0, 51.48, 0.0),      // new moon: the Moon rises with the Sun
    Place(2026, 3, 20, -5.5, 28.61, -77.21),    // Delhi: a half-hour zone
    Place(2026, 6, 21, -5.75, 27.7, -85.3),     // Kathmandu: a quarter-hour zone
    Place(2026, 1, 10, -10.5, -34.93, -138.6),  // Adelaide in summer time
    Place(-43, 3, 15, -1, 41.9, -12.5),         // Rome on the Ides of March of 44 BC
};

TEST(Almanac, RiseAndSetAltitudesAreTheDefinitionAtTheTimesFound) {
    int crossings = 0;
    for (const AlmanacPlace& p : kPlaces) {
        const AlmanacDay day = ComputeAlmanacDay(p);
        for (const BodyDay& b : day.bodies) {
            SCOPED_TRACE(std::string(InfoFor(b.body).name) + " " + std::to_string(p.year));
            for (const auto* list : {&b.rises, &b.sets}) {
                for (const HorizonCrossing& c : *list) {
                    double h0 = 0;
                    const double alt = PlotAltitudeAt(day, b.body, c.seconds, &h0);
                    EXPECT_NEAR(alt, h0, 0.001);
                    EXPECT_NEAR(PlotAt(day, b.body, std::llround(c.seconds)).Azimuth, c.azimuth, 0.05);
                    // A rise in the east half of the sky, a set in the west.
                    EXPECT_EQ(list == &b.rises, c.azimuth < 180) << c.azimuth;
                    ++crossings;
                }
            }
            if (b.transit) {
                // The hour angle passes 0 there, and the altitude is the table's.
                const double before = PlotAt(day, b.body, static_cast<std::int64_t>(*b.transit - 1)).HourAngle;
                const double after = PlotAt(day, b.body, static_cast<std::int64_t>(*b.transit + 2)).HourAngle;
                EXPECT_LT(std::remainder(before, 360.0), 0);
                EXPECT_GT(std::remainder(after, 360.0), 0);
                EXPECT_NEAR(b.transit_altitude, PlotAltitudeAt(day, b.body, *b.transit), 1e-6);
            }
            EXPECT_EQ(b.always == Always::No, !(b.rises.empty() && b.sets.empty()));
        }
        // Twilights: the Sun's centre at -6, -12, -18 degrees.
        const Twilight& t = day.twilight;
        const struct {
            std::optional<double> at;
            double altitude;
        } tw[] = {{t.civil_dawn, -6}, {t.civil_dusk, -6},          {t.nautical_dawn, -12},
                  {t.nautical_dusk, -12}, {t.astronomical_dawn, -18}, {t.astronomical_dusk, -18}};
        for (const auto& x : tw) {
            if (x.at) {
                EXPECT_NEAR(PlotAltitudeAt(day, Body::Sun, *x.at), x.altitude, 0.001);
            }
        }
        if (t.astronomical_dawn && t.civil_dawn) {
            EXPECT_LT(*t.astronomical_dawn, *t.civil_dawn);
        }
        if (t.astronomical_dusk && t.civil_dusk) {
            EXPECT_GT(*t.astronomical_dusk, *t.civil_dusk);
        }
    }
    EXPECT_GT(crossings, 80);
}

TEST(Almanac, RisesAndSetsTakeTurnsAtEveryLatitude) {
    // Pole to pole through the year, the far past and future included: a
    // body's risings and settings alternate, each where the altitude crosses
    // the definition's, and "always" only when there is neither.
    int days = 0;
    for (double lat : {-90.0, -89.5, -75.0, -66.0, -45.0, -10.0, 0.0, 23.4, 52.0, 63.5, 67.3, 71.0, 84.0, 90.0}) {
        for (int month = 1; month <= 12; month += 1) {
            const int year = month % 3 == 0 ? -4000 : month % 3 == 1 ? 2026 : 4800;
            const AlmanacPlace p = Place(year, month, 1 + 2 * month, static_cast<int>(lat / 8), lat, 40.0 * month - 200);
            const AlmanacDay day = ComputeAlmanacDay(p);
            ++days;
            for (const BodyDay& b : day.bodies) {
                SCOPED_TRACE(std::string(InfoFor(b.body).name) + " lat " + std::to_string(lat) + " month " +
                             std::to_string(month));
                std::vector<std::pair<double, bool>> all;
                for (const auto& c : b.rises) all.push_back({c.seconds, true});
                for (const auto& c : b.sets) all.push_back({c.seconds, false});
                std::sort(all.begin(), all.end());
                for (std::size_t i = 1; i < all.size(); ++i) EXPECT_NE(all[i].second, all[i - 1].second);
                for (const auto& [s, rising] : all) {
                    double h0 = 0;
                    const double before = PlotAltitudeAt(day, b.body, std::max(0.0, s - 1), &h0) - h0;
                    const double after = PlotAltitudeAt(day, b.body, s + 1, &h0) - h0;
                    EXPECT_EQ(rising, before < after) << s;
                }
                EXPECT_EQ(b.always != Always::No, all.empty());
            }
        }
    }
    EXPECT_EQ(days, 14 * 12);
}

TEST(Almanac, TheBodysNumbersAreThePlotsAtWholeSeconds) {
    const AlmanacPlace p = kPlaces[0];
    const std::int64_t midnight = DayNumberFromCivil(p.year, p.month, p.day) * 86400;
    AlmanacDay day;
    day.place = p;
    day.midnight = midnight;
    UtDayCache clock(p.time_zone, p.longitude);
    for (std::int64_t s : {0, 1, 3599, 43200, 68400, 86399}) {
        const auto ours = BodiesAt(clock.At(static_cast<double>(midnight + s), p.latitude, 2000));
        for (int b = 0; b < kBodyCount; ++b) {
            const BodyReport plot = PlotAt(day, ours[b].body, s);
            EXPECT_NEAR(ours[b].Altitude, plot.Altitude, 1e-9);
            EXPECT_NEAR(ours[b].Azimuth, plot.Azimuth, 1e-9);
            EXPECT_NEAR(ours[b].RAOfDate, plot.RAOfDate, 1e-10);
        }
    }
}

TEST(Almanac, PolarDayAndNight) {
    const struct {
        AlmanacPlace place;
        Always sun;
    } cases[] = {
        {Place(2026, 6, 21, -1, 78.22, -15.65), Always::Up},    // Longyearbyen, midsummer
        {Place(2026, 12, 21, -1, 78.22, -15.65), Always::Down},  // and midwinter
        {Place(2026, 12, 21, 12, -77.85, -166.67), Always::Up},  // McMurdo
        {Place(2026, 3, 1, 0, 90.0, 0.0), Always::Down},          // the north pole before the equinox
    };
    for (const auto& c : cases) {
        const AlmanacDay day = ComputeAlmanacDay(c.place);
        const BodyDay& sun = day.bodies[0];
        EXPECT_EQ(sun.always, c.sun) << c.place.latitude << " " << c.place.month;
        EXPECT_TRUE(sun.rises.empty());
        EXPECT_TRUE(sun.sets.empty());
        const Twilight& t = day.twilight;
        EXPECT_FALSE(t.civil_dawn || t.civil_dusk);
        // A body always down still transits, below the horizon.
        if (c.place.latitude != 90.0) {
            ASSERT_TRUE(sun.transit);
            EXPECT_EQ(sun.transit_altitude < 0, c.sun == Always::Down);
        }
    }
}

TEST(Almanac, ASunThatNeverGetsLowEnoughHasNoSuchTwilight) {
    // Latitude 55 at midsummer: the Sun's lowest is about -11.5 degrees.
    const AlmanacDay day = ComputeAlmanacDay(Place(2026, 6, 21, -1, 55.0, -10.0));
    const Twilight& t = day.twilight;
    EXPECT_FALSE(t.astronomical_dawn || t.astronomical_dusk);
    EXPECT_FALSE(t.nautical_dawn || t.nautical_dusk);
    ASSERT_TRUE(t.civil_dawn && t.civil_dusk);
    EXPECT_LT(*t.civil_dawn, 6 * 3600.0);
    EXPECT_EQ(day.bodies[0].rises.size(), 1u);
    EXPECT_EQ(day.bodies[0].sets.size(), 1u);
}

TEST(Almanac, ASunThatJustReachesTheHorizonRisesAndSetsOrStaysDown) {
    // Near the arctic circle at midwinter the Sun's noon altitude passes the
    // rise altitude: every latitude gives a consistent answer, never a wrong time.
    int rising = 0, down = 0;
    for (double lat = 66.5; lat <= 68.0; lat += 0.01) {
        const AlmanacDay day = ComputeAlmanacDay(Place(2026, 12, 21, 0, lat, 0.0));
        const BodyDay& sun = day.bodies[0];
        ASSERT_TRUE(sun.transit);
        double h0 = 0;
        PlotAltitudeAt(day, Body::Sun, *sun.transit, &h0);
        if (sun.always == Always::Down) {
            ++down;
            EXPECT_LT(sun.transit_altitude, h0 + 1e-6) << lat;
        } else {
            ++rising;
            ASSERT_EQ(sun.rises.size(), 1u) << lat;
            ASSERT_EQ(sun.sets.size(), 1u) << lat;
            EXPECT_LT(sun.rises[0].seconds, *sun.transit);
            EXPECT_GT(sun.sets[0].seconds, *sun.transit);
            EXPECT_GT(sun.transit_altitude, h0 - 1e-6) << lat;
            for (double s : {sun.rises[0].seconds, sun.sets[0].seconds})
                EXPECT_NEAR(PlotAltitudeAt(day, Body::Sun, s), h0, 0.001) << lat;
        }
    }
    EXPECT_GT(rising, 10);
    EXPECT_GT(down, 10);
}

TEST(Almanac, AGrazingMoonNearThePoleKeepsEveryCrossing) {
    // At 83.3 S the Moon's altitude peaks a quarter of an hour off its
    // transit, there only just above the horizon: it rises and sets twice
    // within the hour, as a scan minute by minute finds too.
    const AlmanacDay day = ComputeAlmanacDay(Place(1918, 2, 12, 0, -83.319, 0.0));
    const BodyDay& moon = day.bodies[1];
    int scanned = 0;
    double previous = 0;
    for (int k = 0; k < 1440; ++k) {
        double h0 = 0;
        const double f = PlotAltitudeAt(day, Body::Moon, k * 60.0, &h0) - h0;
        if (k > 0 && (f < 0) != (previous < 0)) ++scanned;
        previous = f;
    }
    EXPECT_EQ(scanned, 3);
    EXPECT_EQ(moon.rises.size() + moon.sets.size(), 3u);
}

TEST(Almanac, TheMoonSkipsADayAMonth) {
    // Over two months at latitude 41 the Moon misses a rise on two days (or
    // so); the rise before such a day is late and the one after is early.
    int skipped = 0;
    for (int d = 0; d < 60; ++d) {
        int y = 0, m = 0, day = 0;
        CivilFromDayNumber(DayNumberFromCivil(2026, 3, 1) + d, y, m, day);
        const AlmanacDay a = ComputeAlmanacDay(Place(y, m, day, 5, 41.25, 74.0));
        const BodyDay& moon = a.bodies[1];
        EXPECT_LE(moon.rises.size(), 1u);
        if (!moon.rises.empty()) continue;
        ++skipped;
        EXPECT_EQ(moon.always, Always::No);  // it still sets that day
        int py = 0, pm = 0, pd = 0, ny = 0, nm = 0, nd = 0;
        CivilFromDayNumber(DayNumberFromCivil(y, m, day) - 1, py, pm, pd);
        CivilFromDayNumber(DayNumberFromCivil(y, m, day) + 1, ny, nm, nd);
        const BodyDay before = ComputeAlmanacDay(Place(py, pm, pd, 5, 41.25, 74.0)).bodies[1];
        const BodyDay after = ComputeAlmanacDay(Place(ny, nm, nd, 5, 41.25, 74.0)).bodies[1];
        ASSERT_EQ(before.rises.size(), 1u);
        ASSERT_EQ(after.rises.size(), 1u);
        EXPECT_GT(before.rises[0].seconds, 22 * 3600.0);
        EXPECT_LT(after.rises[0].seconds, 2 * 3600.0);
    }
    EXPECT_GE(skipped, 2);
    EXPECT_LE(skipped, 3);
}

TEST(Almanac, NoonValues) {
    const AlmanacDay day = ComputeAlmanacDay(kPlaces[0]);
    // 2026 March 20 at noon: the Sun in Pisces, Jupiter in Gemini, Uranus in
    // Taurus, a Moon a day old.
    EXPECT_STREQ(day.bodies[0].constellation->abbreviation, "Psc");
    EXPECT_STREQ(day.bodies[5].constellation->name, "Gemini");
    EXPECT_STREQ(day.bodies[7].constellation->abbreviation, "Tau");
    ASSERT_TRUE(day.bodies[1].illuminated_fraction);
    EXPECT_LT(*day.bodies[1].illuminated_fraction, 0.08);
    EXPECT_FALSE(day.bodies[0].magnitude || day.bodies[0].illuminated_fraction || day.bodies[1].magnitude);
    ASSERT_TRUE(day.bodies[3].magnitude);
    EXPECT_NEAR(*day.bodies[3].magnitude, -3.9, 0.1);  // Venus
}

}  // namespace
}  // namespace orbelia
