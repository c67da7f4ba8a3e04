#include "reduction/horizontal.hpp"

#include <cmath>

#include "timeangle/angles.hpp"
#include "timeangle/trig.hpp"

namespace orbelia {

namespace {

// The tangent of a declination at a pole. The degree factor puts 90 degrees a
// hair past a right angle, so its cosine comes out as -3e-17 and the tangent
// would take the wrong sign, turning the azimuth of the celestial pole by 180;
// a cosine that is not positive is taken as the pole itself, a hair short.
constexpr double kPoleTangent = 1e16;

// dec: the sine and cosine of the declination; sf and cf: of the observer's
// latitude.
// sh and ch: of the hour angle, where given.
HorizontalPlace ToHorizontal(double ra_hours, const SinCos& dec, double lst_hours, double sf, double cf,
                             const SinCos* hour_angle = nullptr) {
    HorizontalPlace p;
    const double H = 15 * (lst_hours - ra_hours);
    p.HourAngle = H;
    const double sd = dec.s;
    const double cd = dec.c;
    const double sh = hour_angle != nullptr ? hour_angle->s : SinDeg(H);
    const double ch = hour_angle != nullptr ? hour_angle->c : CosDeg(H);
    p.Altitude = ArcSinDeg(ch * cd * cf + sd * sf);
    const double tan_dec = cd > 0 ? sd / cd : std::copysign(kPoleTangent, sd);
    const double X = sf * ch - cf * tan_dec;
    const double Y = sh;
    // ArcTanXY(X, Y) counts from the south towards the west.
    p.Azimuth = Norm360(ArcTanXY(X, Y) + 180);
    return p;
}

void Report(const HorizontalPlace& p, BodyReport& report) {
    report.HourAngle = p.HourAngle;
    report.Altitude = p.Altitude;
    report.Azimuth = p.Azimuth;
    report.Sector = CompassOctant(p.Azimuth);
}

}  // namespace

HorizontalPlace EquatorialToHorizontal(double ra_hours, double dec, double lst_hours, double latitude) {
    return ToHorizontal(ra_hours, SinCosDeg(dec), lst_hours, SinDeg(latitude), CosDeg(latitude));
}

void ReportHorizontal(const PlotInputs& in, const PlotConstants& k, const EquatorialTrig& t, BodyReport& report) {
    // The hour angle: the sidereal angle less the right ascension, added as
    // angles.
    const SinCos h = SinCos{k.SinSidereal, k.CosSidereal} * Negated(t.RA);
    Report(ToHorizontal(report.RAOfDate, t.Dec, in.LocalSiderealTime, k.SinLatitude, k.CosLatitude, &h), report);
}

}  // namespace orbelia
