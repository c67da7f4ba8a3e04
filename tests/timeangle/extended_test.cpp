// The software x87 format against the x87 itself (long double here): every
// operation, on many operands, to the last bit of the 64-bit significand.
#include "timeangle/extended.hpp"

#include <gtest/gtest.h>

#include <cfloat>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <random>
#include <string>
#include <vector>

namespace orbelia {
namespace {

static_assert(LDBL_MANT_DIG == 64, "these tests compare with the x87 format");

// The x87 value's parts in SoftExtended's form.
struct Parts {
    bool negative;
    std::uint64_t mantissa;
    int exponent;
    bool operator==(const Parts&) const = default;
};

Parts Of(long double x) {
    unsigned char bytes[sizeof(long double)] = {};
    std::memcpy(bytes, &x, 10);
    std::uint64_t mantissa = 0;
    std::memcpy(&mantissa, bytes, 8);
    const int top = bytes[8] | (bytes[9] << 8);
    const bool negative = (top & 0x8000) != 0;
    if (mantissa == 0) return {negative, 0, 0};
    return {negative, mantissa, (top & 0x7FFF) - 16383 - 63};
}

Parts Of(const SoftExtended& x) { return {x.Negative(), x.Mantissa(), x.Mantissa() == 0 ? 0 : x.Exponent()}; }

std::string Show(const Parts& p) {
    char text[80];
    std::snprintf(text, sizeof text, "%c0x%016llx p%d", p.negative ? '-' : '+',
                  static_cast<unsigned long long>(p.mantissa), p.exponent);
    return text;
}

// Operands like the program's: doubles of every size the calendar and the
// angles meet, whole numbers, and values that already carry 64 bits.
std::vector<long double> Operands() {
    std::mt19937_64 random(87);
    std::vector<long double> values = {0.0L, -0.0L, 1, -1, 0.5L, 2, 3, 10, 12, 15, 24, 30.6001L, 36525,
                                       60, 100, 360, 365.25L, 600, 3600, 10000, 1582.872L, 6.6460656L,
                                       2400.051262L, 0.00002581L, 1.002737908L, 1720994.5L, 2415020.0L,
                                       876600.0L, 0.0000001L};
    std::uniform_real_distribution<double> angle(-400, 400), day(-4000000, 6000000), tiny(-1e-6, 1e-6);
    std::uniform_int_distribution<int> whole(-5000, 5000);
    for (int i = 0; i < 300; ++i) {
        values.push_back(angle(random));
        values.push_back(day(random));
        values.push_back(tiny(random));
        values.push_back(whole(random));
        // Values with all 64 bits used.
        values.push_back(static_cast<long double>(angle(random)) / 7);
        values.push_back(static_cast<long double>(day(random)) * 1.0000000001L);
    }
    return values;
}

SoftExtended Soft(long double x) {
    // Built from the exact parts, so the test does not lean on a conversion.
    const Parts p = Of(x);
    SoftExtended r = p.mantissa == 0 ? SoftExtended(p.negative ? -0.0 : 0.0) : SoftExtended(0);
    if (p.mantissa == 0) return r;
    // mantissa = hi * 2^32 + lo, each exact as a double; the sum of the
    // parts is exact in 64 bits.
    const SoftExtended hi = SoftExtended(std::ldexp(static_cast<double>(p.mantissa >> 32), p.exponent + 32));
    const SoftExtended lo = SoftExtended(std::ldexp(static_cast<double>(p.mantissa & 0xFFFFFFFF), p.exponent));
    r = hi + lo;
    return p.negative ? -r : r;
}

TEST(Extended, ArithmeticIsTheX87sToTheLastBit) {
    const std::vector<long double> values = Operands();
    int checked = 0, wrong = 0;
    std::string first;
    const auto check = [&](const char* what, long double a, long double b, long double want, const SoftExtended& got) {
        ++checked;
        if (Of(got) == Of(want)) return;
        if (wrong++ == 0) {
            first = std::string(what) + " of " + Show(Of(a)) + " and " + Show(Of(b)) + ": " + Show(Of(got)) +
                    " instead of " + Show(Of(want));
        }
    };
    for (long double a : values) {
        const SoftExtended sa = Soft(a);
        ASSERT_EQ(Of(sa), Of(a));
        for (long double b : values) {
            const SoftExtended sb = Soft(b);
            check("sum", a, b, a + b, sa + sb);
            check("difference", a, b, a - b, sa - sb);
            check("product", a, b, a * b, sa * sb);
            if (b != 0) check("quotient", a, b, a / b, sa / sb);
            if ((sa < sb) != (a < b) || (sa == sb) != (a == b) || (sa >= sb) != (a >= b)) {
                if (wrong++ == 0) first = "comparison of " + Show(Of(a)) + " and " + Show(Of(b));
            }
        }
        check("trunc", a, a, std::trunc(a), Trunc(sa));
        check("floor", a, a, std::floor(a), Floor(sa));
        check("floor of 365.25 times", a, a, std::floor(a * 365.25L), Floor(sa * SoftExtended(365.25)));
        check("nearbyint", a, a, std::nearbyint(a), NearbyInt(sa));
        check("nearbyint of the tenths", a, a, std::nearbyint(a * 10), NearbyInt(sa * 10));
        const double want = static_cast<double>(a), got = static_cast<double>(sa);
        if (std::memcmp(&want, &got, sizeof want) != 0 && wrong++ == 0) first = "to double of " + Show(Of(a));
    }
    EXPECT_EQ(wrong, 0) << first << " (" << checked << " operations)";
}

TEST(Extended, HalvesAndCarriesRoundToEven) {
    // Ties at each rounding: to double, to a whole number, and sums whose
    // 65th bit is exactly one half.
    const long double two63 = 9223372036854775808.0L;
    const std::vector<long double> ties = {0.5L, 1.5L, 2.5L, -2.5L, -0.5L, 0.49999999999999999995L,
                                           4503599627370496.5L, 1 + 0x1p-53L, 1 + 0x3p-53L, -(1 + 0x1p-53L),
                                           two63 + 1, two63 - 0.5L, 0x1.fffffffffffffffep0L};
    for (long double a : ties) {
        const SoftExtended s = Soft(a);
        EXPECT_EQ(Of(NearbyInt(s)), Of(std::nearbyint(a))) << Show(Of(a));
        EXPECT_EQ(Of(Floor(s)), Of(std::floor(a))) << Show(Of(a));
        EXPECT_EQ(static_cast<double>(s), static_cast<double>(a)) << Show(Of(a));
        for (long double b : {0x1p-64L, 0x1p-63L, 0x3p-64L, -0x1p-64L, 0x1p-65L + 0x1p-100L}) {
            EXPECT_EQ(Of(s + Soft(b)), Of(a + b)) << Show(Of(a)) << " + " << Show(Of(b));
            EXPECT_EQ(Of(s - Soft(b)), Of(a - b)) << Show(Of(a)) << " - " << Show(Of(b));
        }
    }
}

TEST(Extended, QuadruplePrecisionConstantsRoundAsTheX87Reads) {
    // Where long double is the 128-bit format, the program's decimal
    // constants arrive in it and are rounded to 64 bits: they must be the
    // values the x87 reads from the same decimals.
    // Each decimal as whole numbers whose quotient the quadruple format
    // rounds correctly, as it rounds the literal.
    struct Case {
        long long numerator, denominator;
        long double x87;
    };
    const Case cases[] = {{1582872, 1000, 1582.872L},         {66460656, 10000000, 6.6460656L},
                          {2400051262, 1000000, 2400.051262L}, {2581, 100000000, 0.00002581L},
                          {1002737908, 1000000000, 1.002737908L}, {306001, 10000, 30.6001L},
                          {36525, 100, 365.25L},              {17209945, 10, 1720994.5L},
                          {-1, 10, -0.1L},                    {0, 1, 0.0L}};
    for (const Case& c : cases) {
        const __float128 quad = static_cast<__float128>(c.numerator) / static_cast<__float128>(c.denominator);
        ExtendedWork bits = 0;
        std::memcpy(&bits, &quad, sizeof bits);
        EXPECT_EQ(Of(SoftExtended::FromBinary128(bits)), Of(c.x87)) << Show(Of(c.x87));
    }
}

}  // namespace
}  // namespace orbelia
