// Sexagesimal texts of angles and times, and the fixed-point number texts the
// screens are written with. Number texts come from std::to_chars, which knows
// no locale: the decimal point is always '.'.
#include "timeangle/format.hpp"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <string>

#include "platform/graphics.hpp"
#include "timeangle/angles.hpp"

namespace orbelia {

namespace {

using Wide = long double;

Wide WideInt(Wide x) { return std::trunc(x); }
// Nearest integer, exact halves to the even neighbour (the default rounding mode).
Wide WideRound(Wide x) { return std::nearbyint(x); }

// A whole number right-aligned in two places: a blank for a missing tens digit.
std::string TwoPlaces(double x) {
    std::string t = FixedText(x, 0);
    if (t.size() < 2) t.insert(0, 2 - t.size(), ' ');
    return t;
}

// Whole units, minutes and seconds of a = |x|, the seconds rounded and not yet
// carried: the split the modes "T", "A", "L" and "S" share.
struct Sexagesimal {
    Wide units;
    Wide minutes;
    Wide seconds;
};

Sexagesimal SplitSeconds(double a) {
    const Wide i = WideInt(a);
    const Wide frac = static_cast<Wide>(a) - i;
    const Wide m = WideInt(60 * frac);
    const Wide s = WideRound(3600 * (frac - m / 60));
    return {i, m, s};
}

double D(Wide x) { return static_cast<double>(x); }

}  // namespace

std::string FixedText(double x, int decimals) {
    decimals = std::clamp(decimals, 0, 60);
    // The largest double has 309 integer digits.
    char buffer[400];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, x, std::chars_format::fixed, decimals);
    std::string text(buffer, result.ptr);
    // A negative zero is not a negative number: no minus for it.
    if (x == 0 && !text.empty() && text.front() == '-') text.erase(0, 1);
    return text;
}

std::string ZeroPadStr(double x, int width, int decimals) {
    std::string text = FixedText(x, decimals);
    const std::size_t wanted = static_cast<std::size_t>(std::clamp(width, 0, 64));
    if (text.size() < wanted) text.insert(text.begin(), wanted - text.size(), ' ');
    if (text.size() > 8) text.resize(8);
    std::replace(text.begin(), text.end(), ' ', '0');
    return text;
}

std::string FormatAngleText(double x, char mode) {
    const double a = std::fabs(x);  // stored
    Wide whole = WideInt(a);
    std::string degrees_sign = x < 0 ? "-" : "+";

    switch (mode) {
    case 'R': {
        // Minutes to one decimal, held as whole tenths so the carry test is exact.
        Wide tenths = WideRound(600 * (static_cast<Wide>(a) - whole));
        if (tenths == 600) {
            whole = Norm24(D(whole + 1));
            tenths = 0;
        }
        return FixedText(D(whole), 0) + "h " + FixedText(D(tenths) / 10, 1) + "m";
    }
    case 'D': {
        Wide m = WideRound(60 * (static_cast<Wide>(a) - whole));
        if (m == 60) {
            whole = Norm360(D(whole + 1));
            m = 0;
        }
        // The sign is written apart from the number, so -0.5 keeps it as "-0".
        return degrees_sign + FixedText(D(whole), 0) + kDegreeSign + "_" + FixedText(D(m), 0) + "'";
    }
    case 'T':
    case 'A': {
        Sexagesimal t = SplitSeconds(a);
        if (t.seconds == 60) {
            t.seconds = 0;
            t.minutes += 1;
            if (t.minutes == 60) {
                t.minutes = 0;
                t.units = Norm24(D(t.units + 1));
            }
        }
        if (mode == 'T') {
            return TwoPlaces(D(t.units)) + "h " + TwoPlaces(D(t.minutes)) + "m " + TwoPlaces(D(t.seconds)) + "s";
        }
        return FixedText(D(t.units), 0) + "h " + FixedText(D(t.minutes), 0) + "m " + FixedText(D(t.seconds), 0) +
               "s";
    }
    case 'L': {
        Sexagesimal t = SplitSeconds(a);
        if (t.seconds == 60) {
            t.seconds = 0;
            t.minutes += 1;
        }
        if (t.minutes == 60) {
            t.minutes = 0;
            t.units += 1;  // no reduction into a range
        }
        return degrees_sign + FixedText(D(t.units), 0) + kDegreeSign + " " + FixedText(D(t.minutes), 0) + "' " +
               FixedText(D(t.seconds), 0) + "\"";
    }
    case 'S': {
        Sexagesimal t = SplitSeconds(a);
        if (t.seconds == 60) {
            t.seconds = 0;
            t.minutes += 1;
        }
        return FixedText(D(t.minutes), 0) + "'_" + FixedText(D(t.seconds), 0) + "\"";
    }
    default:
        return std::string();
    }
}

}  // namespace orbelia
