#include "reduction/sun_moon.hpp"

#include <cmath>

#include "timeangle/angles.hpp"
#include "timeangle/trig.hpp"

namespace orbelia {

namespace {

constexpr double kArcsecPerDeg = 3600.0;
constexpr double kEarthRadiusKm = 6378.14;

}  // namespace

void ReportSun(const ElementRecord& rec, BodyReport& report) {
    const double R = rec.SunDistance;
    report.GeocentricDistance = R;
    report.GeocentricDiameter = kSunDiameterAtOneAuDeg / R * kArcsecPerDeg;
}

void ReportMoon(const PlotConstants& k, const TopocentricPlace& topo, ElementRecord& rec, BodyReport& report) {
    const double pi = rec.Parallax;
    const double delta = kEarthRadiusKm / SinDeg(pi);
    report.GeocentricDistance = delta;
    const double dg = 2 * kMoonRadiusInEarthRadii * pi;

    // Geocentric over topocentric distance: cos b' cos l' / X, which is 1/r'.
    // Where X vanishes the ratio is taken from the whole topocentric vector.
    double inverse_ratio;
    if (topo.X != 0) {
        // The cosines of b' and l' (in rec) as MakeTopocentric left them in topo.
        inverse_ratio = topo.CosLatitude * topo.CosLongitude / topo.X;
    } else {
        inverse_ratio = 1 / std::sqrt(topo.X * topo.X + topo.Y * topo.Y + topo.Z * topo.Z);
    }
    const double dt = 2 * ArcSinDeg(SinDeg(kMoonRadiusInEarthRadii * pi) * inverse_ratio);
    report.GeocentricDiameter = dg * kArcsecPerDeg;
    report.TopocentricDiameter = dt * kArcsecPerDeg;
    report.TopocentricDistance = delta * dg / dt;

    rec.SunLongitude = k.SunLongitude;
    rec.SunDistance = k.SunDistance;
    report.MoonPhaseAngle = Norm360(rec.MoonGeocentricLongitude - rec.SunLongitude);
    report.PhaseIndex = CompassOctant(report.MoonPhaseAngle);
}

}  // namespace orbelia
