// Sexagesimal texts of angles and times, and the fixed-point number texts the
// screens are written with. Number texts come from WriteFixed, which knows
// no locale: the decimal point is always '.'.
#include "timeangle/format.hpp"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>
#include <type_traits>

#include "platform/cp437.hpp"
#include "platform/number_text.hpp"
#include "timeangle/angles.hpp"
#include "timeangle/extended.hpp"

namespace orbelia {

namespace {

using Wide = Extended;

Wide WideInt(Wide x) { return Trunc(x); }
// Nearest integer, exact halves to the even neighbour (the default rounding
// mode): NearbyInt is rint for long double, which is nearbyint but for the
// inexact flag, which nothing reads; it is one instruction where nearbyint
// saves and restores the floating-point environment around it.
Wide WideRound(Wide x) { return NearbyInt(x); }

char* Put(char* p, std::string_view text) {
    std::memcpy(p, text.data(), text.size());
    return p + text.size();
}

// A whole number right-aligned in two places: a blank for a missing tens digit.
char* PutTwoPlaces(char* p, double x) {
    char digits[kMaxFixedChars];
    const char* end = PutFixedText(digits, x, 0);
    if (end - digits < 2) *p++ = ' ';
    return Put(p, std::string_view(digits, static_cast<std::size_t>(end - digits)));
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

// The text of x with `decimals` (0 to 3) decimals by whole-number arithmetic,
// when that is sure to be the correctly rounded text WriteFixed gives;
// nullptr otherwise. The exact product x 10^decimals is within half an ulp of
// its rounded double p, and with |p| < 2^44 that is at most 2^-9: when p is
// more than 2^-8 from a half, the exact product rounds to the whole number p
// rounds to.
char* PutFixedByIntegers(char* p, double x, int decimals) {
    static constexpr double kScale[] = {1, 10, 100, 1000};
    if (decimals < 0 || decimals > 3) return nullptr;
    const double product = x * kScale[decimals];
    if (!(std::fabs(product) < 0x1p44)) return nullptr;  // NaN too
    const double n = std::rint(product);
    if (std::fabs(product - n) > 0.5 - 0x1p-8) return nullptr;  // too near a half to tell
    if (std::signbit(x)) *p++ = '-';
    const auto whole = static_cast<std::uint64_t>(std::fabs(n));
    // Division by each constant scale, which the compiler turns into a multiplication.
    auto put = [&](auto unit) {
        p = std::to_chars(p, p + 20, whole / unit).ptr;
        if (unit == 1) return;
        *p++ = '.';
        auto frac = static_cast<unsigned>(whole % unit);
        for (int k = decimals - 1; k >= 0; --k) {
            p[k] = static_cast<char>('0' + frac % 10);
            frac /= 10;
        }
        p += decimals;
    };
    switch (decimals) {
        case 0: put(std::integral_constant<std::uint64_t, 1>()); break;
        case 1: put(std::integral_constant<std::uint64_t, 10>()); break;
        case 2: put(std::integral_constant<std::uint64_t, 100>()); break;
        default: put(std::integral_constant<std::uint64_t, 1000>()); break;
    }
    return p;
}

}  // namespace

char* PutFixedText(char* p, double x, int decimals) {
    decimals = std::clamp(decimals, 0, 60);
    char* end = PutFixedByIntegers(p, x, decimals);
    if (!end) end = WriteFixed(p, p + kMaxFixedChars, x, decimals);
    // A negative zero is not a negative number: no minus for it.
    if (x == 0 && end > p && *p == '-') {
        std::memmove(p, p + 1, static_cast<std::size_t>(end - p - 1));
        --end;
    }
    return end;
}

std::string FixedText(double x, int decimals) {
    char buffer[kMaxFixedChars];
    return std::string(buffer, PutFixedText(buffer, x, decimals));
}

std::string ZeroPadStr(double x, int width, int decimals) {
    std::string text = FixedText(x, decimals);
    const std::size_t wanted = static_cast<std::size_t>(std::clamp(width, 0, 64));
    if (text.size() < wanted) text.insert(text.begin(), wanted - text.size(), ' ');
    if (text.size() > 8) text.resize(8);
    std::replace(text.begin(), text.end(), ' ', '0');
    return text;
}

char* PutAngleText(char* p, double x, char mode) {
    const double a = std::fabs(x);  // stored
    Wide whole = WideInt(a);
    const char degrees_sign = x < 0 ? '-' : '+';

    switch (mode) {
    case 'R': {
        // Minutes to one decimal, held as whole tenths so the carry test is exact.
        Wide tenths = WideRound(600 * (static_cast<Wide>(a) - whole));
        if (tenths == 600) {
            whole = Norm24(D(whole + 1));
            tenths = 0;
        }
        p = PutFixedText(p, D(whole), 0);
        p = Put(p, "h ");
        p = PutFixedText(p, D(tenths) / 10, 1);
        *p++ = 'm';
        return p;
    }
    case 'D': {
        Wide m = WideRound(60 * (static_cast<Wide>(a) - whole));
        if (m == 60) {
            whole = Norm360(D(whole + 1));
            m = 0;
        }
        // The sign is written apart from the number, so -0.5 keeps it as "-0".
        *p++ = degrees_sign;
        p = PutFixedText(p, D(whole), 0);
        *p++ = kDegreeSign;
        *p++ = '_';
        p = PutFixedText(p, D(m), 0);
        *p++ = '\'';
        return p;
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
            p = PutTwoPlaces(p, D(t.units));
            p = Put(p, "h ");
            p = PutTwoPlaces(p, D(t.minutes));
            p = Put(p, "m ");
            p = PutTwoPlaces(p, D(t.seconds));
            *p++ = 's';
            return p;
        }
        p = PutFixedText(p, D(t.units), 0);
        p = Put(p, "h ");
        p = PutFixedText(p, D(t.minutes), 0);
        p = Put(p, "m ");
        p = PutFixedText(p, D(t.seconds), 0);
        *p++ = 's';
        return p;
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
        *p++ = degrees_sign;
        p = PutFixedText(p, D(t.units), 0);
        *p++ = kDegreeSign;
        *p++ = ' ';
        p = PutFixedText(p, D(t.minutes), 0);
        p = Put(p, "' ");
        p = PutFixedText(p, D(t.seconds), 0);
        *p++ = '"';
        return p;
    }
    case 'S': {
        Sexagesimal t = SplitSeconds(a);
        if (t.seconds == 60) {
            t.seconds = 0;
            t.minutes += 1;
        }
        p = PutFixedText(p, D(t.minutes), 0);
        p = Put(p, "'_");
        p = PutFixedText(p, D(t.seconds), 0);
        *p++ = '"';
        return p;
    }
    default:
        return p;
    }
}

std::string FormatAngleText(double x, char mode) {
    char buffer[kMaxAngleTextChars];
    return std::string(buffer, PutAngleText(buffer, x, mode));
}

}  // namespace orbelia
