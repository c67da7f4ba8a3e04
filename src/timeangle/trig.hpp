// Sine, cosine, arctangent and arcsine for every trigonometric step of the
// computation (the ephemeris, the reduction, the atlas conversion and the
// chart's curves): the program's own, in plain double arithmetic, so that
// every compiler and C library gives the same bits.
//
// A plot takes about two hundred sines and cosines, most of them of
// arguments of hundreds or thousands of radians (a mean anomaly in degrees
// times the degree factor), and some fifty arctangents. These forms are
// inline, and a sine and a cosine of the same argument share one reduction:
// the classic reduction by pi/2 in three pieces of 33 bits and the minimax
// kernels on [-pi/4, pi/4] of the freely distributable fdlibm (see
// THIRD_PARTY_NOTICES.md), and its arctangent polynomial after a
// one-division reduction to |t| < tan(pi/8); the arcsine is fdlibm's. The
// sine and cosine stay under one unit in the last place (0.78 measured
// against the x87 long double functions), the arcsine too (0.88), the
// arctangent within two; beyond 2^20 pi/2 (far past any argument of the
// computation for years -5000 to 5000) the C library's own sine and cosine
// take over.
#pragma once

#include <cmath>
#include <cstdint>
#include <limits>

#include "platform/bit_cast.hpp"
#include "timeangle/angles.hpp"

