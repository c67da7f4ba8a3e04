// Eclipses of the Sun and the Moon, from the program's own Sun and Moon: the
// places the body table shows (the Sun's apparent place, the Moon's series
// place, their parallaxes, distances and semi-diameters), with the series'
// time argument taken from Universal Time as everywhere in the program.
//
// Lunar eclipses: the Moon's centre against the Earth's shadow, whose axis
// points at the antisolar point; the shadow's angular radii by Danjon's rule,
// the Earth's radius enlarged by 1/85 for the atmosphere:
//   umbra    rho_u = 0.99834 pi_M (1 + 1/85) - s_S + pi_S
//   penumbra rho_p = 0.99834 pi_M (1 + 1/85) + s_S + pi_S
// with pi_M, pi_S the horizontal parallaxes, s_S the Sun's semi-diameter and
// 0.99834 for the Earth's flattening. Danjon's rule rather than Chauvenet's
// older 1/50 of the whole cone (1.02 (0.99834 pi_M -/+ s_S + pi_S)) because the
// published tables of magnitudes and contacts are Danjon's: Chauvenet's
// penumbra is 0.013 degrees wider, its penumbral magnitudes 0.026 and its
// umbral ones 0.005 larger (2020 November 30: 0.855 for the published 0.828),
// and it turns near misses such as 2016 August 18 into eclipses. Greatest eclipse is the least distance
// d of the Moon's centre from the axis; the magnitudes (rho + s_M - d) / 2 s_M;
// the contacts where d is rho_p + s_M, rho_u + s_M and rho_u - s_M.
//
// Solar eclipses: the Besselian geometry built straight from the two
// geocentric vectors (Earth radii, equator and equinox of date): the shadow's
// axis runs from the Sun through the Moon; the fundamental plane is the plane
// through the Earth's centre at right angles to it. Greatest eclipse is the
// instant the axis passes nearest the Earth's centre, gamma that least
// distance (north positive), u the umbral cone's radius on the plane
// (negative where the cone's vertex lies beyond it: total). Central when
// |gamma| < 0.9972, else partial while |gamma| < 1.5433 + u (or, within
// |u| of 0.9972, a total or annular eclipse whose axis misses the Earth);
// a central eclipse is total where u < 0, hybrid where the umbra's vertex
// falls between the plane and the surface under the axis
// (u < tan f2 sqrt(1 - gamma^2), tan f2 the umbral cone's slope), annular
// beyond.
//
// At a place the Earth is taken as transparent (the time of day does not hide
// an eclipse): the Moon's and the Sun's topocentric places as the body table
// reduces them, their distance d and semi-diameters s_M (topocentric) and s_S.
#pragma once

#include <optional>
#include <vector>

