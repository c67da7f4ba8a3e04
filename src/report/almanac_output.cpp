/*
 * Turns a computed almanac day, or a single astronomical event, into a text table, JSON or CSV.
 * Rises, transits, sets and twilights arrive as seconds after the day's start and go through
 * ClockAt, which settles the local time and the offset in force. The table then shows them to the
 * minute through Clock, while JSON and CSV write them to the second through TimeText. A null zone
 * means one fixed offset for the whole day, so no offsets or change marks appear. The Append
 * functions add to the caller's string and keep no state; the CSV header and rows must be called
 * with the same with_date to line up.
 */
#include "report/almanac_output.hpp"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "platform/number_text.hpp"
#include "report/report.hpp"
#include "timeangle/zone.hpp"
#include "timeangle/calendar.hpp"

namespace orbelia {

namespace {

// An event s seconds after the day's start, on the clock: the local seconds
// the clock shows and, in a zone of the database, the offset in force then.
struct ClockTime {
    // On the same running count of seconds as day.midnight, fraction included; callers round it as
    // they need.
    double local = 0;
    std::optional<ZoneOffset> offset;
};

// time_zone is in hours, west positive, and holds for the start of the day. Midnight plus s is
// therefore local time as if the clock never changed; adding time_zone gives UT, and the offset at
// that instant gives the real clock. With time_zone 5, s = 25200 and a change to -04:00 earlier
// that day, UT is midnight + 43200 and local is midnight + 28800, so 08:00 and not 07:00.
ClockTime ClockAt(const AlmanacDay& day, const NamedZone* zone, double s) {
    const double start_line = static_cast<double>(day.midnight) + s;
    if (!zone) return {start_line, std::nullopt};
    const double ut = start_line + day.place.time_zone * 3600;
    // Floor, not a plain cast, picks the second the event falls in even when the count is
    // negative, where a cast would round towards zero and so forward in time.
    const ZoneOffset o = zone->OffsetAt(static_cast<std::int64_t>(std::floor(ut)));
    return {ut + o.seconds_east, o};
}

// "2026-03-20T06:59:17", with "-04:00" after it in a zone of the database.
std::string TimeText(const AlmanacDay& day, const NamedZone* zone, double s) {
    const ClockTime c = ClockAt(day, zone, s);
    std::string t = LocalTimeText(c.local);
    if (c.offset) t += OffsetText(c.offset->seconds_east);
    return t;
}

// The offset at the day's start, in a zone of the database.
int StartOffset(const AlmanacDay& day) { return static_cast<int>(std::lround(-day.place.time_zone * 3600)); }

// Returns null for a body that does rise or set, so callers must test the result or the state
// first: JSON turns it into null and CSV into an empty field.
const char* AlwaysText(Always a) { return a == Always::Up ? "up" : a == Always::Down ? "down" : nullptr; }

// The text goes in as it stands, so a string that may hold a quote or a backslash must not be
// passed here, or the JSON would break.
void AppendQuoted(std::string& out, const std::string& s) {
    out += '"';
    out += s;  // dates, names and abbreviations: nothing to escape
    out += '"';
}

// An event that doesn't happen is written as null without quotes, so its key stays in the object.
void AppendOptionalTime(std::string& out, const AlmanacDay& day, const NamedZone* zone, std::optional<double> s) {
    if (s) AppendQuoted(out, TimeText(day, zone, *s));
    else out += "null";
}

void AppendOptionalNumber(std::string& out, std::optional<double> v) {
    if (v) AppendNumber(out, *v);
    else out += "null";
}

// An index past the end gives no value, so callers can ask for a second crossing without checking
// how many there are.
std::optional<double> At(const std::vector<HorizonCrossing>& c, std::size_t i) {
    if (i < c.size()) return c[i].seconds;
    return std::nullopt;
}
std::optional<double> AzimuthAt(const std::vector<HorizonCrossing>& c, std::size_t i) {
    if (i < c.size()) return c[i].azimuth;
    return std::nullopt;
}

std::string DayDate(const AlmanacDay& day) { return IsoDateText(day.place.year, day.place.month, day.place.day); }

// "07:02" to the nearest minute, "" when none; on a day the clock changes,
// a time after the change is marked "07:02*".
std::string Clock(const AlmanacDay& day, const NamedZone* zone, std::optional<double> s) {
    if (!s) return "";
    const ClockTime c = ClockAt(day, zone, *s);
    // The offset was looked up for the unrounded time; rounding only affects the digits shown, so
    // an event seconds before a change keeps its old offset and gets no mark.
    const ObservationInstant t = RoundedLocalTime(c.local, 60);
    char buf[16];
    std::snprintf(buf, sizeof buf, "%02d:%02d%s", t.Hour, t.Minute,
                  c.offset && c.offset->seconds_east != StartOffset(day) ? "*" : "");
    return buf;
}

// The zone in the heading: "5", or "America/New_York -04:00 EDT".
std::string ZoneHeading(const AlmanacDay& day, const NamedZone* zone) {
    if (!zone) return ZoneText(day.place.time_zone);
    // The lookup is at the day's first instant in UT, so on a day with a change the heading names
    // the offset of the unmarked times.
    const ZoneOffset o = zone->OffsetAt(day.midnight + static_cast<std::int64_t>(std::lround(day.place.time_zone * 3600)));
    return zone->Name() + " " + OffsetWithName(o);
}

// On a day the clock changes, the line that says so; "" on other days.
std::string ChangeLine(const AlmanacDay& day, const NamedZone* zone) {
    if (!zone) return "";
    const std::int64_t start = day.midnight + static_cast<std::int64_t>(std::lround(day.place.time_zone * 3600));
    // The length is taken from the place, not assumed to be 86400, because a clock change makes
    // the day longer or shorter: 82800 seconds when the clock goes forward an hour.
    const std::int64_t end = start + static_cast<std::int64_t>(std::lround(day.place.day_seconds));
    std::string out;
    // Stopping at end - 1 leaves a change at the very start of the next day to that day.
    for (const ClockChange& c : zone->Changes(start, end - 1, 4)) {
        // Both readings are of the same instant under the two offsets: a change at 07:00 UT from
        // -05:00 to -04:00 reads 02:00 and 03:00.
        const ObservationInstant from = InstantFromLocalSeconds(c.ut + c.before.seconds_east);
        const ObservationInstant to = InstantFromLocalSeconds(c.ut + c.after.seconds_east);
        char buf[200];
        std::snprintf(buf, sizeof buf,
                      "* the clock changes this day at %02d:%02d %s (%s) to %02d:%02d %s (%s): the times marked * "
                      "are %s\n",
                      from.Hour, from.Minute, c.before.abbreviation.c_str(), OffsetText(c.before.seconds_east).c_str(),
                      to.Hour, to.Minute, c.after.abbreviation.c_str(), OffsetText(c.after.seconds_east).c_str(),
                      c.after.abbreviation.c_str());
        out += buf;
    }
    return out;
}

std::string Fixed(std::optional<double> v, int decimals) {
    if (!v) return "";
    return FixedString(*v, decimals);
}

// Pads but never cuts: text as long as its column or longer runs straight into the next one, so
// widths must exceed the longest entry. A width of 0 adds no padding, as in the table's last
// column.
void Cell(std::string& out, const std::string& text, std::size_t width) {
    out += text;
    if (text.size() < width) out.append(width - text.size(), ' ');
}

}  // namespace

// Date and time come from one rounded instant, so they agree even when rounding carries past
// midnight. The characters are not null-terminated; the string is built from the start and end
// pointers.
std::string LocalTimeText(double local_seconds) {
    const ObservationInstant t = RoundedLocalTime(local_seconds, 1);
    char text[2 * kMaxIsoChars];
    char* p = PutIsoDate(text, t.Year, t.Month, t.Day);
    *p++ = 'T';
    return std::string(text, PutIsoTime(p, t.Hour, t.Minute, t.Second));
}

std::string AlmanacText(const AlmanacDay& day, const NamedZone* zone) {
    std::string out;
    out += "Almanac for " + DayDate(day) + ", time zone " + ZoneHeading(day, zone) + ", latitude " +
           FixedString(day.place.latitude, 4) + ", longitude " + FixedString(day.place.longitude, 4) +
           " (west positive)\n\n";
    // Widths and titles are matched by index, and the rows below use the same widths; a new column
    // needs both arrays, the loop's count and the rows changed together.
    const std::size_t w[] = {9, 7, 7, 8, 7, 7, 7, 14, 7, 0};
    const char* titles[] = {"Body", "Rise", "Az", "Transit", "Alt", "Set", "Az", "Constellation", "Mag", "Illum"};
    for (int i = 0; i < 10; ++i) Cell(out, titles[i], w[i]);
    out += '\n';
    for (const BodyDay& b : day.bodies) {
        // A body with no crossings still gets one line for its transit and other values. With two
        // rises and one set there are two lines, the second with only the rise filled in.
        const std::size_t lines = std::max<std::size_t>({1, b.rises.size(), b.sets.size()});
        for (std::size_t i = 0; i < lines; ++i) {
            // Built apart from out so that trailing padding can be stripped without touching what
            // is already written.
            std::string row;
            Cell(row, i == 0 ? InfoFor(b.body).name : "", w[0]);
            if (i == 0 && b.always != Always::No) {
                // The note spans the rise and azimuth columns, 7 + 7 = 14 characters, and the set
                // pair is blanked by the same sum below, which keeps the later columns aligned.
                Cell(row, std::string("always ") + AlwaysText(b.always), w[1] + w[2]);
            } else {
                Cell(row, Clock(day, zone, At(b.rises, i)), w[1]);
                Cell(row, Fixed(AzimuthAt(b.rises, i), 1), w[2]);
            }
            Cell(row, i == 0 ? Clock(day, zone, b.transit) : "", w[3]);
            Cell(row, i == 0 && b.transit ? Fixed(b.transit_altitude, 1) : "", w[4]);
            if (i == 0 && b.always != Always::No) {
                Cell(row, "", w[5] + w[6]);
            } else {
                Cell(row, Clock(day, zone, At(b.sets, i)), w[5]);
                Cell(row, Fixed(AzimuthAt(b.sets, i), 1), w[6]);
            }
            if (i == 0) {
                Cell(row, b.constellation ? b.constellation->name : "", w[7]);
                Cell(row, Fixed(b.magnitude, 1), w[8]);
                Cell(row, Fixed(b.illuminated_fraction, 2), w[9]);
            }
            while (!row.empty() && row.back() == ' ') row.pop_back();
            out += row + '\n';
        }
    }
    const Twilight& t = day.twilight;
    const struct {
        const char* name;
        std::optional<double> dawn, dusk;
    } tw[] = {{"Astronomical", t.astronomical_dawn, t.astronomical_dusk},
              {"Nautical", t.nautical_dawn, t.nautical_dusk},
              {"Civil", t.civil_dawn, t.civil_dusk}};
    out += "\nTwilight      Dawn   Dusk\n";
    // A missing twilight shows as a dash here, unlike the blank cells of the body table.
    for (const auto& x : tw) {
        std::string row;
        Cell(row, x.name, 14);
        Cell(row, x.dawn ? Clock(day, zone, x.dawn) : "-", 7);
        row += x.dusk ? Clock(day, zone, x.dusk) : "-";
        out += row + '\n';
    }
    out += "(times to the minute, local; altitudes and azimuths in degrees, azimuth from north through east)\n";
    out += ChangeLine(day, zone);
    return out;
}

void AppendAlmanacJson(std::string& out, const AlmanacDay& day, const NamedZone* zone) {
    out += "{\"date\":";
    AppendQuoted(out, DayDate(day));
    out += ",\"time_zone\":";
    // A named zone is written as a string, but a fixed offset goes in unquoted, so readers must
    // accept either type.
    if (zone) AppendQuoted(out, zone->Name());
    else out += ZoneText(day.place.time_zone);
    out += ",\"latitude\":";
    AppendNumber(out, day.place.latitude);
    out += ",\"longitude\":";
    AppendNumber(out, day.place.longitude);
    out += ",\"bodies\":[";
    bool first = true;
    for (const BodyDay& b : day.bodies) {
        if (!first) out += ',';
        first = false;
        out += "{\"name\":";
        AppendQuoted(out, InfoFor(b.body).name);
        out += ",\"rise\":";
        AppendOptionalTime(out, day, zone, At(b.rises, 0));
        out += ",\"rise_azimuth\":";
        AppendOptionalNumber(out, AzimuthAt(b.rises, 0));
        out += ",\"transit\":";
        AppendOptionalTime(out, day, zone, b.transit);
        out += ",\"transit_altitude\":";
        // The altitude is a plain number with no empty state of its own, so the transit decides
        // whether it is written or null.
        AppendOptionalNumber(out, b.transit ? std::optional<double>(b.transit_altitude) : std::nullopt);
        out += ",\"set\":";
        AppendOptionalTime(out, day, zone, At(b.sets, 0));
        out += ",\"set_azimuth\":";
        AppendOptionalNumber(out, AzimuthAt(b.sets, 0));
        // The keys for a second crossing appear only when there is one, unlike the first pair,
        // which are always present and may be null. The CSV rows keep columns for both.
        if (b.rises.size() > 1) {
            out += ",\"rise2\":";
            AppendOptionalTime(out, day, zone, At(b.rises, 1));
            out += ",\"rise2_azimuth\":";
            AppendOptionalNumber(out, AzimuthAt(b.rises, 1));
        }
        if (b.sets.size() > 1) {
            out += ",\"set2\":";
            AppendOptionalTime(out, day, zone, At(b.sets, 1));
            out += ",\"set2_azimuth\":";
            AppendOptionalNumber(out, AzimuthAt(b.sets, 1));
        }
        out += ",\"always\":";
        if (const char* a = AlwaysText(b.always)) AppendQuoted(out, a);
        else out += "null";
        out += ",\"constellation\":";
        AppendQuoted(out, b.constellation->abbreviation);
        out += ",\"constellation_name\":";
        AppendQuoted(out, b.constellation->name);
        out += ",\"magnitude\":";
        AppendOptionalNumber(out, b.magnitude);
        out += ",\"illuminated_fraction\":";
        AppendOptionalNumber(out, b.illuminated_fraction);
        out += '}';
    }
    const Twilight& t = day.twilight;
    out += "],\"twilight\":{\"astronomical_dawn\":";
    AppendOptionalTime(out, day, zone, t.astronomical_dawn);
    out += ",\"nautical_dawn\":";
    AppendOptionalTime(out, day, zone, t.nautical_dawn);
    out += ",\"civil_dawn\":";
    AppendOptionalTime(out, day, zone, t.civil_dawn);
    out += ",\"civil_dusk\":";
    AppendOptionalTime(out, day, zone, t.civil_dusk);
    out += ",\"nautical_dusk\":";
    AppendOptionalTime(out, day, zone, t.nautical_dusk);
    out += ",\"astronomical_dusk\":";
    AppendOptionalTime(out, day, zone, t.astronomical_dusk);
    out += "}}";
}

// The names must stay in the order in which AppendAlmanacCsvRows writes its fields.
void AppendAlmanacCsvHeader(std::string& out, bool with_date) {
    if (with_date) out += "date,";
    out += "name,rise,rise_azimuth,transit,transit_altitude,set,set_azimuth,always,constellation,"
           "constellation_name,magnitude,illuminated_fraction,rise2,rise2_azimuth,set2,set2_azimuth,"
           "astronomical_dawn,nautical_dawn,civil_dawn,civil_dusk,nautical_dusk,astronomical_dusk\n";
}

void AppendAlmanacCsvRows(std::string& out, const AlmanacDay& day, bool with_date, const NamedZone* zone) {
    // These helpers write nothing for a missing value; the commas are written separately, so the
    // number of fields stays the same on every row.
    auto time = [&](std::optional<double> s) {
        if (s) out += TimeText(day, zone, *s);
    };
    auto number = [&](std::optional<double> v) {
        if (v) AppendNumber(out, *v);
    };
    const Twilight& t = day.twilight;
    for (const BodyDay& b : day.bodies) {
        if (with_date) out += DayDate(day) + ',';
        out += InfoFor(b.body).name;
        out += ',';
        time(At(b.rises, 0));
        out += ',';
        number(AzimuthAt(b.rises, 0));
        out += ',';
        time(b.transit);
        out += ',';
        if (b.transit) AppendNumber(out, b.transit_altitude);
        out += ',';
        time(At(b.sets, 0));
        out += ',';
        number(AzimuthAt(b.sets, 0));
        out += ',';
        if (const char* a = AlwaysText(b.always)) out += a;
        out += ',';
        out += b.constellation->abbreviation;
        out += ',';
        out += b.constellation->name;
        out += ',';
        number(b.magnitude);
        out += ',';
        number(b.illuminated_fraction);
        out += ',';
        time(At(b.rises, 1));
        out += ',';
        number(AzimuthAt(b.rises, 1));
        out += ',';
        time(At(b.sets, 1));
        out += ',';
        number(AzimuthAt(b.sets, 1));
        // The Sun's row carries the twilights.
        const bool sun = b.body == Body::Sun;
        // The commas are written for the other bodies too, leaving these fields empty. The order
        // has to match the end of the header.
        for (auto s : {t.astronomical_dawn, t.nautical_dawn, t.civil_dawn, t.civil_dusk, t.nautical_dusk,
                       t.astronomical_dusk}) {
            out += ',';
            if (sun) time(s);
        }
        out += '\n';
    }
}

namespace {

// The event's local time, with its offset in a zone of the database.
std::string EventTime(const AstronomicalEvent& e) {
    // Unlike almanac times, an event already carries its local seconds and offset, so no zone
    // lookup is needed.
    std::string t = LocalTimeText(e.local_seconds);
    if (e.seconds_east) t += OffsetText(*e.seconds_east);
    return t;
}

}  // namespace

std::string EventText(const AstronomicalEvent& e) {
    char buf[160];
    // Only the greatest elongations show an angle; the JSON and CSV writers make the same test, so
    // a new kind with an angle must be added to all three.
    if (e.kind == EventKind::GreatestElongationEast || e.kind == EventKind::GreatestElongationWest) {
        std::snprintf(buf, sizeof buf, "%s  %-8s %s  %s", EventTime(e).c_str(),
                      InfoFor(e.body).name, EventName(e.kind), FixedString(e.elongation, 2).c_str());
    } else {
        std::snprintf(buf, sizeof buf, "%s  %-8s %s", EventTime(e).c_str(), InfoFor(e.body).name,
                      EventName(e.kind));
    }
    return buf;
}

void AppendEventJson(std::string& out, const AstronomicalEvent& e) {
    out += "{\"time\":\"" + EventTime(e) + "\",\"body\":\"" + InfoFor(e.body).name +
           "\",\"event\":\"" + EventName(e.kind) + "\"";
    if (e.kind == EventKind::GreatestElongationEast || e.kind == EventKind::GreatestElongationWest) {
        out += ",\"elongation\":";
        AppendNumber(out, e.elongation);
    }
    out += '}';
}

// The comma after the event name is written for every kind, so the elongation field is present but
// empty where it doesn't apply. The closing run of commas must follow any change in the eclipses'
// columns.
void AppendEventCsv(std::string& out, const AstronomicalEvent& e) {
    out += EventTime(e) + ',' + InfoFor(e.body).name + ',' + EventName(e.kind) + ',';
    if (e.kind == EventKind::GreatestElongationEast || e.kind == EventKind::GreatestElongationWest)
        AppendNumber(out, e.elongation);
    // The eclipses' columns, empty.
    out += ",,,,,,,,,,,,\n";
}

}  // namespace orbelia
