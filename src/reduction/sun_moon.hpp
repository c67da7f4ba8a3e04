// The values only the Sun and the Moon show: the Sun's distance and
// diameter; the Moon's geocentric and topocentric distances and diameters,
// its phase angle and phase.
#pragma once

#include "ephemeris/element_record.hpp"
#include "reduction/pipeline.hpp"
#include "reduction/topocentric.hpp"

namespace orbelia {

// GeocentricDistance (AU, the perturbed distance rec.SunDistance) and
// GeocentricDiameter (seconds of arc).
void ReportSun(const ElementRecord& rec, BodyReport& report);

// From the Moon's parallax, its topocentric place in rec and the X and the
// cosines of l' and b' the topocentric step left: GeocentricDistance and TopocentricDistance (km),
// GeocentricDiameter and TopocentricDiameter (seconds of arc), MoonPhaseAngle
// and PhaseIndex. Calls SunGeometric(T), which rewrites rec's Sun fields.
void ReportMoon(double T, const TopocentricPlace& topo, ElementRecord& rec, BodyReport& report);
// The same with the Sun's geometric place from the plot's constants.
void ReportMoon(const PlotConstants& k, const TopocentricPlace& topo, ElementRecord& rec, BodyReport& report);

}  // namespace orbelia
