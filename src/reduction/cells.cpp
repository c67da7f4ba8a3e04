#include "reduction/cells.hpp"

#include "platform/graphics.hpp"
#include "timeangle/format.hpp"

namespace orbelia {

namespace {

constexpr std::size_t kMaxNumberChars = 10;
constexpr double kArcsecPerDeg = 3600.0;

constexpr const char* kPhaseNames[8] = {"New Moon",  "Waxing Crecent", "First Quarter", "Waxing Gibbous",
                                        "Full Moon", "Waning Gibbous", "Last Quarter",  "Waning Crecent"};
constexpr const char* kSectorNames[8] = {"N", "NE", "E", "SE", "S", "SW", "W", "NW"};

std::string Degree() { return std::string(1, kDegreeSign); }

}  // namespace

const char* PhaseName(int phase_index) {
    return phase_index >= 1 && phase_index <= 8 ? kPhaseNames[phase_index - 1] : "";
}

const char* SectorName(int sector) { return sector >= 1 && sector <= 8 ? kSectorNames[sector - 1] : ""; }

std::string TableNumberText(double x, int decimals) {
    std::string t = FixedText(x, decimals);
    if (t.size() > kMaxNumberChars) t.resize(kMaxNumberChars);
    return t;
}

std::string DistanceAuText(double au) { return TableNumberText(au, 3) + "_Au"; }

std::string DistanceKmText(double km) { return TableNumberText(km, 0) + "_Km"; }

std::string PlanetDiameterText(double arcsec) { return TableNumberText(arcsec, 1) + "\""; }

std::string ArcMinutesSecondsText(double arcsec) { return FormatAngleText(arcsec / kArcsecPerDeg, 'S'); }

std::string DegreesText(double degrees) { return TableNumberText(degrees, 2) + Degree(); }

std::string ElongationInLongitudeText(double degrees, bool evening) {
    return DegreesText(degrees) + "_" + (evening ? "Ev" : "Mo");
}

std::string AltitudeText(double degrees) {
    std::string t;
    if (degrees >= 0) t += '+';
    t += DegreesText(degrees);
    return t;
}

std::string AzimuthText(double degrees, int sector) { return DegreesText(degrees) + "_" + SectorName(sector); }

std::array<std::optional<std::string>, kTableRows> BodyCells(const BodyReport& r) {
    std::array<std::optional<std::string>, kTableRows> c;
    const bool sun = r.body == Body::Sun;
    const bool moon = r.body == Body::Moon;
    c[0] = FormatAngleText(r.RAOfDate, 'R');
    c[1] = FormatAngleText(r.DecOfDate, 'D');
    c[2] = FormatAngleText(r.AtlasRA, 'R');
    c[3] = FormatAngleText(r.AtlasDec, 'D');
    if (sun || moon) {
        c[4] = ArcMinutesSecondsText(r.GeocentricDiameter);
    } else {
        c[4] = PlanetDiameterText(r.GeocentricDiameter);
    }
    if (moon) {
        c[5] = ArcMinutesSecondsText(r.TopocentricDiameter);
        c[6] = DegreesText(r.MoonPhaseAngle);
        c[7] = DistanceKmText(r.TopocentricDistance);
        c[8] = DistanceKmText(r.GeocentricDistance);
    } else {
        c[8] = DistanceAuText(r.GeocentricDistance);
    }
    if (!sun && !moon) {
        c[9] = DegreesText(r.ApparentElongation);
        c[10] = ElongationInLongitudeText(r.ElongationInLongitude, r.Evening);
    }
    c[11] = AltitudeText(r.Altitude);
    c[12] = AzimuthText(r.Azimuth, r.Sector);
    return c;
}

}  // namespace orbelia
