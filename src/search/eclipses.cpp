#include "search/eclipses.hpp"

#include <cmath>

#include "ephemeris/element_record.hpp"
#include "reduction/ecliptic.hpp"
#include "reduction/pipeline.hpp"
#include "reduction/sun_moon.hpp"
#include "reduction/topocentric.hpp"
#include "search/root.hpp"
#include "search/ut_day_cache.hpp"
#include "timeangle/angles.hpp"
#include "timeangle/trig.hpp"

namespace orbelia {

const char* LunarEclipseKindName(LunarEclipseKind k) {
    switch (k) {
    case LunarEclipseKind::Penumbral: return "penumbral";
    case LunarEclipseKind::Partial: return "partial";
    case LunarEclipseKind::Total: return "total";
    }
    return "";
}

const char* SolarEclipseKindName(SolarEclipseKind k) {
    switch (k) {
    case SolarEclipseKind::Partial: return "partial";
    case SolarEclipseKind::Annular: return "annular";
    case SolarEclipseKind::Total: return "total";
    case SolarEclipseKind::Hybrid: return "hybrid";
    }
    return "";
}

namespace {

constexpr double kHour = 3600;
constexpr double kDay = 86400;
constexpr double kSynodicMonth = 29.530589 * kDay;
// The Moon's mean gain on the Sun, degrees a second: only the first guess
// of a new or full moon uses it; the program's own longitudes do the rest.
constexpr double kMeanElongationRate = 360 / kSynodicMonth;
// Roots and least distances closed in to this, seconds: well inside the
// second the output shows.
constexpr double kTolerance = 0.01;

// The Earth's mean radius over its equatorial one, for the shadow's parallax,
// and the atmosphere's enlargement of the shadow by either rule.
constexpr double kFlatteningFactor = 0.99834;
constexpr double kChauvenetEnlargement = 1.02;        // the whole cone by 1/50
constexpr double kDanjonEnlargement = 1 + 1.0 / 85;   // the Earth's radius by 1/85

// The limits on |gamma| of the global kinds, in equatorial Earth radii: the
// axis meets the Earth below 0.9972 (the polar radius's share in them at
// the latitudes an axis grazes), the penumbra misses it beyond 1.5433 + u.
constexpr double kCentralLimit = 0.9972;
constexpr double kPenumbralLimit = 1.5433;


struct Vec {
    double x = 0, y = 0, z = 0;
};
Vec operator-(const Vec& a, const Vec& b) { return {a.x - b.x, a.y - b.y, a.z - b.z}; }
Vec operator+(const Vec& a, const Vec& b) { return {a.x + b.x, a.y + b.y, a.z + b.z}; }
Vec operator*(double k, const Vec& a) { return {k * a.x, k * a.y, k * a.z}; }
double Dot(const Vec& a, const Vec& b) { return a.x * b.x + a.y * b.y + a.z * b.z; }
Vec Cross(const Vec& a, const Vec& b) {
    return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
}
double Norm(const Vec& a) { return std::sqrt(Dot(a, a)); }

// A direction from its ecliptic longitude and latitude (their sines and
// cosines).
Vec Direction(const SinCos& longitude, const SinCos& latitude) {
    return {latitude.c * longitude.c, latitude.c * longitude.s, latitude.s};
}

// The least of f on [a, b] (Brent's method: golden sections and parabolas
// through the three best points), to within tol.
template <class F>
double LeastOf(F&& f, double a, double b, double tol) {
    constexpr double kGolden = 0.3819660112501051;
    double x = a + kGolden * (b - a), w = x, v = x;
    double fx = f(x), fw = fx, fv = fx;
    double d = 0, e = 0;
    for (int pass = 0; pass < 100; ++pass) {
        const double m = 0.5 * (a + b);
        if (std::fabs(x - m) <= 2 * tol - 0.5 * (b - a)) break;
        bool golden = true;
        if (std::fabs(e) > tol) {
            const double r = (x - w) * (fx - fv);
            double q = (x - v) * (fx - fw);
            double p = (x - v) * q - (x - w) * r;
            q = 2 * (q - r);
            if (q > 0) p = -p;
            q = std::fabs(q);
            const double last = e;
            e = d;
            if (std::fabs(p) < std::fabs(0.5 * q * last) && p > q * (a - x) && p < q * (b - x)) {
                d = p / q;
                const double u = x + d;
                if (u - a < 2 * tol || b - u < 2 * tol) d = x < m ? tol : -tol;
                golden = false;
            }
        }
        if (golden) {
            e = (x < m ? b : a) - x;
            d = kGolden * e;
        }
        const double u = std::fabs(d) >= tol ? x + d : x + (d > 0 ? tol : -tol);
        const double fu = f(u);
        if (fu <= fx) {
            (u < x ? b : a) = x;
            v = w, fv = fw;
            w = x, fw = fx;
            x = u, fx = fu;
        } else {
            (u < x ? a : b) = u;
            if (fu <= fw || w == x) {
                v = w, fv = fw;
                w = u, fw = fu;
            } else if (fu <= fv || v == x || v == w) {
                v = u, fv = fu;
            }
        }
    }
    return x;
}

// The Moon's centre against the shadow's axis: the two directions and the
// lunar shadow's radii.
struct LunarPlaces {
    LunarShadow shadow;
    double off_axis_sq = 0;  // sin^2 d: smooth through the axis, for the least distance
};

LunarPlaces LunarPlacesAt(double T, ShadowRule rule) {
    ElementRecord moon, sun;
    MoonPlace(T, moon);
    SunPlace(T, sun);
    // The Moon seen from the antisolar point's longitude.
    const Vec m = Direction(SinCosDeg(moon.Longitude - sun.SunLongitude - 180), SinCosDeg(moon.Latitude));
    LunarPlaces p;
    const double off = m.y * m.y + m.z * m.z;
    p.off_axis_sq = off;
    p.shadow.distance = ArcTanXY(m.x, std::sqrt(off));
    const double s_S = kSunDiameterAtOneAuDeg / sun.SunDistance / 2;
    p.shadow.moon_radius = kMoonRadiusInEarthRadii * moon.Parallax;
    if (rule == ShadowRule::Danjon) {
        const double earth = kFlatteningFactor * moon.Parallax * kDanjonEnlargement;
        p.shadow.umbra = earth - s_S + sun.Parallax;
        p.shadow.penumbra = earth + s_S + sun.Parallax;
    } else {
        p.shadow.umbra = kChauvenetEnlargement * (kFlatteningFactor * moon.Parallax - s_S + sun.Parallax);
        p.shadow.penumbra = kChauvenetEnlargement * (kFlatteningFactor * moon.Parallax + s_S + sun.Parallax);
    }
    return p;
}

}  // namespace

LunarShadow LunarShadowAt(double T, ShadowRule rule) { return LunarPlacesAt(T, rule).shadow; }

double UmbralMagnitude(const LunarShadow& s) { return (s.umbra + s.moon_radius - s.distance) / (2 * s.moon_radius); }
double PenumbralMagnitude(const LunarShadow& s) {
    return (s.penumbra + s.moon_radius - s.distance) / (2 * s.moon_radius);
}

SolarAxis SolarAxisAt(double T) {
    ElementRecord moon, sun;
    MoonPlace(T, moon);
    SunPlace(T, sun);
    // Distances in Earth radii: one over the sine of the horizontal parallax.
    const double r_moon = 1 / SinDeg(moon.Parallax);
    const double r_sun = 1 / SinDeg(sun.Parallax);
    const Vec m_ecl = r_moon * Direction(SinCosDeg(moon.Longitude), SinCosDeg(moon.Latitude));
    const Vec s_ecl = r_sun * Direction(SinCosDeg(sun.SunLongitude), SinCos{0, 1});
    // To the equator of date by the mean obliquity, as the topocentric
    // reduction turns the observer into the Moon's ecliptic frame.
    const SinCos e = SinCosDeg(MeanObliquity(T));
    auto equatorial = [&](const Vec& v) { return Vec{v.x, v.y * e.c - v.z * e.s, v.y * e.s + v.z * e.c}; };
    const Vec M = equatorial(m_ecl);
    const Vec S = equatorial(s_ecl);
    const Vec g = M - S;
    const double G = Norm(g);
    const Vec dir = (1 / G) * g;
    // The Moon's height above the fundamental plane, and the axis's foot.
    const double z_moon = -Dot(M, dir);
    const Vec foot = M + z_moon * dir;
    // y toward the celestial north pole, x east (x = y cross z, z toward the Moon).
    Vec north = Vec{0, 0, 1} - dir.z * dir;
    north = (1 / Norm(north)) * north;
    const Vec east = Cross(north, -1 * dir);
    SolarAxis a;
    a.x = Dot(foot, east);
    a.y = Dot(foot, north);
    // The Sun's radius in Earth radii from its semi-diameter and parallax as
    // the table has them; the cones' half-angles from the two radii.
    const double sun_radius = SinDeg(kSunDiameterAtOneAuDeg / sun.SunDistance / 2) * r_sun;
    const double k = kMoonRadiusInEarthRadii;
    const double sin_f1 = (sun_radius + k) / G, sin_f2 = (sun_radius - k) / G;
    const double cos_f1 = std::sqrt(1 - sin_f1 * sin_f1), cos_f2 = std::sqrt(1 - sin_f2 * sin_f2);
    a.tan_f2 = sin_f2 / cos_f2;
    a.penumbra = z_moon * sin_f1 / cos_f1 + k / cos_f1;
    a.umbra = z_moon * a.tan_f2 - k / cos_f2;
    a.moon[0] = M.x, a.moon[1] = M.y, a.moon[2] = M.z;
    a.direction[0] = dir.x, a.direction[1] = dir.y, a.direction[2] = dir.z;
    return a;
}

namespace {

// The search over a stretch of time: its clock (the series' time argument
// and Greenwich's sidereal time from local seconds).
class EclipseSearch {
public:
    explicit EclipseSearch(double time_zone) : time_zone_(time_zone), clock_(time_zone, 0) {}

