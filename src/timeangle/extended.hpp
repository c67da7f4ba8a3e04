// The wide intermediate type of the calendar, the angle helpers and the
// formatting: the x87 80-bit extended format, a 64-bit significand with
// rounding to nearest, ties to even, after every operation.
//
// Where long double is that format (x86) it is long double itself. Elsewhere
// (WebAssembly's long double is the 128-bit quadruple format, others have
// plain double) SoftExtended below computes the very same values in
// software, so that every platform gives the same digits. It does what these
// files ask of it: + - * / of normal numbers (and zero), the conversions
// from int, double and long double and to double, comparisons, Trunc, Floor
// and NearbyInt. Values stay far inside the range of a double; subnormal
// results are not modelled.
#pragma once

#include <cfloat>
#include <cmath>
#include <cstdint>

#include "platform/bit_cast.hpp"

namespace orbelia {

__extension__ typedef unsigned __int128 ExtendedWork;   // 128-bit unsigned work space

class SoftExtended {
public:
    constexpr SoftExtended() = default;
    constexpr SoftExtended(int v) {   // NOLINT: converts like a number
        if (v == 0) return;
        negative_ = v < 0;
        const std::uint64_t magnitude = negative_ ? 0 - static_cast<std::uint64_t>(v) : static_cast<std::uint64_t>(v);
        *this = Normalised(negative_, 0, magnitude);
    }
    constexpr SoftExtended(double v) {   // NOLINT: converts like a number
        const std::uint64_t bits = BitCast<std::uint64_t>(v);
        negative_ = (bits >> 63) != 0;
        const int biased = static_cast<int>((bits >> 52) & 0x7FF);
        const std::uint64_t fraction = bits & ((std::uint64_t{1} << 52) - 1);
        if (biased == 0) {
            if (fraction == 0) return;   // a zero keeps its sign
            *this = Normalised(negative_, -1074, fraction);
            return;
        }
        // 1.fraction x 2^(biased - 1023), the leading one at bit 63.
        mantissa_ = (fraction | (std::uint64_t{1} << 52)) << 11;
        exponent_ = biased - 1023 - 63;
    }
#if LDBL_MANT_DIG == 113
    // The quadruple format: its 113-bit significand rounded to 64 bits.
    constexpr SoftExtended(long double v) : SoftExtended(FromBinary128(BitCast<ExtendedWork>(v))) {}
#elif LDBL_MANT_DIG == 53
    constexpr SoftExtended(long double v) : SoftExtended(static_cast<double>(v)) {}
#endif

    // The bits of a quadruple-precision number, rounded to 64 bits.
    static constexpr SoftExtended FromBinary128(ExtendedWork bits) {
        SoftExtended r;
        r.negative_ = (bits >> 127) != 0;
        const int biased = static_cast<int>((bits >> 112) & 0x7FFF);
        const ExtendedWork fraction = bits & ((static_cast<ExtendedWork>(1) << 112) - 1);
        if (biased == 0) return r;   // zero (subnormals are far below anything used)
        // 1.fraction has 113 bits: keep 64 and round on the other 49.
        const ExtendedWork significand = fraction | (static_cast<ExtendedWork>(1) << 112);
        const std::uint64_t kept = static_cast<std::uint64_t>(significand >> 49);
        const std::uint64_t rest = static_cast<std::uint64_t>(significand & ((static_cast<ExtendedWork>(1) << 49) - 1));
        const std::uint64_t half = std::uint64_t{1} << 48;
        return Rounded(r.negative_, biased - 16383 - 63, kept, rest > half || (rest == half && (kept & 1) != 0));
    }

    // To double as a store to memory rounds: to nearest, ties to even.
    constexpr explicit operator double() const {
        if (mantissa_ == 0) return negative_ ? -0.0 : 0.0;
        std::uint64_t kept = mantissa_ >> 11;
        const std::uint64_t rest = mantissa_ & 0x7FF;
        int exponent = exponent_ + 11;
        if (rest > 0x400 || (rest == 0x400 && (kept & 1) != 0)) {
            ++kept;
            if (kept == (std::uint64_t{1} << 53)) {
                kept >>= 1;
                ++exponent;
            }
        }
        // kept x 2^exponent, kept < 2^53: exact.
        const double magnitude = std::ldexp(static_cast<double>(kept), exponent);
        return negative_ ? -magnitude : magnitude;
    }

    friend constexpr SoftExtended operator-(SoftExtended a) {
        a.negative_ = !a.negative_;
        return a;
    }
    friend constexpr SoftExtended operator+(const SoftExtended& a, const SoftExtended& b) { return Add(a, b, false); }
    friend constexpr SoftExtended operator-(const SoftExtended& a, const SoftExtended& b) { return Add(a, b, true); }

