// The computer's clock, read as its local date and time of day.
#pragma once

#include <ctime>

#include "platform/platform.hpp"

namespace orbelia {

// The local date and time now, to the hundredth of a second.
ClockReading ReadLocalClock();

// The local clock's offset from Universal Time now, from the C library's
// zone (the TZ variable, else /etc/localtime), summer time included.
long long ReadLocalUtcOffset();

// The computer's clock as a Clock.
class SystemClock : public Clock {
public:
    ClockReading Now() override { return ReadLocalClock(); }
    long long UtcOffsetSeconds() override { return ReadLocalUtcOffset(); }
};

// A broken-down local time and the milliseconds into its second as a clock
// reading. A leap second reads as :59, so the seconds are always 0..59 as a
// typed time's are; the hundredths are held to 0..99.
ClockReading ClockReadingFrom(const std::tm& local, long long milliseconds);

}  // namespace orbelia
