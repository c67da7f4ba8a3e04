/*
 * Reads the system clock and turns it into local calendar fields, with the zone's offset read
 * separately. ReadLocalClock splits one instant into whole seconds and a remainder, so date and
 * hundredths belong together.
 */
#include "platform/clock.hpp"

#include <algorithm>
#include <chrono>

namespace orbelia {

ClockReading ClockReadingFrom(const std::tm& local, long long milliseconds) {
    ClockReading c;
    c.year = local.tm_year + 1900;
    c.month = local.tm_mon + 1;
    c.day = local.tm_mday;
    c.hour = local.tm_hour;
    c.minute = local.tm_min;
    c.second = std::min(local.tm_sec, 59);
    // 987 ms gives 98. The clamp also catches a negative remainder, possible where to_time_t
    // rounds up.
    c.hundredths = static_cast<int>(std::clamp<long long>(milliseconds / 10, 0, 99));
    return c;
}

ClockReading ReadLocalClock() {
    using namespace std::chrono;
    const auto now = system_clock::now();
    const std::time_t seconds = system_clock::to_time_t(now);
    std::tm local{};
    localtime_r(&seconds, &local);
    const auto since_second = now - system_clock::from_time_t(seconds);
    return ClockReadingFrom(local, duration_cast<milliseconds>(since_second).count());
}

long long ReadLocalUtcOffset() {
    // localtime_r need not read TZ again by itself.
    tzset();
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    if (localtime_r(&now, &local) == nullptr) return 0;
    return local.tm_gmtoff;
}

}  // namespace orbelia