    friend constexpr SoftExtended operator*(const SoftExtended& a, const SoftExtended& b) {
        const bool negative = a.negative_ != b.negative_;
        if (a.mantissa_ == 0 || b.mantissa_ == 0) return Zero(negative);
        const ExtendedWork product = static_cast<ExtendedWork>(a.mantissa_) * b.mantissa_;
        // The product has its leading one at bit 127 or 126.
        const int shift = (product >> 127) != 0 ? 64 : 63;
        const std::uint64_t kept = static_cast<std::uint64_t>(product >> shift);
        const ExtendedWork rest = product & ((static_cast<ExtendedWork>(1) << shift) - 1);
        const ExtendedWork half = static_cast<ExtendedWork>(1) << (shift - 1);
        return Rounded(negative, a.exponent_ + b.exponent_ + shift, kept,
                       rest > half || (rest == half && (kept & 1) != 0));
    }

    friend constexpr SoftExtended operator/(const SoftExtended& a, const SoftExtended& b) {
        const bool negative = a.negative_ != b.negative_;
        if (a.mantissa_ == 0) return Zero(negative);
        // (a << 64) / b lies in (2^63, 2^65): 64 or 65 bits of quotient.
        const ExtendedWork numerator = static_cast<ExtendedWork>(a.mantissa_) << 64;
        ExtendedWork quotient = numerator / b.mantissa_;
        ExtendedWork remainder = numerator % b.mantissa_;
        int exponent = a.exponent_ - b.exponent_ - 64;
        bool round_bit, sticky;
        if ((quotient >> 64) != 0) {
            round_bit = (quotient & 1) != 0;
            sticky = remainder != 0;
            quotient >>= 1;
            ++exponent;
        } else {
            // One more bit of quotient for rounding.
            remainder <<= 1;
            round_bit = remainder >= b.mantissa_;
            if (round_bit) remainder -= b.mantissa_;
            sticky = remainder != 0;
        }
        const std::uint64_t kept = static_cast<std::uint64_t>(quotient);
        return Rounded(negative, exponent, kept, round_bit && (sticky || (kept & 1) != 0));
    }

    constexpr SoftExtended& operator+=(const SoftExtended& b) { return *this = *this + b; }
    constexpr SoftExtended& operator-=(const SoftExtended& b) { return *this = *this - b; }
    constexpr SoftExtended& operator*=(const SoftExtended& b) { return *this = *this * b; }
    constexpr SoftExtended& operator/=(const SoftExtended& b) { return *this = *this / b; }

    friend constexpr bool operator==(const SoftExtended& a, const SoftExtended& b) { return Compare(a, b) == 0; }
    friend constexpr bool operator!=(const SoftExtended& a, const SoftExtended& b) { return Compare(a, b) != 0; }
    friend constexpr bool operator<(const SoftExtended& a, const SoftExtended& b) { return Compare(a, b) < 0; }
    friend constexpr bool operator>(const SoftExtended& a, const SoftExtended& b) { return Compare(a, b) > 0; }
    friend constexpr bool operator<=(const SoftExtended& a, const SoftExtended& b) { return Compare(a, b) <= 0; }
    friend constexpr bool operator>=(const SoftExtended& a, const SoftExtended& b) { return Compare(a, b) >= 0; }

    // Toward zero, and to the nearest whole number (ties to even), as the
    // x87 rounds to an integer; the sign of a zero result is the argument's.
    friend constexpr SoftExtended Trunc(SoftExtended x) { return x.ToWhole(false); }
    friend constexpr SoftExtended NearbyInt(SoftExtended x) { return x.ToWhole(true); }
    // Downward: a negative number with a fraction goes to the whole number
    // below it (the subtraction of one is exact for every whole number of
    // 64 bits or fewer).
    friend constexpr SoftExtended Floor(SoftExtended x) {
        const SoftExtended whole = x.ToWhole(false);
        if (x.negative_ && whole != x) return whole - SoftExtended(1);
        return whole;
    }

    // The parts, for the tests: value = (-1)^negative x mantissa x 2^exponent,
    // the mantissa's leading one at bit 63 (0 for a zero).
    constexpr bool Negative() const { return negative_; }
    constexpr std::uint64_t Mantissa() const { return mantissa_; }
    constexpr int Exponent() const { return exponent_; }

private:
    static constexpr SoftExtended Zero(bool negative) {
        SoftExtended z;
        z.negative_ = negative;
        return z;
    }

    // magnitude x 2^exponent, magnitude != 0, with the leading one moved to bit 63 (exact).
    static constexpr SoftExtended Normalised(bool negative, int exponent, std::uint64_t magnitude) {
        SoftExtended r;
        r.negative_ = negative;
        int shift = 0;
        while ((magnitude << shift >> 63) == 0) ++shift;
        r.mantissa_ = magnitude << shift;
        r.exponent_ = exponent - shift;
        return r;
    }

