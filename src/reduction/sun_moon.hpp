// The values only the Sun and the Moon show: the Sun's distance and
// diameter; the Moon's geocentric and topocentric distances and diameters,
// its phase angle and phase.
#pragma once

#include "ephemeris/element_record.hpp"
#include "reduction/pipeline.hpp"
#include "reduction/topocentric.hpp"

namespace orbelia {

// The Sun's apparent diameter at 1 AU, degrees.
inline constexpr double kSunDiameterAtOneAuDeg = 0.533128;
// The Moon's radius in (equatorial) Earth radii: its geocentric
// semi-diameter is this times its horizontal parallax.
inline constexpr double kMoonRadiusInEarthRadii = 0.272476;

// Reduction step of the Sun: GeocentricDistance (AU, the perturbed distance
// rec.SunDistance) and GeocentricDiameter (seconds of arc).
void ReportSun(const ElementRecord& rec, BodyReport& report);

// Reduction step of the Moon, after MakeTopocentric: from its parallax, its
// topocentric place in rec and the X and the cosines of l' and b' in topo,
// GeocentricDistance and TopocentricDistance (km), GeocentricDiameter and
// TopocentricDiameter (seconds of arc), MoonPhaseAngle and PhaseIndex, with
// the Sun's geometric place of the plot's constants (copied into
// rec.SunLongitude and rec.SunDistance).
void ReportMoon(const PlotConstants& k, const TopocentricPlace& topo, ElementRecord& rec, BodyReport& report);

}  // namespace orbelia
