// The zone arguments and the texts of offsets: everything of the zones that
// needs no database.
#include "observer/time_zone.hpp"

#include <cmath>
#include <cstdio>
#include <cstdlib>

#include "platform/number_text.hpp"
#include "timeangle/calendar.hpp"

namespace orbelia {

namespace {

// Plain character ranges, so the answer does not depend on the locale and a negative char needs no
// cast.
bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// The dot, the colon and the space are left out, so "5:30" without a sign ends as an unknown form
// and a name cannot hold "..".
bool IsNameCharacter(char c) {
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || IsDigit(c) || c == '/' || c == '_' || c == '-' ||
           c == '+';
}

// ParseZoneArgument cuts the first seven characters, "is not ", to reuse this text for an empty
// argument, so a change to the opening words must be matched there.
constexpr const char* kForms =
    "is not a zone: the hours added to local time to give UT (5, -5.5), UTC+05:30, UTC-4, +05:30, Z or a zone "
    "name such as America/New_York";

// The world's notation after UTC/GMT or alone: [+-]H[H][:MM], east positive.
std::optional<ZoneArgument> ParseWorldOffset(const std::string& text, std::string& error) {
    std::size_t pos = 0;
    if (pos >= text.size() || (text[pos] != '+' && text[pos] != '-')) {
        error = kForms;
        return std::nullopt;
    }
    const bool west = text[pos++] == '-';
    int hours = 0, digits = 0;
    // At most two digits are taken, so hours cannot overflow. "+0530" stops at the 3, which is no
    // colon, and is refused below as not fully read.
    while (pos < text.size() && IsDigit(text[pos]) && digits < 2) {
        hours = hours * 10 + (text[pos++] - '0');
        ++digits;
    }
    int minutes = 0;
    bool ok = digits > 0;
    if (ok && pos < text.size() && text[pos] == ':') {
        ++pos;
        // The length is compared first, which keeps both index reads inside the text; "+5:3" and
        // "+05:300" fail here.
        ok = pos + 2 == text.size() && IsDigit(text[pos]) && IsDigit(text[pos + 1]);
        if (ok) minutes = (text[pos] - '0') * 10 + (text[pos + 1] - '0');
        pos = text.size();
    }
    if (!ok || pos != text.size() || minutes > 59) {
        error = kForms;
        return std::nullopt;
    }
    if (minutes % 15 != 0) {
        error = "is not a whole number of quarter hours from UTC (:00, :15, :30 or :45)";
        return std::nullopt;
    }
    // Quarter hours are exact in binary, so no rounding creeps in: UTC+05:30 gives 5.5 east and
    // -5.5 hours, UTC-4 gives 4.
    const double east = hours + minutes / 60.0;
    ZoneArgument z;
    z.hours = west ? east : -east;  // the program's sign is the opposite
    if (z.hours == 0) z.hours = 0;  // no negative zero
    // The minutes have already passed the quarter-hour test, so only the range is left to fail:
    // UTC+14:00 becomes -14 and passes, UTC+14:15 does not.
    if (!IsQuarterHourZone(z.hours)) {
        error = "is outside UTC-12:00 to UTC+14:00";
        return std::nullopt;
    }
    return z;
}

std::string Upper(const std::string& s) {
    std::string u = s;
    for (char& c : u)
        if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
    return u;
}

}  // namespace

// The forms are tried from the most specific to the loosest: UTC words, world notation, bare
// number, then name. The order decides the sign: "UTC+5" gives -5 hours, but "+5", having no
// colon, is a bare number and gives 5. `error` is written only on failure.
std::optional<ZoneArgument> ParseZoneArgument(const std::string& text, std::string& error) {
    if (text.empty()) {
        error = "is empty: " + std::string(kForms).substr(7);
        return std::nullopt;
    }
    const std::string upper = Upper(text);
    if (upper == "Z" || upper == "UTC" || upper == "GMT") return ZoneArgument{};
    // Upper keeps the length, so positions found in `upper` hold in `text`. Without a sign after
    // the prefix the text falls through, and "Etc/GMT+5" is untouched because the prefix must come
    // first.
    if ((upper.rfind("UTC", 0) == 0 || upper.rfind("GMT", 0) == 0) && text.size() > 3 &&
        (text[3] == '+' || text[3] == '-'))
        return ParseWorldOffset(text.substr(3), error);
    if ((text[0] == '+' || text[0] == '-') && text.find(':') != std::string::npos) return ParseWorldOffset(text, error);

    // A bare number: the program's own hours.
    const char* first = text.data();
    const char* last = first + text.size();
    if (*first == '+') ++first;
    double value = 0;
    const auto [ptr, ec] = ParseDouble(first, last, value);
    // The whole text must be used up; "5abc" goes on to the name checks and is refused there for
    // its first character.
    if (ec == std::errc() && ptr == last) {
        // The finite test is needed for NaN, which would pass both comparisons.
        if (!std::isfinite(value) || value < kZoneMostEast || value > kZoneMostWest) {
            error = "is outside -14 to 12 hours (the hours added to local time to give UT)";
            return std::nullopt;
        }
        if (!IsQuarterHourZone(value)) {
            error = "is not a whole number of quarter hours (5, -5.5 for India, -5.75 for Nepal)";
            return std::nullopt;
        }
        ZoneArgument z;
        // "-0" reads as negative zero, which equals 0 and is replaced by the plain one.
        z.hours = value == 0 ? 0 : value;
        return z;
    }
    // A name of the database: letters, digits and / _ - + only, and not
    // longer than the longest (America/Argentina/ComodRivadavia has 30).
    constexpr std::size_t kLongestName = 64;
    if (text.size() > kLongestName) {
        error = "is too long for a zone name";
        return std::nullopt;
    }
    bool letters = false;
    for (char c : text) {
        if (!IsNameCharacter(c)) {
            error = kForms;
            return std::nullopt;
        }
        letters = letters || (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z');
    }
    // Names begin with a letter (Etc/GMT+5, EST5EDT); 1e999 is no name.
    const bool letter_first = (text[0] >= 'A' && text[0] <= 'Z') || (text[0] >= 'a' && text[0] <= 'z');
    if (!letters || !letter_first) {
        error = kForms;
        return std::nullopt;
    }
    // Only the spelling has been checked; whether the zone exists is for NamedZone::Open to tell.
    // The name keeps the case it was typed in.
    ZoneArgument z;
    z.named = true;
    z.name = text;
    return z;
}

std::string OffsetText(int seconds_east) {
    const int a = std::abs(seconds_east);
    char buf[16];
    if (a % 60 != 0) {
        // The sign comes from the argument because the division loses it under an hour: -1800
        // gives "-00:30". With seconds, -17762 gives "-04:56:02".
        std::snprintf(buf, sizeof buf, "%c%02d:%02d:%02d", seconds_east < 0 ? '-' : '+', a / 3600, a / 60 % 60, a % 60);
    } else {
        std::snprintf(buf, sizeof buf, "%c%02d:%02d", seconds_east < 0 ? '-' : '+', a / 3600, a / 60 % 60);
    }
    return buf;
}

namespace {

std::string ClockText(std::int64_t local, bool with_date) {
    const ObservationInstant t = InstantFromLocalSeconds(local);
    char buf[40];
    if (with_date) {
        // The year's sign is printed apart, since %04d would count it as one of the four places.
        std::snprintf(buf, sizeof buf, "%s%04d-%02d-%02d %02d:%02d", t.Year < 0 ? "-" : "", std::abs(t.Year), t.Month,
                      t.Day, t.Hour, t.Minute);
    } else {
        std::snprintf(buf, sizeof buf, "%02d:%02d", t.Hour, t.Minute);
    }
    std::string s = buf;
    if (t.Second != 0) {
        std::snprintf(buf, sizeof buf, ":%02d", t.Second);
        s += buf;
    }
    return s;
}

}  // namespace

std::string OffsetWithName(const ZoneOffset& o) {
    std::string s = OffsetText(o.seconds_east);
    // An abbreviation that starts with a sign only repeats the offset.
    if (!o.abbreviation.empty() && o.abbreviation[0] != '+' && o.abbreviation[0] != '-') s += " " + o.abbreviation;
    return s;
}

std::string ResolutionNote(const NamedZone& zone, std::int64_t local, const LocalResolution& r) {
    if (r.kind == LocalResolution::Unique) return {};
    // `offset` belongs to the instant taken, which lies after the change when the time was skipped
    // and before it when repeated, so the two swap roles. For New York's 02:30 in spring, the
    // change at 07:00 UT reads 02:00 with `other` (-5 h) and 03:00 with `offset` (-4 h).
    const std::int64_t change_before = r.change_ut + (r.kind == LocalResolution::Skipped ? r.other : r.offset).seconds_east;
    const std::int64_t change_after = r.change_ut + (r.kind == LocalResolution::Skipped ? r.offset : r.other).seconds_east;
    const std::string went = "(the clock went from " + ClockText(change_before, false) + " to " +
                             ClockText(change_after, false) + ")";
    if (r.kind == LocalResolution::Skipped) {
        return ClockText(local, true) + " did not happen in " + zone.Name() + " " + went + ": taken as " +
               ClockText(r.ut + r.offset.seconds_east, false) + " " + OffsetWithName(r.offset);
    }
    return ClockText(local, true) + " happened twice in " + zone.Name() + " " + went + ": taken as the first, " +
           OffsetWithName(r.offset);
}

}  // namespace orbelia