    // kept (leading one at bit 63) x 2^exponent, plus one unit when round_up.
    static constexpr SoftExtended Rounded(bool negative, int exponent, std::uint64_t kept, bool round_up) {
        SoftExtended r;
        r.negative_ = negative;
        if (round_up) {
            ++kept;
            if (kept == 0) {   // carried out of bit 63
                kept = std::uint64_t{1} << 63;
                ++exponent;
            }
        }
        r.mantissa_ = kept;
        r.exponent_ = exponent;
        return r;
    }

    static constexpr SoftExtended Add(const SoftExtended& a, SoftExtended b, bool subtract) {
        if (subtract) b.negative_ = !b.negative_;
        if (b.mantissa_ == 0) {
            if (a.mantissa_ == 0) return Zero(a.negative_ && b.negative_);
            return a;
        }
        if (a.mantissa_ == 0) return b;
        // The larger magnitude first.
        const SoftExtended* big = &a;
        const SoftExtended* small = &b;
        if (a.exponent_ < b.exponent_ || (a.exponent_ == b.exponent_ && a.mantissa_ < b.mantissa_)) {
            big = &b;
            small = &a;
        }
        // Both in the high half of 128 bits; the smaller shifted right, what
        // falls off kept as a sticky lowest bit.
        const ExtendedWork x = static_cast<ExtendedWork>(big->mantissa_) << 64;
        ExtendedWork y = static_cast<ExtendedWork>(small->mantissa_) << 64;
        const int distance = big->exponent_ - small->exponent_;
        if (distance >= 127) {
            y = 1;
        } else if (distance > 0) {
            const bool lost = (y & ((static_cast<ExtendedWork>(1) << distance) - 1)) != 0;
            y >>= distance;
            if (lost) y |= 1;
        }
        int exponent = big->exponent_ - 64;
        ExtendedWork sum;
        if (big->negative_ == small->negative_) {
            sum = x + y;
            if (sum < x) {   // carried out of bit 127
                const bool lost = (sum & 1) != 0;
                sum = (sum >> 1) | (static_cast<ExtendedWork>(1) << 127);
                if (lost) sum |= 1;
                ++exponent;
            }
        } else {
            sum = x - y;
            if (sum == 0) return Zero(false);   // an exact cancellation is +0
            while ((sum >> 127) == 0) {
                sum <<= 1;
                --exponent;
            }
        }
        const std::uint64_t kept = static_cast<std::uint64_t>(sum >> 64);
        const std::uint64_t rest = static_cast<std::uint64_t>(sum);
        const std::uint64_t half = std::uint64_t{1} << 63;
        return Rounded(big->negative_, exponent + 64, kept, rest > half || (rest == half && (kept & 1) != 0));
    }

    static constexpr int Compare(const SoftExtended& a, const SoftExtended& b) {
        if (a.mantissa_ == 0 && b.mantissa_ == 0) return 0;
        if (a.mantissa_ == 0) return b.negative_ ? 1 : -1;
        if (b.mantissa_ == 0) return a.negative_ ? -1 : 1;
        if (a.negative_ != b.negative_) return a.negative_ ? -1 : 1;
        int magnitude = 0;
        if (a.exponent_ != b.exponent_) {
            magnitude = a.exponent_ < b.exponent_ ? -1 : 1;
        } else if (a.mantissa_ != b.mantissa_) {
            magnitude = a.mantissa_ < b.mantissa_ ? -1 : 1;
        }
        return a.negative_ ? -magnitude : magnitude;
    }

    constexpr SoftExtended ToWhole(bool nearest) const {
        if (mantissa_ == 0 || exponent_ >= 0) return *this;
        if (exponent_ < -64) return Zero(negative_);   // |x| < 1/2
        const int shift = -exponent_;   // 1..64
        const std::uint64_t whole = shift == 64 ? 0 : mantissa_ >> shift;
        const std::uint64_t fraction = shift == 64 ? mantissa_ : mantissa_ & ((std::uint64_t{1} << shift) - 1);
        std::uint64_t result = whole;
        if (nearest) {
            const std::uint64_t half = std::uint64_t{1} << (shift - 1);
            if (fraction > half || (fraction == half && (whole & 1) != 0)) ++result;
        }
        if (result == 0) return Zero(negative_);
        return Normalised(negative_, 0, result);
    }

    bool negative_ = false;
    std::uint64_t mantissa_ = 0;
    int exponent_ = 0;
};

#if LDBL_MANT_DIG == 64
using Extended = long double;
inline Extended Trunc(Extended x) { return std::trunc(x); }
inline Extended Floor(Extended x) { return std::floor(x); }
// rint: nearbyint but for the inexact flag, which nothing reads.
inline Extended NearbyInt(Extended x) { return std::rint(x); }
#else
using Extended = SoftExtended;
#endif

}  // namespace orbelia
