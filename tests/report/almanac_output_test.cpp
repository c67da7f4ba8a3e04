// The almanac's times as text.
#include <gtest/gtest.h>

#include <cstdint>

#include "report/almanac_output.hpp"
#include "timeangle/calendar.hpp"

namespace orbelia {
namespace {

TEST(AlmanacOutput, TimesKeepTheirDay) {
    const std::int64_t midnight = DayNumberFromCivil(2026, 3, 20) * 86400;
    // 3723 s is 1 h 2 min 3 s; the fraction rounds to the nearest second, so .4 gives 03 and .6
    // gives 04.
    EXPECT_EQ(LocalTimeText(static_cast<double>(midnight) + 3723.4), "2026-03-20T01:02:03");
    EXPECT_EQ(LocalTimeText(static_cast<double>(midnight) + 3723.6), "2026-03-20T01:02:04");
    // Rounding would give the next day's midnight here, so the text stops at 23:59:59.
    EXPECT_EQ(LocalTimeText(static_cast<double>(midnight) + 86399.7), "2026-03-20T23:59:59");
    const std::int64_t bc = DayNumberFromCivil(-1000, 7, 14) * 86400;
    EXPECT_EQ(LocalTimeText(static_cast<double>(bc)), "-1000-07-14T00:00:00");
}

}  // namespace
}  // namespace orbelia