    double T(double s) { return clock_.CenturiesAt(s); }

    // The Moon's longitude less the Sun's near target (0 new, 180 full).
    double Elongation(double s, double target) {
        const double t = T(s);
        return Wrap180(MoonGeocentricLongitude(t) - SunApparentLongitude(t) - target);
    }

    // The new or full moon near guess (within a few days): secant steps on
    // the program's own elongation to a second.
    double Syzygy(double guess, double target) {
        double s0 = guess, f0 = Elongation(s0, target);
        double s1 = s0 - f0 / kMeanElongationRate, f1 = Elongation(s1, target);
        for (int pass = 0; pass < 30 && std::fabs(s1 - s0) > 1 && f1 != f0; ++pass) {
            const double s2 = s1 - f1 * (s1 - s0) / (f1 - f0);
            s0 = s1, f0 = f1;
            s1 = s2, f1 = Elongation(s1, target);
        }
        return s1;
    }

    std::optional<LunarEclipse> LunarAt(double full_moon);
    std::optional<SolarEclipse> SolarAt(double new_moon);

    // Walks the new and full moons from start on, calling visit(s, target).
    template <class Visit>
    void Syzygies(double start, Visit&& visit) {
        const double e = Norm360(Elongation(start, 0));
        double target = e < 180 ? 180 : 0;
        double s = Syzygy(start + Norm360(target - e) / kMeanElongationRate, target);
        while (visit(s, target)) {
            target = 180 - target;
            s = Syzygy(s + kSynodicMonth / 2, target);
        }
    }

private:
    double time_zone_;
    UtDayCache clock_;
};

std::optional<LunarEclipse> EclipseSearch::LunarAt(double full_moon) {
    const LunarShadow at_full = LunarShadowAt(T(full_moon));
    // The Moon passes the axis no nearer than 0.99 of its distance at the
    // full moon (its path leans some 6 degrees on the ecliptic, and cos 6
    // degrees is 0.995): beyond the reach by 2 per cent, no eclipse.
    if (at_full.distance > 1.02 * (at_full.penumbra + at_full.moon_radius)) return std::nullopt;
    auto off = [&](double s) { return LunarPlacesAt(T(s), ShadowRule::Danjon).off_axis_sq; };
    const double greatest = LeastOf(off, full_moon - 3 * kHour, full_moon + 3 * kHour, kTolerance);
    const LunarShadow g = LunarShadowAt(T(greatest));
    LunarEclipse e;
    e.greatest = greatest;
    e.penumbral_magnitude = PenumbralMagnitude(g);
    if (!(e.penumbral_magnitude > 0)) return std::nullopt;
    e.umbral_magnitude = UmbralMagnitude(g);
    e.kind = e.umbral_magnitude >= 1   ? LunarEclipseKind::Total
             : e.umbral_magnitude > 0 ? LunarEclipseKind::Partial
                                       : LunarEclipseKind::Penumbral;
    // The contacts: the Moon's centre at the radius sum on each side of
    // greatest (a penumbral phase lasts under 6 hours).
    auto contacts = [&](auto radius, double& begin, double& end) {
        auto f = [&](double s) {
            const LunarShadow x = LunarShadowAt(T(s));
            return x.distance - radius(x);
        };
        const double fg = f(greatest);
        for (double reach = 4 * kHour;; reach += 2 * kHour) {
            const double a = greatest - reach, b = greatest + reach;
            const double fa = f(a), fb = f(b);
            if ((fa > 0 && fb > 0) || reach > 12 * kHour) {
                // The eclipse has its contacts: each root's best estimate
                // in its bracket is kept (at this tolerance it always closes in).
                begin = FindRoot(f, a, fa, greatest, fg, kTolerance).at;
                end = FindRoot(f, greatest, fg, b, fb, kTolerance).at;
                return;
            }
        }
    };
    contacts([](const LunarShadow& x) { return x.penumbra + x.moon_radius; }, e.penumbral_begin, e.penumbral_end);
    if (e.kind != LunarEclipseKind::Penumbral) {
        double b = 0, en = 0;
        contacts([](const LunarShadow& x) { return x.umbra + x.moon_radius; }, b, en);
        e.partial_begin = b, e.partial_end = en;
    }
    if (e.kind == LunarEclipseKind::Total) {
        double b = 0, en = 0;
        contacts([](const LunarShadow& x) { return x.umbra - x.moon_radius; }, b, en);
        e.total_begin = b, e.total_end = en;
    }
    return e;
}

// The geographic latitude whose geocentric one (as the topocentric
// reduction forms it) is phi_c.
double GeographicLatitude(double phi_c) {
    double phi = phi_c;
    for (int pass = 0; pass < 8; ++pass) phi += phi_c - GeocentricLatitude(phi);
    return phi;
}

std::optional<SolarEclipse> EclipseSearch::SolarAt(double new_moon) {
    const SolarAxis at_new = SolarAxisAt(T(new_moon));
    // As for the Moon: the axis passes the Earth's centre no nearer than
    // 0.99 of its distance at the new moon.
    const double at_new_distance = std::sqrt(at_new.x * at_new.x + at_new.y * at_new.y);
    if (at_new_distance > 1.02 * (kPenumbralLimit + at_new.umbra)) return std::nullopt;
    auto off = [&](double s) {
        const SolarAxis a = SolarAxisAt(T(s));
        return a.x * a.x + a.y * a.y;
    };
    const double greatest = LeastOf(off, new_moon - 4 * kHour, new_moon + 4 * kHour, kTolerance);
    const SolarAxis a = SolarAxisAt(T(greatest));
    const double distance = std::sqrt(a.x * a.x + a.y * a.y);
    const double u = a.umbra;
    SolarEclipse e;
    e.greatest = greatest;
    e.gamma = std::copysign(distance, a.y);
    e.umbra = u;
    const bool central = distance < kCentralLimit;
    if (central) {
        if (u < 0) e.kind = SolarEclipseKind::Total;
        else if (u < a.tan_f2 * std::sqrt(1 - distance * distance)) e.kind = SolarEclipseKind::Hybrid;
        else e.kind = SolarEclipseKind::Annular;
    } else if (distance < kCentralLimit + std::fabs(u)) {
        // The umbra or antumbra touches the Earth, its axis passes beside.
        e.kind = u < 0 ? SolarEclipseKind::Total : SolarEclipseKind::Annular;
    } else if (distance < kPenumbralLimit + u) {
        e.kind = SolarEclipseKind::Partial;
    } else {
        return std::nullopt;
    }
    // The place: where the axis meets the Earth (the sphere of one
    // equatorial radius the topocentric reduction puts the observer on), on
    // the side facing the Moon; else the point of the Earth nearest the axis.
    const Vec dir{a.direction[0], a.direction[1], a.direction[2]};
    const Vec M{a.moon[0], a.moon[1], a.moon[2]};
    const Vec foot = M + (-Dot(M, dir)) * dir;
    Vec q;
    if (distance < 1) q = foot + (-std::sqrt(1 - distance * distance)) * dir;
    else q = (1 / distance) * foot;
    const double phi_c = ArcSinDeg(q.z / Norm(q));
    const double ra = ArcTanXY(q.x, q.y);
    // The place whose local sidereal time is that right ascension.
    const double greenwich = clock_.At(greatest, 0, 2000).LocalSiderealTime;
    e.longitude = Wrap180(15 * greenwich - ra);
    e.latitude = GeographicLatitude(phi_c);
    const LocalDiscs discs = LocalDiscsAt(Observer{e.latitude, e.longitude, time_zone_}, greatest);
    e.magnitude = LocalMagnitude(discs);
    return e;
}

}  // namespace

void FindEclipses(double start, double end, double time_zone, std::vector<LunarEclipse>& lunar,
                  std::vector<SolarEclipse>& solar) {
    if (!(end > start)) return;
    EclipseSearch search(time_zone);
    // Greatest eclipse lies within hours of the syzygy: a day's margin.
    search.Syzygies(start - kDay, [&](double s, double target) {
        if (s > end + kDay) return false;
        if (target == 180) {
            if (auto e = search.LunarAt(s); e && e->greatest >= start && e->greatest < end) lunar.push_back(*e);
        } else {
            if (auto e = search.SolarAt(s); e && e->greatest >= start && e->greatest < end) solar.push_back(*e);
        }
        return true;
    });
}

NextEclipses NextEclipsesAfter(double after, double time_zone) {
    EclipseSearch search(time_zone);
    std::optional<SolarEclipse> solar;
    std::optional<LunarEclipse> lunar;
    // There are at least two of each a year.
    search.Syzygies(after - kDay, [&](double s, double target) {
        if (target == 180 && !lunar) {
            if (auto e = search.LunarAt(s); e && e->greatest >= after) lunar = e;
        } else if (target == 0 && !solar) {
            if (auto e = search.SolarAt(s); e && e->greatest >= after) solar = e;
        }
        return !(solar && lunar);
    });
    return NextEclipses{*solar, *lunar};
}

// --- At a place ---------------------------------------------------------

namespace {

// The Sun and the Moon from one place, with its clock.
class LocalView {
public:
    explicit LocalView(const Observer& place) : place_(place), clock_(place.time_zone, place.longitude) {}

