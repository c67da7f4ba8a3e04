// The portable number texts (what WebAssembly builds use) against the
// standard library's std::to_chars and std::from_chars, which this build has.
#include <gtest/gtest.h>

#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdint>
#include <limits>
#include <random>
#include <string>
#include <vector>

#include "platform/bit_cast.hpp"
#include "platform/number_text.hpp"

namespace orbelia {
namespace {

std::string StdShortest(double x) {
    char buf[64];
    return std::string(buf, std::to_chars(buf, buf + sizeof buf, x).ptr);
}

std::string PortableShortest(double x) {
    char buf[kShortestTextRoom];
    return std::string(buf, portable::WriteShortest(buf, x));
}

// Collects the values whose texts differ, so a failure shows a few of them.
struct Mismatches {
    std::vector<std::string> seen;
    int count = 0;
    void Check(double x) {
        const std::string want = StdShortest(x), got = PortableShortest(x);
        if (want == got) return;
        if (++count <= 10) seen.push_back(want + " written as " + got);
    }
};

TEST(ShortestText, PortableFormEqualsToChars) {
    Mismatches m;
    std::mt19937_64 random(15);
    // Any bit pattern: subnormals, NaNs with payloads, the whole range.
    for (int i = 0; i < 150000; ++i) m.Check(BitCast<double>(random()));
    // Every power of two and its neighbours: the spacing of the doubles
    // changes there, which is where a shortest text is hardest to find.
    for (int e = -1074; e <= 1023; ++e) {
        const double p = std::ldexp(1.0, e);
        m.Check(p);
        m.Check(std::nextafter(p, 0.0));
        m.Check(std::nextafter(p, 2 * p));
    }
    // The values the program writes: angles, days, distances; whole numbers,
    // where fixed and scientific texts compete, and where a whole number
    // beyond 2^53 shows its exact digits.
    std::uniform_real_distribution<double> wide(-1e6, 1e6);
    for (int i = 0; i < 40000; ++i) {
        const double x = wide(random);
        m.Check(x);
        m.Check(x * 1e-7);
        m.Check(2451545.0 + x / 1e3);
        m.Check(std::round(x));
        m.Check(std::round(x) * 1e13);
        m.Check(std::round(x / 100) * 1e5 * (1 + 1e-13));
    }
    for (int e = -25; e <= 25; ++e) {
        for (int k = 1; k < 100; ++k) m.Check(k * std::pow(10.0, e));
    }
    for (double x : {0.0, -0.0, 1.0, -1.0, 0.1, 1e22, 1e23, 123456.0, 1e-5, 1e-4, 1e15, 1e16, 1e21,
                     5e-324, 2.2250738585072014e-308, 1.7976931348623157e308,
                     std::numeric_limits<double>::infinity(), -std::numeric_limits<double>::infinity(),
                     std::numeric_limits<double>::quiet_NaN(), -std::numeric_limits<double>::quiet_NaN()}) {
        m.Check(x);
    }
    EXPECT_EQ(m.count, 0) << ::testing::PrintToString(m.seen);
}

TEST(FixedText, PortableFormEqualsToChars) {
    std::vector<double> values = {0.0, -0.0, 0.5, 1.5, 2.5, -2.5, 0.125, 0.375, 1.005, 2449427.60416666,
                                  -1.0e-9, 9.9999, 1e300, -1.7976931348623157e308, 5e-324,
                                  std::numeric_limits<double>::infinity(), std::numeric_limits<double>::quiet_NaN()};
    std::mt19937_64 random(7);
    std::uniform_real_distribution<double> wide(-100000, 100000);
    for (int i = 0; i < 5000; ++i) values.push_back(wide(random));
    // Exact halves at the last decimal kept: ties go to the even digit of
    // the exact binary value.
    for (int k = 0; k < 200; ++k) values.push_back(k / 8.0);
    int mismatches = 0;
    std::string first;
    for (double x : values) {
        for (int decimals = 0; decimals <= 12; ++decimals) {
            char a[400], b[400];
            const auto want = std::to_chars(a, a + sizeof a, x, std::chars_format::fixed, decimals);
            char* end = portable::WriteFixed(b, b + sizeof b, x, decimals);
            ASSERT_NE(end, nullptr);
            if (std::string(a, want.ptr) != std::string(b, end) && mismatches++ == 0) {
                first = std::string(a, want.ptr) + " written as " + std::string(b, end);
            }
        }
    }
    EXPECT_EQ(mismatches, 0) << first;
    // Too little room is a failure, not a cut text.
    char small[4];
    EXPECT_EQ(portable::WriteFixed(small, small + sizeof small, 12345.5, 1), nullptr);
}

// The report's place line, the almanac's head and its elongations once had
// printf's "%.4f" and "%.2f" of their own: FixedString writes those texts.
TEST(FixedString, IsPrintfsFixedText) {
    const double values[] = {41.25, -74, 0.0, -0.0, -0.00004, 0.00005, 0.00015, 89.99995, -180, 1e300, 123.456789,
                             std::numeric_limits<double>::infinity(), -std::numeric_limits<double>::infinity()};
    for (double x : values) {
        for (int decimals : {0, 2, 4, 9}) {
            char want[400];
            std::snprintf(want, sizeof want, "%.*f", decimals, x);
            EXPECT_EQ(FixedString(x, decimals), want) << x << " with " << decimals;
        }
    }
    EXPECT_EQ(FixedString(41.25, 4), "41.2500");
    EXPECT_EQ(FixedString(-0.0, 4), "-0.0000");
}

TEST(ParseDouble, PortableFormEqualsFromChars) {
    const char* texts[] = {
        "0", "-0", "1", "41.15", "-74", "1994.0315", ".5", "5.", "-.5", "1e3", "1E-3", "2.5e+2", "1e",
        "1e+", "1.5e-", "12abc", "", "-", ".", "+1", " 1", "0x10", "inf", "-INF", "Infinity", "infinit",
        "nan", "NaN(123)", "nan(", "1e400", "-1e400", "1e-400", "4.9e-324", "2.4e-324", "2.5e-324",
        "0.000000000000000000000000000000000000000000000000000001",
        "179769313486231570814527423731704356798070567525844996598917476803157260780028538760589558632766878"
        "17154045895351438246423432132688946418276846754670353751698604991057655128207624549009038932894407586"
        "85084551339423045832369032229481658085593321233482747978262041447231687381771809192998812504040261841"
        "24858368.0",
        "0.1000000000000000055511151231257827021181583404541015625", "9007199254740993",
        "2.2250738585072011e-308", "00000000000000000000000000012.5",
    };
    for (const char* text : texts) {
        const std::string s = text;
        const char* first = s.data();
        const char* last = first + s.size();
        double want = -7.25, got = -7.25;
        const auto a = std::from_chars(first, last, want, std::chars_format::general);
        const auto b = portable::ParseDouble(first, last, got);
        EXPECT_EQ(b.ptr - first, a.ptr - first) << '"' << s << '"';
        EXPECT_EQ(b.ec, a.ec) << '"' << s << '"';
        if (a.ec == std::errc() && b.ec == std::errc()) {
            if (std::isnan(want)) {
                EXPECT_TRUE(std::isnan(got) && std::signbit(got) == std::signbit(want)) << '"' << s << '"';
            } else {
                EXPECT_EQ(BitCast<std::uint64_t>(got), BitCast<std::uint64_t>(want)) << '"' << s << '"';
            }
        } else {
            EXPECT_EQ(got, -7.25) << '"' << s << "\" must leave the value alone";
        }
    }
}

}  // namespace
}  // namespace orbelia