namespace orbelia {

namespace trig_detail {

// |x| <= pi/4 with the tail xt of a reduced argument (0 when exact).
[[gnu::always_inline]] inline double KernelSin(double x, double xt) {
    constexpr double S1 = -1.66666666666666324348e-01;
    constexpr double S2 = 8.33333333332248946124e-03;
    constexpr double S3 = -1.98412698298579493134e-04;
    constexpr double S4 = 2.75573137070700676789e-06;
    constexpr double S5 = -2.50507602534068634195e-08;
    constexpr double S6 = 1.58969099521155010221e-10;
    const double z = x * x;
    const double v = z * x;
    const double z2 = z * z;
    const double r = (S2 + S3 * z) + z2 * ((S4 + S5 * z) + z2 * S6);
    return x - ((z * (0.5 * xt - v * r) - xt) - v * S1);
}

[[gnu::always_inline]] inline double KernelCos(double x, double xt) {
    constexpr double C1 = 4.16666666666666019037e-02;
    constexpr double C2 = -1.38888888888741095749e-03;
    constexpr double C3 = 2.48015872894767294178e-05;
    constexpr double C4 = -2.75573143513906633035e-07;
    constexpr double C5 = 2.08757232129817482790e-09;
    constexpr double C6 = -1.13596475577881948265e-11;
    const double z = x * x;
    const double w = z * z;
    const double r = z * (C1 + z * (C2 + z * C3)) + w * w * (C4 + z * (C5 + z * C6));
    const double hz = 0.5 * z;
    const double u = 1.0 - hz;
    return u + (((1.0 - u) - hz) + (z * r - x * xt));
}

inline int BiasedExponent(double x) { return static_cast<int>((BitCast<std::uint64_t>(x) >> 52) & 0x7ff); }

// x = n pi/2 + (head + tail), |head + tail| <= pi/4 (a hair more at the
// rounding edges, which the kernels allow for), for |x| < 2^20 pi/2.
struct Reduced {
    double head, tail;
    int quadrant;
};

[[gnu::always_inline]] inline Reduced ReduceByHalfPi(double x) {
    constexpr double kTwoOverPi = 6.36619772367581382433e-01;
    constexpr double kHalfPi1 = 1.57079632673412561417e+00;   // first 33 bits
    constexpr double kHalfPi1t = 6.07710050650619224932e-11;  // pi/2 - kHalfPi1
    constexpr double kHalfPi2 = 6.07710050630396597660e-11;   // next 33 bits
    constexpr double kHalfPi2t = 2.02226624879595063154e-21;
    constexpr double kHalfPi3 = 2.02226624871116645580e-21;  // next 33 bits
    constexpr double kHalfPi3t = 8.47842766036889956997e-32;
    // The nearest integer by the round-to-nearest of an addition at 1.5 2^52,
    // which needs no SSE4.1 rounding instruction and no library call.
    constexpr double kRoundingShift = 6755399441055744.0;
    const double fn = (x * kTwoOverPi + kRoundingShift) - kRoundingShift;
    double r = x - fn * kHalfPi1;  // exact: fn has at most 21 bits
    double w = fn * kHalfPi1t;
    double y = r - w;
    const int ex = BiasedExponent(x);
    if (ex - BiasedExponent(y) > 16) {
        // Cancellation ate the first piece's precision: take the next one.
        double t = r;
        w = fn * kHalfPi2;
        r = t - w;
        w = fn * kHalfPi2t - ((t - r) - w);
        y = r - w;
        if (ex - BiasedExponent(y) > 49) {
            t = r;
            w = fn * kHalfPi3;
            r = t - w;
            w = fn * kHalfPi3t - ((t - r) - w);
            y = r - w;
        }
    }
    return {y, (r - y) - w, static_cast<int>(static_cast<long long>(fn) & 3)};
}

constexpr double kReduceLimit = 1647099.3291652855;  // 2^20 pi/2

inline double FlipSign(double x, unsigned flip) {
    return BitCast<double>(BitCast<std::uint64_t>(x) ^ (static_cast<std::uint64_t>(flip & 2) << 62));
}

}  // namespace trig_detail

// The sine and cosine of one angle: the point cos a + i sin a of the unit
// circle. The default is the angle 0.
struct SinCos {
    double s = 0, c = 1;
};

// The sine and cosine of a + b from those of a and b: the product of their
// points. Either order gives the same bits.
[[gnu::always_inline]] inline SinCos operator*(const SinCos& a, const SinCos& b) {
    return {a.s * b.c + a.c * b.s, a.c * b.c - a.s * b.s};
}

// The sine and cosine of -a.
[[gnu::always_inline]] inline SinCos Negated(const SinCos& a) { return {-a.s, a.c}; }

// Both at once: the quadrant picks the kernels and their signs. The
// reduction leaves an argument already within pi/4 as it is.
[[gnu::always_inline]] inline SinCos SinCosRad(double x) {
    using namespace trig_detail;
    if (!(std::fabs(x) < kReduceLimit)) return {std::sin(x), std::cos(x)};  // also NaN and infinity
    const Reduced r = ReduceByHalfPi(x);
    const double ks = KernelSin(r.head, r.tail);
    const double kc = KernelCos(r.head, r.tail);
    const unsigned q = static_cast<unsigned>(r.quadrant);
    // Quadrants 0..3: sin is ks, kc, -ks, -kc and cos is kc, -ks, -kc, ks.
    const bool odd = (q & 1) != 0;
    return {FlipSign(odd ? kc : ks, q), FlipSign(odd ? ks : kc, q + 1)};
}

// Alone or side by side: inlined, a sine and a cosine of one argument share
// their work.
[[gnu::always_inline]] inline double Sine(double x) { return SinCosRad(x).s; }
[[gnu::always_inline]] inline double Cosine(double x) { return SinCosRad(x).c; }

// Of an angle in degrees, through the program's degree factor.
[[gnu::always_inline]] inline double SinDeg(double d) { return Sine(d * kRadPerDeg); }
[[gnu::always_inline]] inline double CosDeg(double d) { return Cosine(d * kRadPerDeg); }
[[gnu::always_inline]] inline SinCos SinCosDeg(double d) { return SinCosRad(d * kRadPerDeg); }

// The arctangent of a / b for a, b >= 0 (not both 0), 0..pi/2 in radians,
// with one division and no branch on the operands: the smaller over the
// larger gives 0..1; above tan(pi/8) the angle is pi/4 plus that of
// (u - v) / (u + v), so fdlibm's arctangent polynomial for |t| < 7/16 serves
// throughout; the larger over the smaller is pi/2 less. Within about an ulp.
[[gnu::always_inline]] inline double ArcTanOfRatio(double a, double b) {
    constexpr double aT0 = 3.33333333333329318027e-01;
    constexpr double aT1 = -1.99999999998764832476e-01;
    constexpr double aT2 = 1.42857142725034663711e-01;
    constexpr double aT3 = -1.11111104054623557880e-01;
    constexpr double aT4 = 9.09088713343650656196e-02;
    constexpr double aT5 = -7.69187620504482999495e-02;
    constexpr double aT6 = 6.66107313738753120669e-02;
    constexpr double aT7 = -5.83357013379057348645e-02;
    constexpr double aT8 = 4.97687799461593236017e-02;
    constexpr double aT9 = -3.65315727442169155270e-02;
    constexpr double aT10 = 1.62858201153657823623e-02;
    constexpr double kQuarterPiHi = 7.85398163397448278999e-01;
    constexpr double kQuarterPiLo = 3.06161699786838301793e-17;
    constexpr double kHalfPiHi = 1.57079632679489655800e+00;
    constexpr double kHalfPiLo = 6.12323399573676603587e-17;
    constexpr double kTanEighthPi = 0.41421356237309503;
    const double u = a < b ? a : b;
    const double v = a < b ? b : a;
    const bool shifted = u > v * kTanEighthPi;
    const double t = (shifted ? u - v : u) / (shifted ? u + v : v);
    const double hi = shifted ? kQuarterPiHi : 0.0;
    const double lo = shifted ? kQuarterPiLo : 0.0;
    // The sum of aT[i] z^(i+1), z = t^2, by Estrin's scheme: pairs, then
    // pairs of pairs, so the chain of dependent steps is short.
    const double z = t * t;
    const double z2 = z * z;
    const double z4 = z2 * z2;
    const double z8 = z4 * z4;
    const double p01 = aT0 + aT1 * z, p23 = aT2 + aT3 * z, p45 = aT4 + aT5 * z;
    const double p67 = aT6 + aT7 * z, p89 = aT8 + aT9 * z;
    const double low = (p01 + p23 * z2) + (p45 + p67 * z2) * z4;
    const double high = p89 + aT10 * z2;
    const double sum = z * (low + high * z8);
    const double near = hi - ((t * sum - lo) - t);  // 0..pi/4
    return a > b ? (kHalfPiHi - near) + kHalfPiLo : near;
}

// The arctangent of any t, -pi/2..pi/2, through ArcTanOfRatio.
[[gnu::always_inline]] inline double ArcTan(double t) { return std::copysign(ArcTanOfRatio(std::fabs(t), 1.0), t); }

// The arcsine, -pi/2..pi/2, by fdlibm's method in plain double arithmetic:
// below 1/2 x + x R(x^2) with a rational R; above, from the half angle:
// asin x = pi/2 - 2 asin(sqrt((1 - |x|) / 2)), with the square root split in
// two pieces between 0.5 and 0.975 to keep its rounding out of the result.
// Under one ulp. +-1 gives +-pi/2 (the doubles nearest), 0 and tiny x
// themselves, |x| > 1 and NaN a NaN.
inline double ArcSine(double x) {
    constexpr double kHalfPiHi = 1.57079632679489655800e+00;
    constexpr double kHalfPiLo = 6.12323399573676603587e-17;
    constexpr double kQuarterPiHi = 7.85398163397448278999e-01;
    constexpr double pS0 = 1.66666666666666657415e-01;
    constexpr double pS1 = -3.25565818622400915405e-01;
    constexpr double pS2 = 2.01212532134862925881e-01;
    constexpr double pS3 = -4.00555345006794114027e-02;
    constexpr double pS4 = 7.91534994289814532176e-04;
    constexpr double pS5 = 3.47933107596021167570e-05;
    constexpr double qS1 = -2.40339491173441421878e+00;
    constexpr double qS2 = 2.02094576023350569471e+00;
    constexpr double qS3 = -6.88283971605453293030e-01;
    constexpr double qS4 = 7.70381505559019352791e-02;
    // The high 32 bits of |x|, against which fdlibm picks its ranges.
    const std::uint32_t high = static_cast<std::uint32_t>(BitCast<std::uint64_t>(x) >> 32) & 0x7fffffffu;
    const double a = std::fabs(x);
    if (high >= 0x3ff00000u) {             // |x| >= 1
        if (a == 1) return x * kHalfPiHi + x * kHalfPiLo;
        return std::numeric_limits<double>::quiet_NaN();  // |x| > 1 or NaN
    }
    const auto R = [&](double t) {
        const double p = t * (pS0 + t * (pS1 + t * (pS2 + t * (pS3 + t * (pS4 + t * pS5)))));
        const double q = 1.0 + t * (qS1 + t * (qS2 + t * (qS3 + t * qS4)));
        return p / q;
    };
    if (high < 0x3fe00000u) {              // |x| < 0.5
        if (high < 0x3e400000u) return x;  // |x| < 2^-27: asin x rounds to x
        return x + x * R(x * x);
    }
    const double t = (1.0 - a) * 0.5;
    const double s = std::sqrt(t);
    double r;
    if (high >= 0x3fef3333u) {             // |x| > 0.975
        r = kHalfPiHi - (2.0 * (s + s * R(t)) - kHalfPiLo);
    } else {
        // s = w + c with w its first 21 bits.
        const double w = BitCast<double>(BitCast<std::uint64_t>(s) & 0xffffffff00000000ull);
        const double c = (t - w * w) / (s + w);
        const double p = 2.0 * s * R(t) - (kHalfPiLo - 2.0 * c);
        const double q = kQuarterPiHi - 2.0 * w;
        r = kQuarterPiHi - (p - q);
    }
    return std::copysign(r, x);
}

}  // namespace orbelia
