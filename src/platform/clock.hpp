// The computer's clock, read as its local date and time of day.
#pragma once

#include <ctime>

#include "platform/platform.hpp"

namespace orbelia {

// The local date and time now, to the hundredth of a second.
ClockReading ReadLocalClock();

// The computer's clock as a Clock.
class SystemClock : public Clock {
public:
    ClockReading Now() override { return ReadLocalClock(); }
};

// A broken-down local time and the milliseconds into its second as a clock
// reading. A leap second reads as :59, so the seconds are always 0..59 as a
// typed time's are; the hundredths are held to 0..99.
ClockReading ClockReadingFrom(const std::tm& local, long long milliseconds);

}  // namespace orbelia
