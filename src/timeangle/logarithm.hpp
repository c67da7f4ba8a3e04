// The natural and the common logarithm for the computation (the planets'
// visual magnitudes), the program's own in plain double arithmetic like the
// sines and cosines of trig.hpp, so that every C library gives the same bits:
// fdlibm's logarithm (see THIRD_PARTY_NOTICES.md), x = 2^k (1 + f) with
// 1 + f in [sqrt(2)/2, sqrt(2)), log(1 + f) from s = f / (2 + f) by its
// minimax polynomial in s^2, under one unit in the last place.
#pragma once

#include <cstdint>
#include <limits>

#include "platform/bit_cast.hpp"

namespace orbelia {

inline double NaturalLog(double x) {
    constexpr double kLn2Hi = 6.93147180369123816490e-01;  // 0x3fe62e42 fee00000
    constexpr double kLn2Lo = 1.90821492927058770002e-10;  // 0x3dea39ef 35793c76
    constexpr double kTwo54 = 1.80143985094819840000e+16;
    constexpr double kLg1 = 6.666666666666735130e-01;
    constexpr double kLg2 = 3.999999999940941908e-01;
    constexpr double kLg3 = 2.857142874366239149e-01;
    constexpr double kLg4 = 2.222219843214978396e-01;
    constexpr double kLg5 = 1.818357216161805012e-01;
    constexpr double kLg6 = 1.531383769920937332e-01;
    constexpr double kLg7 = 1.479819860511658591e-01;

    std::uint64_t bits = BitCast<std::uint64_t>(x);
    auto hx = static_cast<std::int32_t>(bits >> 32);
    const auto lx = static_cast<std::uint32_t>(bits);
    int k = 0;
    if (hx < 0x00100000) {  // below 2^-1022: zero, negative or subnormal
        if (((hx & 0x7fffffff) | lx) == 0) return -std::numeric_limits<double>::infinity();
        if (hx < 0) return std::numeric_limits<double>::quiet_NaN();
        k -= 54;
        x *= kTwo54;  // a subnormal scaled into the normal range
        bits = BitCast<std::uint64_t>(x);
        hx = static_cast<std::int32_t>(bits >> 32);
    }
    if (hx >= 0x7ff00000) return x + x;  // infinity or NaN
    k += (hx >> 20) - 1023;
    hx &= 0x000fffff;
    const std::int32_t i = (hx + 0x95f64) & 0x100000;
    // The mantissa as 1 + f in [sqrt(2)/2, sqrt(2)): x or x / 2.
    bits = (static_cast<std::uint64_t>(static_cast<std::uint32_t>(hx | (i ^ 0x3ff00000))) << 32) |
           (bits & 0xffffffffull);
    x = BitCast<double>(bits);
    k += i >> 20;
    const double f = x - 1.0;
    const double dk = k;
    if ((0x000fffff & (2 + hx)) < 3) {  // |f| < 2^-20
        if (f == 0) return k == 0 ? 0.0 : dk * kLn2Hi + dk * kLn2Lo;
        const double R = f * f * (0.5 - 0.33333333333333333 * f);
        return k == 0 ? f - R : dk * kLn2Hi - ((R - dk * kLn2Lo) - f);
    }
    const double s = f / (2.0 + f);
    const double z = s * s;
    const double w = z * z;
    const double t1 = w * (kLg2 + w * (kLg4 + w * kLg6));
    const double t2 = z * (kLg1 + w * (kLg3 + w * (kLg5 + w * kLg7)));
    const double R = t2 + t1;
    if (((hx - 0x6147a) | (0x6b851 - hx)) > 0) {
        const double hfsq = 0.5 * f * f;
        return k == 0 ? f - (hfsq - s * (hfsq + R)) : dk * kLn2Hi - ((hfsq - (s * (hfsq + R) + dk * kLn2Lo)) - f);
    }
    return k == 0 ? f - s * (f - R) : dk * kLn2Hi - ((s * (f - R) - dk * kLn2Lo) - f);
}

// log10 x as fdlibm forms it: x = 2^n y with y in [1, 2) (in [1/2, 1) when
// n would be negative, so that n log10 2 and log10 y do not cancel), then
// n log10 2 in two pieces plus log y / ln 10; about an ulp.
inline double Log10(double x) {
    constexpr double kInvLn10 = 4.34294481903251816668e-01;   // 0x3fdbcb7b 1526e50e
    constexpr double kLog10Of2Hi = 3.01029995663611771306e-01; // 0x3fd34413 509f6000
    constexpr double kLog10Of2Lo = 3.69423907715893078616e-13; // 0x3d59fef3 11f12b36
    constexpr double kTwo54 = 1.80143985094819840000e+16;
    std::uint64_t bits = BitCast<std::uint64_t>(x);
    auto hx = static_cast<std::int32_t>(bits >> 32);
    const auto lx = static_cast<std::uint32_t>(bits);
    int k = 0;
    if (hx < 0x00100000) {  // below 2^-1022: zero, negative or subnormal
        if (((hx & 0x7fffffff) | lx) == 0) return -std::numeric_limits<double>::infinity();
        if (hx < 0) return std::numeric_limits<double>::quiet_NaN();
        k -= 54;
        x *= kTwo54;
        bits = BitCast<std::uint64_t>(x);
        hx = static_cast<std::int32_t>(bits >> 32);
    }
    if (hx >= 0x7ff00000) return x + x;  // infinity or NaN
    k += (hx >> 20) - 1023;
    const std::int32_t negative = k < 0 ? 1 : 0;
    hx = (hx & 0x000fffff) | ((0x3ff - negative) << 20);
    const double n = k + negative;
    bits = (static_cast<std::uint64_t>(static_cast<std::uint32_t>(hx)) << 32) | (bits & 0xffffffffull);
    const double z = n * kLog10Of2Lo + kInvLn10 * NaturalLog(BitCast<double>(bits));
    return z + n * kLog10Of2Hi;
}

}  // namespace orbelia
