// Phase angles, illuminated fractions and the planets' visual magnitudes
// (the 1984 Astronomical Almanac's expressions as Meeus gives them in
// "Astronomical Algorithms").
#pragma once

#include "reduction/ecliptic.hpp"

namespace orbelia {

// The angle Sun-planet-Earth, degrees 0..180, from the planet's distances to
// the Sun (r) and the Earth (delta) and the Earth's to the Sun (R).
double PlanetPhaseAngle(double r, double delta, double R);
// The Moon's angle Sun-Moon-Earth, degrees 0..180 (180 at new moon).
double MoonPhaseAngle(const MoonEcliptic& m);
// The illuminated fraction of the disk, (1 + cos i) / 2.
double IlluminatedFraction(double phase_angle);

// The Earth's latitude above Saturn's ring plane, degrees, from Saturn's
// geocentric longitude and latitude of date; T in centuries since 1900.
double SaturnRingTilt(double longitude, double latitude, double T);

// The visual magnitude of a planet (Mercury to Neptune) at T.
double VisualMagnitude(Body body, const PlanetEcliptic& p, double T);

}  // namespace orbelia
