// The instant of a computation and the time values derived from it:
// Universal Time, the Julian date, the time argument T (Julian centuries since
// 1900 January 0.5) and the local sidereal time; and the date panel's texts.
#pragma once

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
// time to give UT) and a longitude (degrees, west positive).
TimeValues ComputeTimeValues(const ObservationInstant& instant, int time_zone, double longitude);

// The panel's four value texts, exactly as drawn (Small font, CP437 bytes).
struct DatePanelTexts {
    std::string date;            // "3_/_15_/_1994"
    std::string julian_date;     // "2449427.6042"
    std::string time;            // "21h 30m  0s"
    std::string sidereal_time;   // " 9h  7m 49s"
};
DatePanelTexts MakeDatePanelTexts(const ObservationInstant& instant, const TimeValues& values);

}  // namespace orbelia
