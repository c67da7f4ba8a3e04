/*
 * Turns the query of a sky link into checked values and writes such a query back. ParseSkyLink
 * splits the text, decodes each name and value and fills a SkyLink, in which an unset optional
 * means not given. LinkedSettings and LinkedInstant lay those values over the settings and clock
 * reading passed in. A bad value does not stop the reading: its field stays as it was, and the
 * first one is reported in problem.
 */
#include "screens/sky_link.hpp"

#include <cstdint>

#include "observer/time_zone.hpp"
#include "screens/field_entry.hpp"
#include "screens/observer_fields.hpp"
#include "timeangle/angles.hpp"
#include "timeangle/calendar.hpp"
#include "timeangle/format.hpp"
#include "timeangle/zone.hpp"

namespace orbelia {

namespace {

constexpr int kYearLimit = 5000;   // the manual input screen's date field

int HexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

std::string Decoded(std::string_view text) {
    std::string out;
    for (std::size_t i = 0; i < text.size(); ++i) {
        // Both digits must lie inside the text; a '%' without two hex digits after it is kept as
        // it stands. %2B gives 2 * 16 + 11 = 43, a plus sign, which is not looked at again and so
        // does not become a space.
        if (text[i] == '%' && i + 2 < text.size() && HexDigit(text[i + 1]) >= 0 && HexDigit(text[i + 2]) >= 0) {
            out.push_back(static_cast<char>(HexDigit(text[i + 1]) * 16 + HexDigit(text[i + 2])));
            i += 2;
        } else if (text[i] == '+') {
            out.push_back(' ');
        } else {
            out.push_back(text[i]);
        }
    }
    return out;
}

// A run of 1 to `most` digits, the whole text.
std::optional<int> Digits(std::string_view text, std::size_t most) {
    // The length cap also keeps value from overflowing: with at most 4 digits it ends at 9999.
    if (text.empty() || text.size() > most) return std::nullopt;
    int value = 0;
    for (char c : text) {
        if (c < '0' || c > '9') return std::nullopt;
        value = 10 * value + (c - '0');
    }
    return value;
}

// The screens' number grammar in a range, as their fields check it.
std::optional<double> FieldValue(std::string_view text, int maximum, int minimum) {
    const std::optional<double> value = ParseFieldNumber(text);
    // Both ends are allowed. The test is on the number as typed, so an angle is held to its limit
    // in DD.MMSS, before conversion.
    if (!value || *value > maximum || *value < minimum) return std::nullopt;
    return value;
}

// Writes to link only after every check, so year, month and day are set together or not at all;
// LinkedInstant relies on this.
bool TakeDate(std::string_view text, SkyLink& link) {
    // The sign comes off first, or it would be found as the first separator: -0044-03-15 leaves
    // 0044-03-15, with separators at 4 and 7.
    const bool negative = !text.empty() && text[0] == '-';
    const std::string_view rest = negative ? text.substr(1) : text;
    const std::size_t first = rest.find('-');
    const std::size_t second = first == std::string_view::npos ? first : rest.find('-', first + 1);
    if (second == std::string_view::npos) return false;
    const auto year = Digits(rest.substr(0, first), 4);
    const auto month = Digits(rest.substr(first + 1, second - first - 1), 2);
    const auto day = Digits(rest.substr(second + 1), 2);
    if (!year || !month || !day) return false;
    const int y = negative ? -*year : *year;
    if (y < -kYearLimit || y > kYearLimit || *month < 1 || *month > 12 || *day < 1) return false;
    // A day the calendar has: it comes back from its day number unchanged
    // (February 30 does not, nor 1582 October 5 to 14, which the change to
    // the Gregorian calendar skipped).
    int by = 0, bm = 0, bd = 0;
    CivilFromDayNumber(DayNumberFromCivil(y, *month, *day), by, bm, bd);
    if (by != y || bm != *month || bd != *day) return false;
    link.year = y;
    link.month = *month;
    link.day = *day;
    return true;
}

bool TakeTime(std::string_view text, SkyLink& link) {
    const std::size_t first = text.find(':');
    if (first == std::string_view::npos) return false;
    const std::size_t second = text.find(':', first + 1);
    const auto hour = Digits(text.substr(0, first), 2);
    // Without a second colon the count is npos, which takes the rest: 21:30 gives minute 30 and
    // second 0. In 21:30:15 the count is 5 - 2 - 1 = 2.
    const auto minute = Digits(text.substr(first + 1, second == std::string_view::npos ? second : second - first - 1), 2);
    const auto sec = second == std::string_view::npos ? std::optional<int>(0) : Digits(text.substr(second + 1), 2);
    if (!hour || !minute || !sec || *minute > 59 || *sec > 59) return false;
    // 0 to 24 hours, as the time field takes it.
    if (*hour > 24 || (*hour == 24 && (*minute != 0 || *sec != 0))) return false;
    link.hour = *hour;
    link.minute = *minute;
    link.second = *sec;
    return true;
}

}  // namespace

SkyLink ParseSkyLink(std::string_view query) {
    SkyLink link;
    if (!query.empty() && query[0] == '?') query.remove_prefix(1);
    while (!query.empty()) {
        const std::size_t amp = query.find('&');
        const std::string_view part = query.substr(0, amp);
        // The test for npos ends the loop: npos + 1 wraps to 0, and the last part would be read
        // again for ever.
        query = amp == std::string_view::npos ? std::string_view() : query.substr(amp + 1);
        const std::size_t eq = part.find('=');
        // Decoding comes after the splitting, so an escaped & or = (%26, %3D) stays inside its
        // value.
        const std::string name = Decoded(part.substr(0, eq));
        const std::string value = eq == std::string_view::npos ? std::string() : Decoded(part.substr(eq + 1));
        std::string why;
        if (name == "date") {
            if (!TakeDate(value, link)) why = "is not a date YYYY-MM-DD of the calendar, years -5000 to 5000";
        } else if (name == "time") {
            if (!TakeTime(value, link)) why = "is not a time of day HH:MM or HH:MM:SS, 0 to 24 hours";
        } else if (name == "tz") {
            // As the screens take it: -14 to 12 hours in quarter hours.
            const auto v = FieldValue(value, static_cast<int>(kZoneMostWest), static_cast<int>(kZoneMostEast));
            // Adding 0.0 turns a negative zero into plain zero and changes no other value.
            if (v && IsQuarterHourZone(*v)) link.time_zone = *v + 0.0;
            else why = "is not a time zone from -14 to 12 hours in quarter hours";
        } else if (name == "lat") {
            const auto v = FieldValue(value, kLatitudeLimit, -kLatitudeLimit);
            // The link holds decimal degrees: 41.15 typed is 41 degrees 15 minutes, stored as
            // 41.25.
            if (v) link.latitude = DmsToDecimal(*v);
            else why = "is not a latitude DD.MMSS from -90 to 90";
        } else if (name == "lon") {
            const auto v = FieldValue(value, kLongitudeLimit, -kLongitudeLimit);
            if (v) link.longitude = DmsToDecimal(*v);
            else why = "is not a longitude DD.MMSS from -180 to 180";
        } else if (name == "epoch") {
            const auto v = FieldValue(value, kAtlasEpochLimit, -kAtlasEpochLimit);
            if (v) link.atlas_epoch = static_cast<int>(Int(*v));
            else why = "is not an atlas epoch from -5000 to 5000";
        } else {
            // Skips the lines below, so a query of unknown names alone leaves any false.
            continue;
        }
        // Set for a refused value too: any tells that a name was seen, not that its value was
        // good.
        link.any = true;
        if (!why.empty() && link.problem.empty()) link.problem = name + "=" + value + " " + why;
    }
    return link;
}

ObserverSettings LinkedSettings(const SkyLink& link, ObserverSettings settings) {
    if (link.time_zone) settings.TimeZone = *link.time_zone;
    if (link.latitude) settings.Latitude = *link.latitude;
    if (link.longitude) settings.Longitude = *link.longitude;
    if (link.atlas_epoch) settings.AtlasEpoch = *link.atlas_epoch;
    return settings;
}

ObservationInstant LinkedInstant(const SkyLink& link, const ClockReading& now) {
    ObservationInstant t{now.year, now.month, now.day, now.hour, now.minute, now.second};
    // The year stands for all three parts of the date, as the hour does below for the time; a date
    // alone keeps the clock's time of day.
    if (link.year) {
        t.Year = *link.year;
        t.Month = *link.month;
        t.Day = *link.day;
    }
    if (link.hour) {
        t.Hour = *link.hour;
        t.Minute = *link.minute;
        t.Second = *link.second;
    }
    return t;
}

std::string SkyLinkQuery(const ObservationInstant& t, const ObserverSettings& s) {
    char time[kMaxIsoChars];
    const char* time_end = PutIsoTime(time, t.Hour, t.Minute, t.Second);
    // The length comes from the returned end, so no terminator is needed; the cast gives both
    // pointers the one type this constructor takes.
    const std::string time_text(static_cast<const char*>(time), time_end);
    // Angles go back to DD.MMSS, the form ParseSkyLink reads; four decimals hold the minutes and
    // seconds.
    return "?date=" + IsoDateText(t.Year, t.Month, t.Day) + "&time=" + time_text +
           "&tz=" + ZoneText(s.TimeZone) + "&lat=" + FixedText(DecimalToDms(s.Latitude), 4) +
           "&lon=" + FixedText(DecimalToDms(s.Longitude), 4) + "&epoch=" + std::to_string(s.AtlasEpoch);
}

}  // namespace orbelia
