// The instant of a computation and the time values derived from it:
// Universal Time, the Julian date, the time argument T (Julian centuries since
// 1900 January 0.5) and the local sidereal time; and the date panel's texts.
#pragma once

#include <cstdint>
#include <string>

namespace orbelia {

// Local date and time of the computation.
struct ObservationInstant {
    int Year = 2000;   // -5000..5000 when typed
    int Month = 1;
    int Day = 1;
    int Hour = 0;      // 0..24, local clock time
    int Minute = 0;
    int Second = 0;
};

struct TimeValues {
    double UniversalTime = 0;       // hours, after the day carry
    double JulianDay0h = 0;         // Julian Day at 0h UT of the (carried) date
    double JulianDate = 0;          // JulianDay0h + UniversalTime / 24
    double CenturiesSince1900 = 0;  // T
    double LocalSiderealTime = 0;   // hours, 0 <= value < 24
};

// Pure: the time values of an instant for a time zone (hours added to local
// time to give UT, timeangle/zone.hpp: whole or quarter hours) and a
// longitude (degrees, west positive).
TimeValues ComputeTimeValues(const ObservationInstant& instant, double time_zone, double longitude);

// The panel's four value texts, exactly as drawn (Small font, CP437 bytes).
struct DatePanelTexts {
    std::string date;            // "3_/_15_/_1994"
    std::string julian_date;     // "2449427.6042"
    std::string time;            // "21h 30m  0s"
    std::string sidereal_time;   // " 9h  7m 49s"
};
DatePanelTexts MakeDatePanelTexts(const ObservationInstant& instant, const TimeValues& values);

// Serial day numbers (Julian Day Numbers) of local calendar dates: the Julian
// calendar before 1582 October 15, the Gregorian from then on, as the date
// panel counts; valid for every year of the program's range.
std::int64_t DayNumberFromCivil(int year, int month, int day);
void CivilFromDayNumber(std::int64_t day_number, int& year, int& month, int& day);

// Whole seconds counted from the start of day number 0 for an instant's local
// date and time of day, and back: the steps of a range of instants.
std::int64_t LocalSeconds(const ObservationInstant& t);
ObservationInstant InstantFromLocalSeconds(std::int64_t seconds);

// The one writer of ISO 8601 dates and times of day, for the report's CSV,
// JSON and text: "1994-03-15" (the year in at least four digits, a minus
// before year 0: "-0044-03-15") and "21:30:00", every field zero-padded as
// printf's "%02d" pads it. Each Put writes at p, which has room for
// kMaxIsoChars, and returns the end.
inline constexpr std::size_t kMaxIsoChars = 48;
char* PutIsoDate(char* p, int year, int month, int day);
char* PutIsoTime(char* p, int hour, int minute, int second);
std::string IsoDateText(int year, int month, int day);

}  // namespace orbelia
