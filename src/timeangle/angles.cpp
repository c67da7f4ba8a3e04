// Angle helpers. The range reductions and the DD.MMSS conversions run their
// intermediate steps in the x87 80-bit format (Extended: long double on x86,
// the same arithmetic in software elsewhere);
// a value is rounded to double where it is stored, which the DD.MMSS
// conversions rely on (1.15 is held as 1.1499999..., and the small
// bias added before the digits are split keeps it reading as 15 minutes).
#include "timeangle/angles.hpp"

#include <cmath>

#include "timeangle/extended.hpp"
#include "timeangle/trig.hpp"

namespace orbelia {

namespace {

using Wide = Extended;

// Makes 1.15 read as 1 degree 15 minutes although 1.15 is held as 1.1499999...
constexpr double kDigitBias = 0.0000001;

Wide WideInt(Wide x) { return Trunc(x); }

// Nearest integer, exact halves to the even neighbour (the default rounding mode).
Wide WideRound(Wide x) { return NearbyInt(x); }

double NormaliseTo(double value, double range) {
    double r;
    if (std::fabs(value) < 4503599627370496.0) {
        // Below 2^52 the whole turns come off exactly: k = Int(value / range)
        // times the range is an exact integer and value - k range an exact
        // double. That is range (value / range - Int(value / range)) carried
        // out without rounding, which the wide form approximates to 64 bits
        // at the price of an x87 round trip.
        const double k = static_cast<double>(static_cast<long long>(value / range));
        r = value - k * range;
    } else {
        const Wide ratio = static_cast<Wide>(value) / range;
        r = static_cast<double>(range * (ratio - WideInt(ratio)));  // stored
    }
    if (r < 0) r = r + range;
    // A tiny negative input lifts to range + (-tiny), which rounds to range
    // itself: the same angle as 0, and 0 keeps the result below the range.
    if (r >= range) r = r - range;
    return r;
}

}  // namespace

double Int(double x) { return std::trunc(x); }

double RoundHalfEven(double x) { return static_cast<double>(WideRound(x)); }

double ArcSinDeg(double x) {
    if (std::fabs(x) <= 1) return kDegPerRad * ArcSine(x);
    // Rounding can push |x| a little past 1. There the angle is taken from
    // asin x = 2 atan(x / (1 + sqrt(1 - x^2))) with the absolute value under
    // the root, which keeps it defined (and a hair short of 90 degrees); an
    // infinite x, whose ratio is infinity over infinity, gives its limit.
    constexpr double kQuarterPi = 0.78539816339744828;
    if (std::isinf(x)) return kDegPerRad * 2 * std::copysign(kQuarterPi, x);
    const double root = std::sqrt(std::fabs((1 - x) * (1 + x)));
    return kDegPerRad * 2 * std::copysign(ArcTanOfRatio(std::fabs(x), 1 + root), x);
}

double ArcTanXY(double x, double y) {
    // On the y axis x is taken as 1e-15, so a tiny y keeps a tiny angle.
    const double wx = x == 0 ? 1e-15 : x;
    // The arctangent of y / x, -90..90, with 180 added left of the y axis
    // and 360 below the x axis to the right of it.
    const double angle = ArcTanOfRatio(std::fabs(y), std::fabs(wx));
    double result = kDegPerRad * ((std::signbit(y) != std::signbit(wx)) ? -angle : angle);
    if (wx < 0) {
        result += 180;
    } else if (y < 0) {
        result += 360;
    }
    // A sine part a hair below zero adds 360 to an arctangent that is a hair
    // below zero and lands on 360 itself; the direction is then 0. A zero
    // result is made +0 so it never prints as "-0".
    if (result >= 360) result -= 360;
    if (result == 0) result = 0;
    return result;
}

int CompassOctant(double a) {
    if (a >= 337.5 || a < 22.5) return 1;
    if (a < 67.5) return 2;
    if (a < 112.5) return 3;
    if (a < 157.5) return 4;
    if (a < 202.5) return 5;
    if (a < 247.5) return 6;
    if (a < 292.5) return 7;
    return 8;
}

double Norm24(double h) { return NormaliseTo(h, 24.0); }

double Norm360(double d) { return NormaliseTo(d, 360.0); }

double Wrap180(double d) { return d - 360 * std::floor((d + 180) / 360); }

double DmsToDecimal(double x) {
    const double a = std::fabs(x) + kDigitBias;  // stored
    const Wide d = WideInt(a);
    const Wide m = WideInt(100 * (a - d));
    const Wide s = WideRound(100 * (100 * static_cast<Wide>(a) - WideInt(100 * static_cast<Wide>(a))));
    Wide r = d + m / 60 + s / 3600;
    if (x < 0) r = -r;
    return static_cast<double>(r);
}

double DecimalToDms(double x) {
    const double a = std::fabs(x) + kDigitBias;  // stored
    Wide d = WideInt(a);
    Wide m = WideInt(60 * (a - d));
    Wide s = WideRound(3600 * ((a - d) - m / 60));
    if (s == 60) {
        s = 0;
        m = m + 1;
        if (m == 60) {
            m = 0;
            d = d + 1;
        }
    }
    Wide r = d + m / 100 + s / 10000;
    if (x < 0) r = -r;
    return static_cast<double>(r);
}

}  // namespace orbelia
