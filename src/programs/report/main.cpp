// orbelia-report: the numbers of a plot without the window, for one instant
// or for a range of instants.
#include <unistd.h>

#include <cstdio>
#include <ctime>
#include <optional>
#include <string>
#include <vector>

#include "observer/gazetteer.hpp"
#include "observer/time_zone.hpp"
#include "report/almanac_run.hpp"
#include "report/eclipse_report.hpp"
#include "report/report.hpp"
#include "report/report_options.hpp"
#include "report/report_range.hpp"
#include "observer/plot_time.hpp"
#include "observer/settings.hpp"
#include "platform/clock.hpp"
#include "platform/graphics.hpp"
#include "platform/png.hpp"
#include "platform/platform.hpp"
#include "screens/plot.hpp"

namespace {

using namespace orbelia;

// Returns the exit status 2 itself, so that main can report and leave in one statement. The
// message goes to standard error, which keeps standard output for the report alone.
int Fail(const std::string& message) {
    std::fprintf(stderr, "orbelia-report: %s\n", message.c_str());
    return 2;
}

// Same channel and prefix as Fail, but the run goes on: a note never mixes with JSON or CSV on
// standard output.
void Note(const std::string& message) { std::fprintf(stderr, "orbelia-report: %s\n", message.c_str()); }

// Day number 0's 0h UT to 1970 January 1, in seconds.
constexpr std::int64_t kUnixEpochSeconds = std::int64_t{2440588} * 86400;

// The zone's clock now.
ObservationInstant ZoneClockNow(const NamedZone& zone) {
    // time() counts from 1970, the zone functions from day number 0, so the epoch is added before
    // the offset is looked up. The offset is then added to UT: with seconds_east at -18000, 17:00
    // UT becomes 12:00.
    const std::int64_t ut = static_cast<std::int64_t>(std::time(nullptr)) + kUnixEpochSeconds;
    return InstantFromLocalSeconds(ut + zone.OffsetAt(ut).seconds_east);
}

// "2026-03-08 02:00 -05:00 EST to 03:00 -04:00 EDT".
std::string ChangeText(const ClockChange& c) {
    // Both readings are of the same instant, c.ut, once with the offset before the change and once
    // with the one after. For a change at 07:00 UT, -18000 gives 02:00 and -14400 gives 03:00.
    // Only the first reading's date is printed.
    const ObservationInstant a = InstantFromLocalSeconds(c.ut + c.before.seconds_east);
    const ObservationInstant b = InstantFromLocalSeconds(c.ut + c.after.seconds_east);
    char buf[160];
    // The minus sign is printed apart from the digits because %04d counts it in the width: year
    // -43 comes out as -0043, not -043.
    std::snprintf(buf, sizeof buf, "%s%04d-%02d-%02d %02d:%02d %s %s to %02d:%02d %s %s", a.Year < 0 ? "-" : "",
                  a.Year < 0 ? -a.Year : a.Year, a.Month, a.Day, a.Hour, a.Minute,
                  OffsetText(c.before.seconds_east).c_str(), c.before.abbreviation.c_str(), b.Hour, b.Minute,
                  OffsetText(c.after.seconds_east).c_str(), c.after.abbreviation.c_str());
    return buf;
}

// Says on standard error where a range's clock changes, and which of its
// times of day the change skips or repeats.
void NoteRangeChanges(const RangePlan& plan, const ReportOptions& o, const NamedZone& zone) {
    // Both ends of the range must be set, as they are dereferenced unchecked. They are local
    // times, and Changes takes UT, so each goes through Resolve first.
    const std::int64_t from = zone.Resolve(LocalSeconds(*o.from)).ut;
    const std::int64_t to = zone.Resolve(LocalSeconds(*o.to)).ut;
    constexpr std::size_t kShown = 4;
    // Asks for one change more than is shown: a fifth entry is never printed itself, it only tells
    // that the closing "more changes" note is due.
    const std::vector<ClockChange> changes = zone.Changes(from, to, kShown + 1);
    for (std::size_t k = 0; k < changes.size() && k < kShown; ++k) {
        std::string line = "in " + zone.Name() + " the clock changes " + ChangeText(changes[k]);
        if (plan.local_days) {
            // The range's time of day on the day of the change.
            const std::int64_t day = (changes[k].ut + changes[k].before.seconds_east) / 86400 * 86400;
            // The double remainder keeps the time of day within 0 to 86399 even for a negative
            // count of seconds: -3600 gives 82800, which is 23:00.
            const std::int64_t local = day + (LocalSeconds(*o.from) % 86400 + 86400) % 86400;
            const LocalResolution r = zone.Resolve(local);
            // Only a time of day that the change touches gets the extra text. With a change from
            // 02:00 to 03:00, a daily 02:30 does not exist on that day and is noted, while a daily
            // 12:00 is unique and is not.
            if (r.kind != LocalResolution::Unique) line += "; " + ResolutionNote(zone, local, r);
        } else {
            line += ": every time is written with its offset";
        }
        Note(line);
    }
    if (changes.size() > kShown) Note("... and more changes of the clock in the range");
}

// The flush is part of the check: fwrite may only fill the buffer, and a full disk or a closed
// pipe then shows up in fflush.
bool WriteAll(const std::string& text) {
    return std::fwrite(text.data(), 1, text.size(), stdout) == text.size() && std::fflush(stdout) == 0;
}

}  // namespace

