// The nine bodies of a plot: for each, its series, the reduction to the
// observer's place, and the texts of its column in the body table.
#pragma once

#include <array>
#include <optional>
#include <string>

namespace orbelia {

inline constexpr int kBodyCount = 9;
inline constexpr int kTableRows = 13;

// Plot order: Sun, Moon, Mercury, Venus, Mars, Jupiter, Saturn, Uranus, Neptune.
enum class Body { Sun, Moon, Mercury, Venus, Mars, Jupiter, Saturn, Uranus, Neptune };

struct BodyInfo {
    Body body;
    char id;              // S M E V R J T U N
    const char* name;     // "Sun", "Moon", "Mercury", ...
};
const BodyInfo& InfoFor(Body body);
const std::array<BodyInfo, kBodyCount>& AllBodies();

struct ElementRecord;
// The series of a planet (Mercury to Neptune); nullptr for the Sun and the Moon.
using PlanetSeries = void (*)(double T, ElementRecord& rec);
PlanetSeries SeriesFor(Body body);

// What a plot needs besides T: the local sidereal time and the observer.
struct PlotInputs {
    double T = 0;                  // CenturiesSince1900
    double LocalSiderealTime = 0;  // hours
    double Latitude = 0;           // degrees, north positive
    int AtlasEpoch = 2000;
};

// Every number of one body, as the plot computes it.
struct BodyReport {
    Body body = Body::Sun;
    double RAOfDate = 0;        // hours, topocentric
    double DecOfDate = 0;       // degrees, topocentric
    double AtlasRA = 0;         // hours
    double AtlasDec = 0;
    double HourAngle = 0;       // degrees, not reduced
    double Altitude = 0;
    double Azimuth = 0;         // 0 <= A < 360, from north through east
    int Sector = 1;             // CompassOctant of the azimuth
    double GeocentricDistance = 0;  // AU; km for the Moon
    double GeocentricDiameter = 0;  // seconds of arc
    // Moon only
    double TopocentricDistance = 0;  // km
    double TopocentricDiameter = 0;  // seconds of arc
    double MoonPhaseAngle = 0;       // degrees, 0 new .. 180 full
    int PhaseIndex = 0;              // CompassOctant of the phase angle
    // planets only
    double ApparentElongation = 0;      // 0..180
    double ElongationInLongitude = 0;   // the value shown, 0..180
    bool Evening = false;               // "Ev" when true, else "Mo"
    int KeplerPasses = 0;
};

// The values every body of one plot shares, formed once for the plot: the
// Sun's geometric place for T, the mean obliquity, the observer's latitudes,
// the sidereal angle and the precession angles from T to the atlas epoch,
// each with the sines and cosines the reduction takes of it. Every value is
// the one the reduction steps would form on their own, bit for bit.
struct PlotConstants {
    double SunLongitude = 0;  // geometric, 0..360
    double SunDistance = 0;   // AU, geometric
    double SinSunLongitude = 0, CosSunLongitude = 1;
    double MeanObliquity = 0, SinObliquity = 0, CosObliquity = 1;
    // The observer's geocentric latitude phi'.
    double GeocentricLatitude = 0, SinGeocentricLatitude = 0, CosGeocentricLatitude = 1;
    // The local sidereal time as an angle, 15 LST degrees.
    double SinSidereal = 0, CosSidereal = 1;
    // The observer's geographic latitude.
    double SinLatitude = 0, CosLatitude = 1;
    // Precession from the equinox of T to the atlas epoch, degrees.
    double PrecessionZeta = 0, PrecessionZ = 0, PrecessionTheta = 0;
    double SinPrecessionZeta = 0, CosPrecessionZeta = 1;
    double SinPrecessionTheta = 0, CosPrecessionTheta = 1;
};
PlotConstants MakePlotConstants(const PlotInputs& in);

// One body's turn, one step after another, each step one function:
//   the series for in.T into an ElementRecord (SunPlace, MoonPlace, or the
//     planet's MercuryElements .. NeptuneElements; ephemeris/element_record.hpp);
//   a planet: PlanetHeliocentric, then PlanetGeocentric (reduction/planet.hpp),
//     whose sines and cosines go on to the next step; the Sun and the Moon:
//     GeocentricTrigOf(rec);
//   MakeTopocentric (reduction/topocentric.hpp);
//   the Sun: ReportSun; the Moon: ReportMoon (reduction/sun_moon.hpp);
//   ReportEquatorial (reduction/topocentric.hpp), then ReportHorizontal
//     (reduction/horizontal.hpp) with the sines and cosines it returned.
// k is MakePlotConstants(in).
BodyReport ComputeBody(Body body, const PlotInputs& in, const PlotConstants& k);
// The nine bodies in plot order, one after another, with the constants formed
// once.
std::array<BodyReport, kBodyCount> ComputeBodies(const PlotInputs& in);

// The 13 texts of a body's column exactly as drawn (CP437, underscores kept);
// nullopt where nothing of the body is drawn in that row.
std::array<std::optional<std::string>, kTableRows> BodyCells(const BodyReport& r);
// The Moon's phase name for a phase index 1..8 ("Waxing Crecent", ...).
const char* PhaseName(int phase_index);
// The compass sector name of the table ("N", "NE", ...), 1..8.
const char* SectorName(int sector);

}  // namespace orbelia
