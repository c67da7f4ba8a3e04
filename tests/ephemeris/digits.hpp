// Checking a computed value against a published figure to the digits shown:
// the figure is given as text, and the tolerance is half a unit of its last
// decimal.
#pragma once

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <cstring>
#include <string>

namespace orbelia::test {

struct Figure {
    const char* name;
    double value;       // computed
    const char* shown;  // published, e.g. "280.2340220"
};

inline double HalfUnitOfLastDigit(const char* shown) {
    const char* point = std::strchr(shown, '.');
    const int decimals = point ? static_cast<int>(std::strlen(point + 1)) : 0;
    return 0.5 * std::pow(10.0, -decimals);
}

inline void ExpectFigure(const Figure& f) {
    const double want = std::strtod(f.shown, nullptr);
    EXPECT_NEAR(f.value, want, HalfUnitOfLastDigit(f.shown)) << f.name << " should read " << f.shown;
}

template <std::size_t N>
void ExpectFigures(const Figure (&figures)[N]) {
    for (const Figure& f : figures) ExpectFigure(f);
}

}  // namespace orbelia::test