namespace orbelia {

// --- The geometry at one instant (T, CenturiesSince1900) ----------------

struct LunarShadow {
    double distance = 0;     // d: the Moon's centre from the shadow's axis, degrees
    double moon_radius = 0;  // s_M, degrees (geocentric)
    double umbra = 0;        // rho_u, degrees
    double penumbra = 0;     // rho_p, degrees
};
enum class ShadowRule { Danjon, Chauvenet };
LunarShadow LunarShadowAt(double T, ShadowRule rule = ShadowRule::Danjon);
double UmbralMagnitude(const LunarShadow& s);     // (rho_u + s_M - d) / 2 s_M
double PenumbralMagnitude(const LunarShadow& s);  // (rho_p + s_M - d) / 2 s_M

struct SolarAxis {
    double x = 0, y = 0;  // the axis on the fundamental plane, Earth radii (x east, y north)
    double umbra = 0;     // u: the umbral cone's radius on the plane (negative: total)
    double penumbra = 0;  // the penumbral cone's radius on the plane
    double tan_f2 = 0;    // the umbral cone's slope
    // The Moon's place and the axis's direction (from the Sun through the
    // Moon), equatorial, of date, Earth radii.
    double moon[3] = {0, 0, 0};
    double direction[3] = {0, 0, 0};
};
SolarAxis SolarAxisAt(double T);

// --- Global eclipses ----------------------------------------------------

enum class LunarEclipseKind { Penumbral, Partial, Total };
enum class SolarEclipseKind { Partial, Annular, Total, Hybrid };
const char* LunarEclipseKindName(LunarEclipseKind k);  // "penumbral", "partial", "total"
const char* SolarEclipseKindName(SolarEclipseKind k);  // "partial", "annular", "total", "hybrid"

// Instants are local seconds (the scale of LocalSeconds, fractions kept) in
// the zone the search was given.
struct LunarEclipse {
    double greatest = 0;
    LunarEclipseKind kind = LunarEclipseKind::Penumbral;
    double umbral_magnitude = 0, penumbral_magnitude = 0;  // at greatest
    double penumbral_begin = 0, penumbral_end = 0;
    std::optional<double> partial_begin, total_begin, total_end, partial_end;
};

struct SolarEclipse {
    double greatest = 0;
    SolarEclipseKind kind = SolarEclipseKind::Partial;
    double gamma = 0;  // Earth radii, north positive
    double umbra = 0;  // u at greatest
    // The place of greatest eclipse: under the axis for a central eclipse,
    // else the point of the Earth nearest the axis. Geographic latitude
    // north positive, longitude west positive, degrees.
    double latitude = 0, longitude = 0;
    // There, then: the ratio of the diameters where the eclipse is central,
    // else the share of the Sun's diameter covered.
    double magnitude = 0;
};

// Every eclipse whose greatest falls at local seconds start <= t < end, in
// time order, appended to the lists.
void FindEclipses(double start, double end, double time_zone, std::vector<LunarEclipse>& lunar,
                  std::vector<SolarEclipse>& solar);

// The first eclipse of each kind (the Sun's, the Moon's) whose greatest falls
// at or after local seconds `after`.
struct NextEclipses {
    SolarEclipse solar;
    LunarEclipse lunar;
};
NextEclipses NextEclipsesAfter(double after, double time_zone);

// --- At a place ---------------------------------------------------------

struct Observer {
    double latitude = 0;   // north positive, degrees
    double longitude = 0;  // west positive, degrees
    double time_zone = 0;  // hours added to local time to give UT
};

// The Sun and the Moon seen from the place at local seconds s.
struct LocalDiscs {
    double distance = 0;     // between the centres, degrees
    double sun_radius = 0;   // s_S, degrees
    double moon_radius = 0;  // s_M (topocentric), degrees
};
LocalDiscs LocalDiscsAt(const Observer& place, double s);
// The share of the Sun's diameter the Moon covers (the ratio of the diameters
// while the eclipse is central there), and of its disc's area.
double LocalMagnitude(const LocalDiscs& d);
double Obscuration(const LocalDiscs& d);

// Altitudes at the instants, degrees: the table's, from the place's horizon
// (negative below it).
struct LocalSolarEclipse {
    double maximum = 0;
    SolarEclipseKind kind = SolarEclipseKind::Partial;  // partial, annular or total as seen there
    double magnitude = 0, obscuration = 0;
    double first_contact = 0, fourth_contact = 0;
    std::optional<double> second_contact, third_contact;
    double altitude_first = 0, altitude_maximum = 0, altitude_fourth = 0;
    std::optional<double> altitude_second, altitude_third;
};
// The eclipse as seen from the place (the times in the place's zone), or
// nothing when its partial phase does not reach there. The global eclipse's
// greatest in the place's zone.
std::optional<LocalSolarEclipse> LocalSolarCircumstances(const SolarEclipse& global, const Observer& place);

// The Moon's altitude at the place at each contact of a lunar eclipse that
// occurs, and at greatest eclipse (the eclipse's times in the place's zone).
struct LunarAltitudes {
    double penumbral_begin = 0, greatest = 0, penumbral_end = 0;
    std::optional<double> partial_begin, total_begin, total_end, partial_end;
};
LunarAltitudes LocalLunarAltitudes(const LunarEclipse& e, const Observer& place);

}  // namespace orbelia