    PlotInputs Inputs(double s) { return clock_.At(s, place_.latitude, 2000); }

    // The two discs, and sin^2 of their distance (smooth through 0).
    LocalDiscs Discs(double s, double* off_sq = nullptr) {
        const PlotInputs in = Inputs(s);
        const PlotConstants k = MakePlotConstants(in);
        ElementRecord sun, moon;
        SunPlace(in.T, sun);
        const TopocentricPlace ts = MakeTopocentric(Body::Sun, k, GeocentricTrigOf(sun), sun);
        BodyReport sun_report;
        ReportSun(sun, sun_report);
        MoonPlace(in.T, moon);
        const TopocentricPlace tm = MakeTopocentric(Body::Moon, k, GeocentricTrigOf(moon), moon);
        BodyReport moon_report;
        ReportMoon(k, tm, moon, moon_report);
        // The two topocentric ecliptic places, compared in the ecliptic
        // where both come from their series.
        const Vec a = Direction({ts.SinLongitude, ts.CosLongitude}, {ts.SinLatitude, ts.CosLatitude});
        const Vec b = Direction({tm.SinLongitude, tm.CosLongitude}, {tm.SinLatitude, tm.CosLatitude});
        LocalDiscs d;
        const Vec c = Cross(a, b);
        if (off_sq != nullptr) *off_sq = Dot(c, c);
        d.distance = ArcTanXY(Dot(a, b), Norm(c));
        d.sun_radius = sun_report.GeocentricDiameter / 7200;
        d.moon_radius = moon_report.TopocentricDiameter / 7200;
        return d;
    }

