// The program's time zone: the hours added to local time to give Universal
// Time (west of Greenwich positive: 5 is New York in winter, -5.5 India),
// kept to the quarter hour, as the world's zones are (Nepal is -5.75, the
// Chatham Islands -12.75), from 12 (Baker Island) to -14 (Kiribati's Line
// Islands).
#pragma once

#include <string>

namespace orbelia {

inline constexpr double kZoneMostWest = 12;
inline constexpr double kZoneMostEast = -14;

// True for a zone the screens take: -14 to 12 in whole quarter hours.
bool IsQuarterHourZone(double hours);

// The zone of a local clock that runs seconds_east seconds ahead of
// Universal Time (the C library's tm_gmtoff; the negative of a browser's
// getTimezoneOffset() in seconds), to the nearest quarter hour (a half
// halves to the west) and held to -14..12: New York in winter,
// -18000 s, is 5.
double ZoneFromUtcOffset(long long seconds_east);

// A zone as the screens and the report write it: the shortest decimal that
// reads back as the value, so whole zones read "5" and "-12" as ever and
// the others "-5.5", "-5.75"; a negative zero is "0".
std::string ZoneText(double hours);

}  // namespace orbelia
