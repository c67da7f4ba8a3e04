// Eclipses: against published figures (greatest eclipse, magnitudes, the
// place of greatest eclipse, contacts, the counts of a century, the local
// circumstances of Dallas in 2024), against the program's own geometry (each
// contact a zero of its function, greatest eclipse a least distance) and, over
// two thousand years, against a sweep of every new and full moon: no eclipse
// missed, none doubled.
//
// The program takes the series' time argument from Universal Time, so the
// geometry of a Terrestrial Time instant comes out at that Universal Time:
// its instants run TT - UT (some 69 seconds in these years) late against
// published UT, and with them the Earth has turned 69 x 15.04" = 0.29
// degrees further east, which moves the places of greatest eclipse and the
// paths as far west. The checks below take that shift as the published
// figures plus TT - UT, within the theory's own error.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <numbers>

#include "reduction/ecliptic.hpp"
#include "search/almanac.hpp"
#include "search/root.hpp"
#include "search/ut_day_cache.hpp"
#include "timeangle/angles.hpp"
#include "search/eclipses.hpp"
#include "timeangle/calendar.hpp"

namespace orbelia {
namespace {

constexpr double kDay = 86400;
// The Earth's turn in a second of time, degrees.
constexpr double kEarthTurnPerSecond = 360.98564736629 / 86400;

double Midnight(int y, int m, int d) { return static_cast<double>(DayNumberFromCivil(y, m, d)) * kDay; }
double Ut(int y, int mo, int d, int h, int mi, double s) { return Midnight(y, mo, d) + h * 3600 + mi * 60 + s; }

struct Found {
    std::vector<LunarEclipse> lunar;
    std::vector<SolarEclipse> solar;
};
Found Eclipses(double start, double end, int tz = 0) {
    Found f;
    FindEclipses(start, end, tz, f.lunar, f.solar);
    return f;
}

template <class E>
const E* Near(const std::vector<E>& list, double s, double within = kDay) {
    for (const E& e : list)
        if (std::fabs(e.greatest - s) < within) return &e;
    return nullptr;
}

// --- Published solar eclipses --------------------------------------------

struct PublishedSolar {
    const char* name;
    double ut;          // greatest eclipse, published UT
    double delta_t;     // TT - UT, seconds
    SolarEclipseKind kind;
    double latitude, longitude;  // the place of greatest eclipse, west positive
    double gamma, magnitude;
};

TEST(SolarEclipses, PublishedGreatestEclipse) {
    const PublishedSolar cases[] = {
        {"2024 April 8 total", Ut(2024, 4, 8, 18, 17, 16), 69.2, SolarEclipseKind::Total, 25.3, 104.1, 0.3431, 1.0566},
        {"2023 October 14 annular", Ut(2023, 10, 14, 17, 59, 32), 69.2, SolarEclipseKind::Annular, 11.37, 83.10,
         0.3753, 0.9520},
        // Hybrid in the published tables; the theory agrees (u = +0.0005,
        // a tenth of what it would take to be annular at greatest).
        {"2023 April 20 hybrid", Ut(2023, 4, 20, 4, 16, 47), 69.2, SolarEclipseKind::Hybrid, -9.6, -125.8, -0.3952,
         1.0132},
        // A partial eclipse: its place on the Earth's edge nearest the axis
        // (Nunavik, the Sun on the horizon).
        {"2025 March 29 partial", Ut(2025, 3, 29, 10, 47, 27), 69.1, SolarEclipseKind::Partial, 61.1, 77.1, 1.0405,
         0.9376},
    };
    for (const PublishedSolar& c : cases) {
        SCOPED_TRACE(c.name);
        const Found f = Eclipses(c.ut - 10 * kDay, c.ut + 10 * kDay);
        ASSERT_EQ(f.solar.size(), 1u);
        const SolarEclipse& e = f.solar[0];
        EXPECT_EQ(e.kind, c.kind);
        EXPECT_NEAR(e.greatest, c.ut + c.delta_t, 60);
        EXPECT_NEAR(e.gamma, c.gamma, 0.005);
        EXPECT_NEAR(e.magnitude, c.magnitude, 0.02);
        EXPECT_NEAR(e.latitude, c.latitude, 0.2);
        // The place moved west by the Earth's turn in TT - UT.
        EXPECT_NEAR(e.longitude - c.delta_t * kEarthTurnPerSecond, c.longitude, 0.2);
        // A partial eclipse's place sees the Sun on its horizon, a central
        // one high (the Earth's edge, the point under the axis).
        UtDayCache there(0, e.longitude);
        const double altitude = BodyAt(Body::Sun, there.At(e.greatest, e.latitude, 2000)).Altitude;
        if (e.kind == SolarEclipseKind::Partial) {
            EXPECT_NEAR(altitude, 0, 0.5);
        } else {
            EXPECT_GT(altitude, 45);
        }
    }
}

TEST(SolarEclipses, GreatestIsTheAxisNearestTheCentre) {
    const Found f = Eclipses(Midnight(2023, 1, 1), Midnight(2025, 1, 1));
    ASSERT_EQ(f.solar.size(), 4u);
    UtDayCache clock(0, 0);
    for (const SolarEclipse& e : f.solar) {
        auto off = [&](double s) {
            const SolarAxis a = SolarAxisAt(clock.CenturiesAt(s));
            return std::sqrt(a.x * a.x + a.y * a.y);
        };
        EXPECT_NEAR(off(e.greatest), std::fabs(e.gamma), 1e-9);
        EXPECT_GT(off(e.greatest - 5), off(e.greatest));
        EXPECT_GT(off(e.greatest + 5), off(e.greatest));
        // The place of greatest eclipse sees the Moon's centre on the Sun's
        // (central eclipses), to well within a tenth of the Sun's radius.
        if (e.kind != SolarEclipseKind::Partial) {
            const LocalDiscs d = LocalDiscsAt(Observer{e.latitude, e.longitude, 0}, e.greatest);
            EXPECT_LT(d.distance, 0.1 * d.sun_radius);
        }
    }
}

// --- Published lunar eclipses --------------------------------------------

TEST(LunarEclipses, PublishedTotalAndPenumbral) {
    struct Case {
        const char* name;
        double ut, delta_t;
        LunarEclipseKind kind;
        double umbral, penumbral;  // penumbral < -9: not compared
        double p1, p4;             // published penumbral contacts, 0: not compared
    };
    const Case cases[] = {
        {"2025 September 7 total", Ut(2025, 9, 7, 18, 11, 48), 69.1, LunarEclipseKind::Total, 1.362, -10, 0, 0},
        {"2020 November 30 penumbral", Ut(2020, 11, 30, 9, 42, 53), 69.4, LunarEclipseKind::Penumbral, -0.262, 0.828,
         Ut(2020, 11, 30, 7, 32, 21), Ut(2020, 11, 30, 11, 53, 20)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const Found f = Eclipses(c.ut - 10 * kDay, c.ut + 10 * kDay);
        ASSERT_EQ(f.lunar.size(), 1u);
        const LunarEclipse& e = f.lunar[0];
        EXPECT_EQ(e.kind, c.kind);
        EXPECT_NEAR(e.greatest, c.ut + c.delta_t, 60);
        EXPECT_NEAR(e.umbral_magnitude, c.umbral, 0.02);
        if (c.penumbral > -9) {
            EXPECT_NEAR(e.penumbral_magnitude, c.penumbral, 0.02);
        }
        if (c.p1 != 0) {
            EXPECT_NEAR(e.penumbral_begin, c.p1 + c.delta_t, 60);
            EXPECT_NEAR(e.penumbral_end, c.p4 + c.delta_t, 60);
        }
        EXPECT_EQ(e.partial_begin.has_value(), c.kind != LunarEclipseKind::Penumbral);
        EXPECT_EQ(e.total_begin.has_value(), c.kind == LunarEclipseKind::Total);
    }
}

TEST(LunarEclipses, ChauvenetsShadowIsTheWiderOne) {
    // The two rules a full moon apart from each other as the header says:
    // the penumbral magnitude some 0.026 larger by Chauvenet's, the umbral
    // some 0.005.
    UtDayCache clock(0, 0);
    const double T = clock.CenturiesAt(Ut(2020, 11, 30, 9, 43, 35));
    const LunarShadow danjon = LunarShadowAt(T, ShadowRule::Danjon);
    const LunarShadow chauvenet = LunarShadowAt(T, ShadowRule::Chauvenet);
    EXPECT_NEAR(PenumbralMagnitude(chauvenet) - PenumbralMagnitude(danjon), 0.026, 0.002);
    EXPECT_NEAR(UmbralMagnitude(chauvenet) - UmbralMagnitude(danjon), 0.005, 0.001);
    EXPECT_NEAR(PenumbralMagnitude(danjon), 0.828, 0.005);
}

// Each contact a zero of its function (the sign changes a second either
// side), the contacts in order around greatest eclipse.
TEST(LunarEclipses, ContactsAreTheShadowsEdges) {
    const Found f = Eclipses(Midnight(2001, 1, 1), Midnight(2031, 1, 1));
    ASSERT_GT(f.lunar.size(), 60u);
    UtDayCache clock(0, 0);
    auto edge = [&](double s, int which) {
        const LunarShadow x = LunarShadowAt(clock.CenturiesAt(s));
        const double r = which == 0 ? x.penumbra + x.moon_radius
                         : which == 1 ? x.umbra + x.moon_radius
                                      : x.umbra - x.moon_radius;
        return x.distance - r;
    };
    for (const LunarEclipse& e : f.lunar) {
        SCOPED_TRACE(e.greatest);
        std::vector<std::pair<double, int>> contacts = {{e.penumbral_begin, 0}, {e.penumbral_end, 0}};
        if (e.partial_begin) contacts.insert(contacts.end(), {{*e.partial_begin, 1}, {*e.partial_end, 1}});
        if (e.total_begin) contacts.insert(contacts.end(), {{*e.total_begin, 2}, {*e.total_end, 2}});
        for (auto [s, which] : contacts) {
            const double before = edge(s - 1, which), after = edge(s + 1, which);
            EXPECT_LT(before * after, 0) << "contact " << which;
        }
        std::vector<double> order = {e.penumbral_begin};
        if (e.partial_begin) order.push_back(*e.partial_begin);
        if (e.total_begin) order.push_back(*e.total_begin);
        order.push_back(e.greatest);
        if (e.total_end) order.push_back(*e.total_end);
        if (e.partial_end) order.push_back(*e.partial_end);
        order.push_back(e.penumbral_end);
        EXPECT_TRUE(std::is_sorted(order.begin(), order.end()));
        EXPECT_LT(e.penumbral_end - e.penumbral_begin, 6.5 * 3600);
    }
}

// --- The century ---------------------------------------------------------

TEST(Eclipses, CountsOfTheCentury) {
    // 2001-2100: published 224 solar (77 partial, 72 annular, 68 total, 7
    // hybrid) and 228 lunar (86 penumbral, 57 partial, 85 total). The theory
    // agrees but for two eclipses on a kind's edge: 2013 November 3, hybrid in
    // the tables, is total by a hair (u = -0.00004), and 2015 April 4, total
    // in the tables by a few thousandths of the Moon's diameter, is partial by
    // as little (umbral magnitude 0.9994). The penumbral eclipses of least
    // magnitude (2027 July 18, 0.003; 2096 June 6, 0.004) are there.
    const Found f = Eclipses(Midnight(2001, 1, 1), Midnight(2101, 1, 1));
    std::map<SolarEclipseKind, int> solar;
    std::map<LunarEclipseKind, int> lunar;
    for (const SolarEclipse& e : f.solar) ++solar[e.kind];
    for (const LunarEclipse& e : f.lunar) ++lunar[e.kind];
    EXPECT_EQ(f.solar.size(), 224u);
    EXPECT_EQ(f.lunar.size(), 228u);
    EXPECT_EQ(solar[SolarEclipseKind::Partial], 77);
    EXPECT_EQ(solar[SolarEclipseKind::Annular], 72);
    EXPECT_EQ(solar[SolarEclipseKind::Total], 68 + 1);
    EXPECT_EQ(solar[SolarEclipseKind::Hybrid], 7 - 1);
    EXPECT_EQ(lunar[LunarEclipseKind::Penumbral], 86);
    EXPECT_EQ(lunar[LunarEclipseKind::Partial], 57 + 1);
    EXPECT_EQ(lunar[LunarEclipseKind::Total], 85 - 1);

    const SolarEclipse* hair = Near(f.solar, Ut(2013, 11, 3, 12, 47, 0));
    ASSERT_NE(hair, nullptr);
    EXPECT_EQ(hair->kind, SolarEclipseKind::Total);
    EXPECT_LT(std::fabs(hair->umbra), 0.0001);
    const LunarEclipse* short_total = Near(f.lunar, Ut(2015, 4, 4, 12, 0, 0));
    ASSERT_NE(short_total, nullptr);
    EXPECT_EQ(short_total->kind, LunarEclipseKind::Partial);
    EXPECT_NEAR(short_total->umbral_magnitude, 1, 0.002);
    for (double s : {Ut(2027, 7, 18, 16, 3, 0), Ut(2096, 6, 6, 2, 42, 0)}) {
        const LunarEclipse* faint = Near(f.lunar, s);
        ASSERT_NE(faint, nullptr);
        EXPECT_LT(faint->penumbral_magnitude, 0.01);
    }
    // The near miss of 2016 August 18 stays a miss.
    EXPECT_EQ(Near(f.lunar, Ut(2016, 8, 18, 9, 42, 0)), nullptr);
    EXPECT_TRUE(std::is_sorted(f.solar.begin(), f.solar.end(),
                               [](const SolarEclipse& a, const SolarEclipse& b) { return a.greatest < b.greatest; }));
    EXPECT_TRUE(std::is_sorted(f.lunar.begin(), f.lunar.end(),
                               [](const LunarEclipse& a, const LunarEclipse& b) { return a.greatest < b.greatest; }));
}

TEST(Eclipses, TheYear2026AndTheNextOfEachKind) {
    // 2026: February 17 annular, March 3 total lunar, August 12 total,
    // August 28 partial lunar; in the zone of New York (UT - 5 hours).
    const Found f = Eclipses(Midnight(2026, 1, 1), Midnight(2027, 1, 1), 5);
    ASSERT_EQ(f.solar.size(), 2u);
    ASSERT_EQ(f.lunar.size(), 2u);
    EXPECT_EQ(f.solar[0].kind, SolarEclipseKind::Annular);
    EXPECT_EQ(f.solar[1].kind, SolarEclipseKind::Total);
    EXPECT_EQ(f.lunar[0].kind, LunarEclipseKind::Total);
    EXPECT_EQ(f.lunar[1].kind, LunarEclipseKind::Partial);
    // Local seconds: the zone moves the instant, not the eclipse.
    const Found ut = Eclipses(Midnight(2026, 1, 1), Midnight(2027, 1, 1), 0);
    EXPECT_NEAR(f.lunar[0].greatest + 5 * 3600, ut.lunar[0].greatest, 0.05);
    EXPECT_NEAR(f.solar[1].latitude, ut.solar[1].latitude, 1e-9);

    const NextEclipses next = NextEclipsesAfter(Midnight(2026, 1, 1), 5);
    EXPECT_NEAR(next.solar.greatest, f.solar[0].greatest, 0.05);
    EXPECT_NEAR(next.lunar.greatest, f.lunar[0].greatest, 0.05);
    const NextEclipses later = NextEclipsesAfter(f.lunar[0].greatest + 1, 5);
    EXPECT_NEAR(later.solar.greatest, f.solar[1].greatest, 0.05);
    EXPECT_NEAR(later.lunar.greatest, f.lunar[1].greatest, 0.05);
}

// --- At a place ----------------------------------------------------------

TEST(LocalEclipses, Obscuration) {
    // Discs of radius 1 a radius apart: the lens 2 acos(1/2) - sqrt(3)/2 over pi.
    EXPECT_NEAR(Obscuration(LocalDiscs{1, 1, 1}), (2 * std::acos(0.5) - std::sqrt(3) / 2) / std::numbers::pi, 1e-12);
    EXPECT_EQ(Obscuration(LocalDiscs{2.5, 1, 1.5}), 0);
    EXPECT_EQ(Obscuration(LocalDiscs{0.04, 1, 1.05}), 1);
    EXPECT_NEAR(Obscuration(LocalDiscs{0.02, 1, 0.95}), 0.95 * 0.95, 1e-15);
    // A Moon of equal size halfway over: the magnitude is the covered share
    // of the diameter.
    EXPECT_NEAR(LocalMagnitude(LocalDiscs{1, 1, 1}), 0.5, 1e-15);
    EXPECT_NEAR(LocalMagnitude(LocalDiscs{0.01, 1, 1.05}), 1.05, 1e-15);
}

TEST(LocalEclipses, DallasSeesTotality) {
    // Dallas (32.78 N, 96.80 W), 2024 April 8, published: partial from
    // 17:23 UT, totality 18:40:43 to 18:44:34 (3 min 51 s), partial to 20:02.
    // The program's path lies some 0.29 degrees of the Earth's turn west
    // of the published one (TT - UT left out of the time argument), so the
    // published Dallas is the program's place 0.29 degrees west of Dallas,
    // its times 69 seconds later; Dallas itself sits nearer the program's
    // centre line and sees a longer totality (4 min 21 s). What remains is
    // the series' own error of a few seconds of arc in the Moon's place.
    const double delta_t = 69.2;
    const Found f = Eclipses(Midnight(2024, 4, 1), Midnight(2024, 5, 1));
    ASSERT_EQ(f.solar.size(), 1u);
    const Observer dallas{32.78, 96.80, 0};
    const auto at = LocalSolarCircumstances(f.solar[0], dallas);
    ASSERT_TRUE(at.has_value());
    EXPECT_EQ(at->kind, SolarEclipseKind::Total);
    ASSERT_TRUE(at->second_contact && at->third_contact);
    const double totality = *at->third_contact - *at->second_contact;
    EXPECT_GT(totality, 231);
    EXPECT_LT(totality, 4.5 * 60);
    EXPECT_NEAR(at->first_contact, Ut(2024, 4, 8, 17, 23, 30) + delta_t, 150);
    EXPECT_NEAR(at->fourth_contact, Ut(2024, 4, 8, 20, 2, 30) + delta_t, 150);
    EXPECT_GT(at->magnitude, 1);
    EXPECT_EQ(at->obscuration, 1);
    EXPECT_GT(at->altitude_maximum, 60);
    EXPECT_LT(at->altitude_maximum, 70);

    const Observer shifted{32.78, 96.80 + delta_t * kEarthTurnPerSecond, 0};
    const auto there = LocalSolarCircumstances(f.solar[0], shifted);
    ASSERT_TRUE(there.has_value());
    ASSERT_TRUE(there->second_contact && there->third_contact);
    EXPECT_NEAR(*there->second_contact, Ut(2024, 4, 8, 18, 40, 43) + delta_t, 30);
    EXPECT_NEAR(*there->third_contact, Ut(2024, 4, 8, 18, 44, 34) + delta_t, 30);
    EXPECT_NEAR(*there->third_contact - *there->second_contact, 231, 20);
    // Nearer the published path's edge than Dallas is to the program's.
    EXPECT_LT(*there->third_contact - *there->second_contact, totality);
}

TEST(LocalEclipses, ContactsAndKindsAtPlaces) {
    const Found f = Eclipses(Midnight(2023, 1, 1), Midnight(2025, 1, 1));
    ASSERT_EQ(f.solar.size(), 4u);
    // Each eclipse from its own place of greatest eclipse: central ones
    // central there, of their global kind (the hybrid total at greatest).
    for (const SolarEclipse& e : f.solar) {
        SCOPED_TRACE(e.greatest);
        const Observer place{e.latitude, e.longitude, 0};
        const auto at = LocalSolarCircumstances(e, place);
        ASSERT_TRUE(at.has_value());
        EXPECT_NEAR(at->maximum, e.greatest, 120);
        EXPECT_NEAR(at->magnitude, e.magnitude, 0.001);
        const SolarEclipseKind seen = e.kind == SolarEclipseKind::Hybrid ? SolarEclipseKind::Total : e.kind;
        EXPECT_EQ(at->kind, seen);
        EXPECT_EQ(at->second_contact.has_value(), e.kind != SolarEclipseKind::Partial);
        for (double s : {at->first_contact, at->fourth_contact}) {
            const LocalDiscs before = LocalDiscsAt(place, s - 1), after = LocalDiscsAt(place, s + 1);
            EXPECT_LT((before.distance - before.sun_radius - before.moon_radius) *
                          (after.distance - after.sun_radius - after.moon_radius),
                      0);
        }
        EXPECT_LT(at->first_contact, at->maximum);
        EXPECT_LT(at->maximum, at->fourth_contact);
        // The Sun overhead at the place of a central greatest eclipse but
        // for the axis's slant: far above the horizon.
        EXPECT_GT(at->altitude_maximum, 30);
    }
    // The antipodes of the place of greatest eclipse see the Moon two
    // parallaxes off the Sun, even through a transparent Earth: nothing.
    const SolarEclipse& april = f.solar[2];
    EXPECT_FALSE(LocalSolarCircumstances(april, Observer{-april.latitude, april.longitude - 180, 0}).has_value());
}

TEST(LocalEclipses, MoonAltitudesOfALunarEclipse) {
    // 2025 September 7: high in New Delhi's night at greatest (23:42 IST),
    // below New York's horizon in its afternoon, and rising in London
    // through totality (moonrise there about 19:30 BST).
    const Found f = Eclipses(Midnight(2025, 9, 1), Midnight(2025, 9, 30));
    ASSERT_EQ(f.lunar.size(), 1u);
    const LunarAltitudes delhi = LocalLunarAltitudes(f.lunar[0], Observer{28.61, -77.21, 0});
    const LunarAltitudes new_york = LocalLunarAltitudes(f.lunar[0], Observer{40.71, 74.01, 0});
    const LunarAltitudes london = LocalLunarAltitudes(f.lunar[0], Observer{51.51, 0.13, 0});
    EXPECT_GT(delhi.greatest, 30);
    EXPECT_LT(new_york.greatest, -20);
    ASSERT_TRUE(london.total_begin && london.total_end);
    EXPECT_LT(*london.total_begin, london.greatest);
    EXPECT_LT(london.greatest, 0);
    EXPECT_GT(*london.total_end, 0);
}

// --- Two thousand years --------------------------------------------------

// Every new and full moon of 1000-3000 found by a sweep of the program's
// own elongation, each judged by sampling the shadow's geometry every five
// minutes over twelve hours: each that has an eclipse (beyond a thousandth
// of the Moon's or of the penumbra's reach) has exactly one in the list near
// it, each that has none has none, and every eclipse of the list belongs to
// one.
TEST(Eclipses, NoneMissedOrDoubledInTwoThousandYears) {
    const double start = Midnight(1000, 1, 1), end = Midnight(3000, 1, 1);
    const Found f = Eclipses(start, end);
    UtDayCache clock(0, 0);
    auto elongation = [&](double s) {
        const double T = clock.CenturiesAt(s);
        return MoonGeocentricLongitude(T) - SunApparentLongitude(T);
    };
    auto wrap = [](double x) { return Wrap180(x); };
    std::size_t syzygies = 0, lunar_matched = 0, solar_matched = 0;
    double previous = elongation(start);
    for (double s = start; s < end; s += kDay) {
        const double next = elongation(s + kDay);
        for (double target : {0.0, 180.0}) {
            const double fa = wrap(previous - target), fb = wrap(next - target);
            if ((fa < 0) == (fb < 0) || std::fabs(fb - fa) > 90) continue;
            auto g = [&](double x) { return wrap(elongation(x) - target); };
            const double syzygy = FindRoot(g, s, fa, s + kDay, fb, 1.0).at;
            ++syzygies;
            // The widest reach over the twelve hours around the syzygy;
            // where the Moon is half as far again off as any eclipse allows,
            // its reach at the syzygy.
            double reach = -1e9;
            const double T0 = clock.CenturiesAt(syzygy);
            bool far = false;
            if (target == 180) {
                const LunarShadow x = LunarShadowAt(T0);
                far = x.distance > 1.5 * (x.penumbra + x.moon_radius);
            } else {
                const SolarAxis a = SolarAxisAt(T0);
                far = std::sqrt(a.x * a.x + a.y * a.y) > 1.5 * (1.5433 + a.umbra);
            }
            for (double t = syzygy - 6 * 3600; !far && t <= syzygy + 6 * 3600; t += 300) {
                const double T = clock.CenturiesAt(t);
                if (target == 180) {
                    reach = std::max(reach, PenumbralMagnitude(LunarShadowAt(T)));
                } else {
                    const SolarAxis a = SolarAxisAt(T);
                    reach = std::max(reach, 1.5433 + a.umbra - std::sqrt(a.x * a.x + a.y * a.y));
                }
            }
            std::size_t n = 0;
            if (target == 180) {
                for (auto it = std::lower_bound(f.lunar.begin(), f.lunar.end(), syzygy - kDay,
                                                [](const LunarEclipse& e, double x) { return e.greatest < x; });
                     it != f.lunar.end() && it->greatest < syzygy + kDay; ++it)
                    ++n;
                lunar_matched += n;
            } else {
                for (auto it = std::lower_bound(f.solar.begin(), f.solar.end(), syzygy - kDay,
                                                [](const SolarEclipse& e, double x) { return e.greatest < x; });
                     it != f.solar.end() && it->greatest < syzygy + kDay; ++it)
                    ++n;
                solar_matched += n;
            }
            const bool edge = syzygy < start + kDay || syzygy > end - kDay;
            if (edge) continue;
            if (reach > 0.001) {
                EXPECT_EQ(n, 1u) << "syzygy at " << syzygy << " reach " << reach;
            } else if (reach < -0.001) {
                EXPECT_EQ(n, 0u) << "syzygy at " << syzygy << " reach " << reach;
            }
            EXPECT_LE(n, 1u);
        }
        previous = next;
    }
    // Some 24 700 lunations in two thousand years.
    EXPECT_GT(syzygies, 2 * 24700u);
    EXPECT_LT(syzygies, 2 * 24750u);
    EXPECT_EQ(lunar_matched, f.lunar.size());
    EXPECT_EQ(solar_matched, f.solar.size());
    // Some 2.4 of each kind a year.
    EXPECT_GT(f.lunar.size(), 4400u);
    EXPECT_GT(f.solar.size(), 4400u);
}

}  // namespace
}  // namespace orbelia