    double Altitude(Body body, double s) { return BodyAt(body, Inputs(s)).Altitude; }

private:
    Observer place_;
    UtDayCache clock_;
};

}  // namespace

LocalDiscs LocalDiscsAt(const Observer& place, double s) { return LocalView(place).Discs(s); }

double LocalMagnitude(const LocalDiscs& d) {
    if (d.distance < std::fabs(d.moon_radius - d.sun_radius)) return d.moon_radius / d.sun_radius;
    return (d.sun_radius + d.moon_radius - d.distance) / (2 * d.sun_radius);
}

double Obscuration(const LocalDiscs& d) {
    const double R = d.sun_radius, r = d.moon_radius, x = d.distance;
    if (x >= R + r) return 0;
    if (x <= std::fabs(R - r)) return r >= R ? 1 : (r * r) / (R * R);
    // The lens of two overlapping circles: a sector of each less the
    // triangles between the centres and the two crossing points.
    auto angle = [](double c) { return ArcTanXY(c, std::sqrt(std::fmax(0, 1 - c * c))) * kRadPerDeg; };
    const double a_moon = angle((x * x + r * r - R * R) / (2 * x * r));
    const double a_sun = angle((x * x + R * R - r * r) / (2 * x * R));
    const double kite = 0.5 * std::sqrt(std::fmax(0, (-x + r + R) * (x + r - R) * (x - r + R) * (x + r + R)));
    const double pi = 180 * kRadPerDeg;
    return (r * r * a_moon + R * R * a_sun - kite) / (pi * R * R);
}

std::optional<LocalSolarEclipse> LocalSolarCircumstances(const SolarEclipse& global, const Observer& place) {
    LocalView view(place);
    // The local maximum lies within a few hours of the global greatest:
    // sampled every ten minutes over eight hours, then closed in on.
    constexpr double kStep = 600;
    constexpr int kHalf = 24;
    double samples[2 * kHalf + 1];
    int best = 0;
    for (int i = 0; i <= 2 * kHalf; ++i) {
        view.Discs(global.greatest + (i - kHalf) * kStep, &samples[i]);
        if (samples[i] < samples[best]) best = i;
    }
    auto off = [&](double s) {
        double o = 0;
        view.Discs(s, &o);
        return o;
    };
    const double centre = global.greatest + (best - kHalf) * kStep;
    const double maximum = LeastOf(off, centre - kStep, centre + kStep, kTolerance);
    const LocalDiscs at_max = view.Discs(maximum);
    if (!(at_max.distance < at_max.sun_radius + at_max.moon_radius)) return std::nullopt;

    LocalSolarEclipse e;
    e.maximum = maximum;
    e.magnitude = LocalMagnitude(at_max);
    e.obscuration = Obscuration(at_max);
    // A contact on each side: the first instant, stepping away from the
    // maximum, where the distance exceeds the radius sum (or difference).
    auto contacts = [&](auto radius, double& begin, double& end) {
        auto f = [&](double s) {
            const LocalDiscs x = view.Discs(s);
            return x.distance - radius(x);
        };
        const double fm = f(maximum);
        for (int side : {-1, 1}) {
            double a = maximum, fa = fm;
            for (int k = 1; k <= 72; ++k) {  // up to twelve hours
                const double b = maximum + side * k * kStep;
                const double fb = f(b);
                if (fb > 0) {
                    // The contact is there: its best estimate in the bracket is kept.
                    (side < 0 ? begin : end) = side < 0 ? FindRoot(f, b, fb, a, fa, kTolerance).at
                                                        : FindRoot(f, a, fa, b, fb, kTolerance).at;
                    break;
                }
                a = b, fa = fb;
            }
        }
    };
    contacts([](const LocalDiscs& x) { return x.sun_radius + x.moon_radius; }, e.first_contact, e.fourth_contact);
    e.kind = SolarEclipseKind::Partial;
    if (at_max.distance < std::fabs(at_max.moon_radius - at_max.sun_radius)) {
        e.kind = at_max.moon_radius > at_max.sun_radius ? SolarEclipseKind::Total : SolarEclipseKind::Annular;
        double b = 0, en = 0;
        contacts([](const LocalDiscs& x) { return std::fabs(x.moon_radius - x.sun_radius); }, b, en);
        e.second_contact = b, e.third_contact = en;
    }
    e.altitude_first = view.Altitude(Body::Sun, e.first_contact);
    e.altitude_maximum = view.Altitude(Body::Sun, e.maximum);
    e.altitude_fourth = view.Altitude(Body::Sun, e.fourth_contact);
    if (e.second_contact) e.altitude_second = view.Altitude(Body::Sun, *e.second_contact);
    if (e.third_contact) e.altitude_third = view.Altitude(Body::Sun, *e.third_contact);
    return e;
}

LunarAltitudes LocalLunarAltitudes(const LunarEclipse& e, const Observer& place) {
    LocalView view(place);
    auto alt = [&](double s) { return view.Altitude(Body::Moon, s); };
    auto opt = [&](const std::optional<double>& s) -> std::optional<double> {
        if (s) return alt(*s);
        return std::nullopt;
    };
    LunarAltitudes a;
    a.penumbral_begin = alt(e.penumbral_begin);
    a.greatest = alt(e.greatest);
    a.penumbral_end = alt(e.penumbral_end);
    a.partial_begin = opt(e.partial_begin);
    a.total_begin = opt(e.total_begin);
    a.total_end = opt(e.total_end);
    a.partial_end = opt(e.partial_end);
    return a;
}

}  // namespace orbelia
