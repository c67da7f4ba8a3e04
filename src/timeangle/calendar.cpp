// Universal Time, the Julian date, the time argument T and the local sidereal
// time of an instant, and the texts of the date panel that shows them.
#include "timeangle/calendar.hpp"

#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>

#include "timeangle/angles.hpp"
#include "timeangle/format.hpp"
#include "timeangle/extended.hpp"

namespace orbelia {

namespace {

using Wide = Extended;

std::int64_t FloorDiv(std::int64_t a, std::int64_t b) {
    std::int64_t q = a / b;
    if ((a % b != 0) && ((a < 0) != (b < 0))) --q;
    return q;
}

std::int64_t FloorMod(std::int64_t a, std::int64_t b) { return a - FloorDiv(a, b) * b; }

// The first day of the Gregorian calendar, 1582 October 15.
constexpr std::int64_t kFirstGregorianDay = 2299161;
constexpr std::int64_t kSecondsPerDay = 86400;

Wide WideInt(Wide x) { return Trunc(x); }

constexpr Wide kJulianDayOfYearZero = 1720994.5L;   // the day count's origin, 0h UT
constexpr Wide kJulianDay1900 = 2415020.0L;         // 1900 January 0.5
constexpr Wide kDaysPerCentury = 36525.0L;
constexpr Wide kHoursPerCentury = 876600.0L;        // 24 x 36525
// The first Gregorian date, 1582 October 15, is 1582.87366 as y + (m + d/31)/12;
// October 14 would be 1582.87097.
constexpr Wide kGregorianStart = 1582.872L;
// Greenwich mean sidereal time at 0h UT, hours: 6.6460656 + 2400.051262 T0 + 0.00002581 T0^2.
constexpr Wide kSidereal0 = 6.6460656L;
constexpr Wide kSidereal1 = 2400.051262L;
constexpr Wide kSidereal2 = 0.00002581L;
// Sidereal hours per hour of Universal Time.
constexpr Wide kSiderealRate = 1.002737908L;

std::string TwoPlaces(int n) {
    std::string t = std::to_string(n);
    if (t.size() < 2) t.insert(0, 2 - t.size(), ' ');
    return t;
}

}  // namespace

TimeValues ComputeTimeValues(const ObservationInstant& instant, double time_zone, double longitude) {
    TimeValues v;
    // Working copies of the date: the instant itself keeps the local date.
    Wide y = instant.Year;
    Wide m = instant.Month;
    Wide d = instant.Day;

    double ut = static_cast<double>(static_cast<Wide>(instant.Hour) + static_cast<Wide>(instant.Minute) / 60 +
                                    static_cast<Wide>(instant.Second) / 3600 + static_cast<Wide>(time_zone));  // stored
    // One day of carry either way; the month and the year are left alone,
    // because the day count below is linear in the day: December 32 and
    // January 0 land on the right Julian day. Exactly 24 hours stays 24.
    if (ut > 24) {
        ut = ut - 24;
        d = d + 1;
    } else if (ut < 0) {
        ut = ut + 24;
        d = d - 1;
    }
    v.UniversalTime = ut;

    // January and February count as months 13 and 14 of the year before.
    if (m < 3) {
        y = y - 1;
        m = m + 12;
    }
    // The whole days of the years are taken downward: before year 1 the
    // product is negative, and toward zero would give three days in four the
    // Julian day of the day after (year 0, 1 BC, is a leap year of the
    // Julian calendar as -4, -8, ... are). From year 1 on the two agree.
    Wide jd0 = kJulianDayOfYearZero + d + WideInt(30.6001L * (m + 1)) + Floor(365.25L * y);
    // Dates from 1582 October 15 on are Gregorian: drop the century leap days
    // the Julian calendar keeps.
    if (y + (m + d / 31) / 12 > kGregorianStart) {
        const Wide a = WideInt(y / 100);
        jd0 = jd0 + 2 - a + WideInt(a / 4);
    }
    v.JulianDay0h = static_cast<double>(jd0);
    v.JulianDate = static_cast<double>(jd0 + static_cast<Wide>(ut) / 24);

    const double t0 = static_cast<double>((jd0 - kJulianDay1900) / kDaysPerCentury);  // stored
    const Wide theta0 = kSidereal0 + kSidereal1 * t0 + kSidereal2 * static_cast<Wide>(t0) * t0;
    // Longitude is positive west: a western observer's sidereal time is smaller.
    v.LocalSiderealTime =
        Norm24(static_cast<double>(theta0 + kSiderealRate * ut - static_cast<Wide>(longitude) / 15));
    v.CenturiesSince1900 = static_cast<double>(t0 + static_cast<Wide>(ut) / kHoursPerCentury);
    return v;
}

DatePanelTexts MakeDatePanelTexts(const ObservationInstant& instant, const TimeValues& values) {
    DatePanelTexts t;
    t.date = std::to_string(instant.Month) + "_/_" + std::to_string(instant.Day) + "_/_" +
             std::to_string(instant.Year);
    t.julian_date = FixedText(values.JulianDate, 4);
    t.time = TwoPlaces(instant.Hour) + "h " + TwoPlaces(instant.Minute) + "m " + TwoPlaces(instant.Second) + "s";
    t.sidereal_time = FormatAngleText(values.LocalSiderealTime, 'T');
    return t;
}

std::int64_t DayNumberFromCivil(int year, int month, int day) {
    // Months counted from March, so the leap day ends the year.
    const std::int64_t a = FloorDiv(14 - month, 12);
    const std::int64_t y = static_cast<std::int64_t>(year) + 4800 - a;
    const std::int64_t m = month + 12 * a - 3;
    const std::int64_t base = day + FloorDiv(153 * m + 2, 5) + 365 * y + FloorDiv(y, 4);
    const std::int64_t gregorian = base - FloorDiv(y, 100) + FloorDiv(y, 400) - 32045;
    if (gregorian >= kFirstGregorianDay) return gregorian;
    return base - 32083;
}

void CivilFromDayNumber(std::int64_t j, int& year, int& month, int& day) {
    std::int64_t f = j + 1401;
    if (j >= kFirstGregorianDay) f += FloorDiv(FloorDiv(4 * j + 274277, 146097) * 3, 4) - 38;
    const std::int64_t e = 4 * f + 3;
    const std::int64_t g = FloorDiv(FloorMod(e, 1461), 4);
    const std::int64_t h = 5 * g + 2;
    day = static_cast<int>(FloorDiv(FloorMod(h, 153), 5) + 1);
    month = static_cast<int>(FloorMod(FloorDiv(h, 153) + 2, 12) + 1);
    year = static_cast<int>(FloorDiv(e, 1461) - 4716 + FloorDiv(12 + 2 - month, 12));
}

namespace {

// v zero-padded to `width` characters with its sign, as "%0*d" writes it.
// The ranges write millions of dates: two- and four-digit fields without a
// sign are written digit by digit.
char* PutZeroPadded(char* p, long long v, int width) {
    if (v >= 0 && ((width == 2 && v < 100) || (width == 4 && v < 10000))) {
        for (int k = width - 1; k >= 0; --k) {
            p[k] = static_cast<char>('0' + v % 10);
            v /= 10;
        }
        return p + width;
    }
    char digits[24];
    const char* end = std::to_chars(digits, digits + sizeof digits, v).ptr;
    const char* first = digits;
    if (v < 0) {
        *p++ = '-';
        ++first;
        --width;
    }
    for (auto n = end - first; n < width; ++n) *p++ = '0';
    const auto n = static_cast<std::size_t>(end - first);
    std::memcpy(p, first, n);
    return p + n;
}

}  // namespace

char* PutIsoDate(char* p, int year, int month, int day) {
    if (year < 0) *p++ = '-';
    p = PutZeroPadded(p, std::llabs(year), 4);
    *p++ = '-';
    p = PutZeroPadded(p, month, 2);
    *p++ = '-';
    return PutZeroPadded(p, day, 2);
}

char* PutIsoTime(char* p, int hour, int minute, int second) {
    p = PutZeroPadded(p, hour, 2);
    *p++ = ':';
    p = PutZeroPadded(p, minute, 2);
    *p++ = ':';
    return PutZeroPadded(p, second, 2);
}

std::string IsoDateText(int year, int month, int day) {
    char text[kMaxIsoChars];
    return std::string(text, PutIsoDate(text, year, month, day));
}

std::int64_t LocalSeconds(const ObservationInstant& t) {
    return DayNumberFromCivil(t.Year, t.Month, t.Day) * kSecondsPerDay + t.Hour * 3600 + t.Minute * 60 + t.Second;
}

ObservationInstant InstantFromLocalSeconds(std::int64_t seconds) {
    ObservationInstant t;
    const std::int64_t days = FloorDiv(seconds, kSecondsPerDay);
    const std::int64_t rest = seconds - days * kSecondsPerDay;
    CivilFromDayNumber(days, t.Year, t.Month, t.Day);
    t.Hour = static_cast<int>(rest / 3600);
    t.Minute = static_cast<int>(rest / 60 % 60);
    t.Second = static_cast<int>(rest % 60);
    return t;
}

}  // namespace orbelia