// The kinds of output are tried in a fixed order and the first that applies returns: help,
// version, place list, then almanac, events or eclipses, then a range, and last a single instant.
// The settings are put together after the place list, which needs none. Failures return 2 through
// Fail.
int main(int argc, char** argv) {
    std::vector<std::string> args(argv + 1, argv + argc);
    const ParseOutcome parsed = ParseReportArgs(args);
    if (!parsed.ok) return Fail(parsed.error + " (see --help)");
    const ReportOptions& o = parsed.options;
    if (o.help) {
        std::fputs(ReportUsage(), stdout);
        return 0;
    }
    if (o.version) {
        std::fputs("orbelia-report " ORBELIA_VERSION "\n", stdout);
        return 0;
    }

    if (o.places) {
        std::string error;
        const std::vector<Place> found = ListPlaces(*o.places, 200, error);
        // Only a non-empty error is a failure. A search that finds no place is an answer of its
        // own, with a line saying so and exit status 0.
        if (!error.empty()) return Fail("--places: " + QuotedArgument(*o.places) + " " + error);
        std::string out = "Place                          Country  Latitude  Longitude  Zone                            Population\n";
        for (const Place& p : found) {
            // The name padded to 30 characters (not bytes: names are UTF-8).
            std::size_t shown = 0;
            // Counts the bytes that do not continue a UTF-8 character (continuation bytes have the
            // top bits 10): "é" is the two bytes C3 A9 and counts once.
            for (unsigned char c : p.name) shown += (c & 0xC0) != 0x80;
            out += p.name;
            // Fills up to 31 columns, and a name of 31 characters or more still gets one space, so
            // it never runs into the country code.
            out.append(shown < 31 ? 31 - shown : 1, ' ');
            char row[400];
            std::snprintf(row, sizeof row, "%-8s %8.4f  %9.4f  %-31s %10ld%s\n", p.country_code.c_str(), p.latitude,
                          p.longitude, p.zone.c_str(), p.population, p.capital ? "  capital" : "");
            out += row;
        }
        out += found.empty() ? "(no place of the gazetteer has that in its name)\n"
                             : "(latitude north positive, longitude west positive, as --lat and --lon take them)\n";
        if (!WriteAll(out)) return Fail("writing the output failed");
        return 0;
    }

    ObserverSettings settings = LoadSettings(kSettingsFileName);
    // Decides further down whether the time zone in settings is kept or the computer's own zone is
    // asked for.
    const bool settings_file = access(kSettingsFileName, F_OK) == 0;
    std::optional<std::string> zone_name = o.zone_name;
    if (o.place) {
        const PlaceLookup found = FindPlace(*o.place);
        if (!found.place) return Fail("--place: " + QuotedArgument(*o.place) + " " + found.error);
        if (!found.note.empty()) Note(found.note);
        settings.Latitude = found.place->latitude;
        settings.Longitude = found.place->longitude;
        // The place brings its zone along only when the options name none, neither as hours nor by
        // name; its latitude and longitude are taken in either case.
        if (!o.time_zone && !o.zone_name) zone_name = found.place->zone;
    }
    std::optional<NamedZone> zone;
    if (zone_name) {
        std::string error;
        zone = NamedZone::Open(*zone_name, error);
        if (!zone) return Fail("--tz: " + QuotedArgument(*zone_name) + " " + error);
    } else if (o.time_zone) {
        // With plain hours, zone stays empty, and everything below works from settings.TimeZone.
        settings.TimeZone = *o.time_zone;
    } else if (!settings_file) {
        // Nothing says the zone: the computer's own, with its summer time
        // (the web edition has none and keeps the defaults').
        std::string error;
        // The error is left unread on purpose of the flow: if no zone comes back, zone stays empty
        // and settings.TimeZone holds.
        zone = NamedZone::Computer(error);
    }
    // Applied after the place, so a latitude or longitude given by itself replaces just that
    // coordinate of the place.
    if (o.latitude) settings.Latitude = *o.latitude;
    if (o.longitude) settings.Longitude = *o.longitude;
    if (o.atlas_epoch) settings.AtlasEpoch = *o.atlas_epoch;
    // Points into zone, which therefore must not be reset or reassigned from here on. Null means
    // the fixed offset in settings.TimeZone.
    const NamedZone* named = zone ? &*zone : nullptr;

    if (o.almanac || o.events || o.eclipses) {
        // Today's date comes from the named zone if there is one, since around midnight it can
        // differ from the computer's. Only the almanac's plan uses it.
        const ClockReading clock = ReadLocalClock();
        const ObservationInstant today =
            named ? ZoneClockNow(*named) : ObservationInstant{clock.year, clock.month, clock.day, 0, 0};
        const DaySpan span = o.almanac ? PlanAlmanacDays(o, today.Year, today.Month, today.Day) : PlanEventDays(o);
        if (!span.ok) return Fail(span.error);
        // Progress is shown only on a terminal; with standard error sent to a file or a pipe, the
        // writers get a null stream.
        std::FILE* progress = isatty(STDERR_FILENO) ? stderr : nullptr;
        // A copy, so that the fixed offset for the eclipses leaves settings as they are for the
        // almanac and the events.
        ObserverSettings fixed = settings;
        if (o.eclipses && named) {
            // The eclipses seen from the place are written in one fixed
            // offset, the zone's at the start of --from, in quarter hours.
            const ZoneOffset at = named->OffsetAt(named->Resolve(span.first * 86400).ut);
            // 900 seconds are a quarter of an hour: 19800 (+05:30) divides evenly and passes,
            // -17762 leaves a remainder and is refused. Comparing with 0 also covers the negative
            // remainders of western offsets.
            if (at.seconds_east % 900 != 0)
                return Fail("--eclipses: " + named->Name() + " is UTC" + OffsetText(at.seconds_east) +
                            " at --from; --eclipses takes a zone of whole quarter hours (give --tz)");
            fixed.TimeZone = ZoneHoursOf(at.seconds_east);
            // Said where it matters: the zone's clock changes within the days.
            const std::int64_t from = named->Resolve(span.first * 86400).ut;
            // span.last is itself part of the span, so the end is the start of the day after it. A
            // span of one day thus covers that whole day.
            const std::int64_t to = named->Resolve((span.last + 1) * 86400).ut;
            if (!named->Changes(from, to, 1).empty())
                Note("--eclipses writes its times in " + named->Name() + "'s offset at --from, UTC" +
                 OffsetText(at.seconds_east) + " (--tz " + ZoneText(fixed.TimeZone) + "), all year");
        }
        // The almanac goes before events and events before eclipses, in step with the choice of
        // span above. The first two get the zone itself, the eclipses only the fixed offset.
        const bool written = o.almanac  ? WriteAlmanacDays(span, settings, o.form, stdout, progress, named)
                             : o.events ? WriteEvents(span, settings.TimeZone, o.form, stdout, progress, named)
                                        : WriteEclipses(span, fixed, o.form, stdout, progress);
        if (!written) return Fail("writing the output failed");
        return 0;
    }

    if (o.from) {
        const RangePlan plan = PlanRange(o, named);
        if (!plan.ok) return Fail(plan.error);
        if (named) NoteRangeChanges(plan, o, *named);
        std::FILE* progress = isatty(STDERR_FILENO) ? stderr : nullptr;
        if (!WriteRange(plan, settings, o.form, stdout, progress)) return Fail("writing the output failed");
        return 0;
    }

    // The clock fills in what the options leave out: at 14:30, a date alone means that date at
    // 14:30, and a time alone means today at that time.
    ObservationInstant instant = InstantFromClock(ReadLocalClock());
    if (named) instant = ZoneClockNow(*named);
    if (o.date) {
        instant.Year = o.date->Year;
        instant.Month = o.date->Month;
        instant.Day = o.date->Day;
    }
    if (o.has_time) {
        instant.Hour = o.hour;
        instant.Minute = o.minute;
        instant.Second = o.second;
    }

    InstantReport report;
    if (named) {
        // The zone's clock at that local time: the instant it names (a time
        // the clock skipped or showed twice is said so and taken as the note says).
        const std::int64_t local = LocalSeconds(instant);
        const LocalResolution r = named->Resolve(local);
        if (r.kind != LocalResolution::Unique) Note(ResolutionNote(*named, local, r));
        report = ComputeZonedReport(r.ut, settings, *named, true);
        // The report's own instant and settings replace the ones put together above, so the
        // picture below is drawn from the same values as the numbers.
        instant = report.instant;
        settings = report.settings;
    } else {
        report = ComputeInstantReport(instant, settings);
    }

    if (o.png_path) {
        // The plot screen exactly as the program draws it, for this instant.
        Graphics g;
        SetProgramPalette(g);
        SystemClock clock;
        DrawPlot(g, instant, settings, clock);
        if (!WritePng(g, *o.png_path)) return Fail("--png: cannot write " + QuotedArgument(*o.png_path));
        // Asked for a picture alone: the file is the output.
        if (o.form == OutputForm::Text) return 0;
    }

    // The report is built completely in memory first, so a single WriteAll both writes it and
    // detects a failure.
    std::string out;
    switch (o.form) {
        case OutputForm::Text: out = TextReport(report); break;
        case OutputForm::Json:
            AppendJson(out, report, 0);
            out += '\n';
            break;
        case OutputForm::Csv:
            AppendCsvHeader(out);
            AppendCsvRows(out, report);
            break;
    }
    if (!WriteAll(out)) return Fail("writing the output failed");
    return 0;
}
