#include "timeangle/zone.hpp"

#include <cstdint>

#include "platform/number_text.hpp"

namespace orbelia {

namespace {

constexpr int kQuartersPerHour = 4;
constexpr long long kSecondsPerQuarter = 900;

}  // namespace

bool IsQuarterHourZone(double hours) {
    // Not NaN, in range, and four times it (exact: a power of two) whole.
    if (!(hours >= kZoneMostEast && hours <= kZoneMostWest)) return false;
    const double quarters = hours * kQuartersPerHour;
    return quarters == static_cast<double>(static_cast<std::int64_t>(quarters));
}

double ZoneFromUtcOffset(long long seconds_east) {
    // Quarter hours behind Universal Time, rounded to the nearest.
    const long long behind = -seconds_east + kSecondsPerQuarter / 2;
    long long quarters = behind / kSecondsPerQuarter;
    if (behind % kSecondsPerQuarter != 0 && behind < 0) --quarters;   // downward
    const long long most_east = static_cast<long long>(kZoneMostEast) * kQuartersPerHour;
    const long long most_west = static_cast<long long>(kZoneMostWest) * kQuartersPerHour;
    if (quarters < most_east) quarters = most_east;
    if (quarters > most_west) quarters = most_west;
    return static_cast<double>(quarters) / kQuartersPerHour;
}

std::string ZoneText(double hours) {
    char text[kShortestTextRoom];
    // Adding zero makes a negative zero positive and leaves every other value.
    const char* end = WriteShortest(text, hours + 0.0);
    return std::string(static_cast<const char*>(text), end);
}

}  // namespace orbelia
