// Degree-based trigonometry, range reduction, compass octants and the packed
// sexagesimal notation DD.MMSS (also HH.MMSS, and YYYY.MMDD for dates).
#pragma once

namespace orbelia {

inline constexpr double kRadPerDeg = 0.0174532925199433;
inline constexpr double kDegPerRad = 57.2957795130823;

// Int(x): x truncated toward zero, kept real.
double Int(double x);
// Round(x): nearest integer, exact halves to the even neighbour.
double RoundHalfEven(double x);

double ArcSinDeg(double x);              // degrees, -90..90; defined for any finite x
double ArcTanXY(double x, double y);     // direction of (x, y) in degrees, 0 <= r < 360
int CompassOctant(double a);             // 1..8, sectors of 45 degrees centred on 0, 45, ...
double Norm24(double h);                 // into 0..24
double Norm360(double d);                // into 0..360
// An angle difference into -180 <= d < 180, degrees: the side of a target
// an angle lies on (d - 360 floor((d + 180) / 360), no other rounding).
double Wrap180(double d);
double DmsToDecimal(double x);           // DD.MMSS to decimal, same sign
double DecimalToDms(double x);           // decimal to DD.MMSS, whole seconds, same sign

}  // namespace orbelia
