/*
 * Checks the options of the almanac and event modes, turns them into a span of day numbers, and
 * streams the output for that span. The order of calls matters: AlmanacOptionsError has to pass
 * first, because the two Plan functions read option values that it has shown to be there, and the
 * Write functions expect a span whose ok is true. WriteAlmanacDays shares the days out among
 * threads and writes their texts in day order. WriteEvents works on a single thread, a chunk of
 * days at a time, merging events with eclipses. Both stop with false at the first failed write.
 */
#include "report/almanac_run.hpp"

#include <algorithm>
#include <cmath>
#include <chrono>
#include <string>
#include <thread>
#include <tuple>
#include <vector>

#include "search/almanac.hpp"
#include "report/almanac_output.hpp"
#include "report/eclipse_report.hpp"
#include "search/eclipses.hpp"
#include "search/events.hpp"
#include "report/report.hpp"
#include "report/report_range.hpp"

namespace orbelia {

namespace {


// The offset east of a zone at an instant of Universal Time, seconds.
int EastAt(const NamedZone& zone, double ut) {
    // Floor and not a bare cast, which rounds toward zero: -0.5 has to fall in second -1, not in
    // second 0.
    return zone.OffsetAt(static_cast<std::int64_t>(std::floor(ut))).seconds_east;
}

// An eclipse found in Universal Time moved to a zone's clock; its offset.
int ShiftLunar(LunarEclipse& e, int east) {
    // The greatest and the penumbral contacts are plain numbers and always move; the other four
    // move only where the eclipse has them. One offset serves them all, so the intervals between
    // contacts stay true even if the clock changes during the eclipse.
    for (double* t : {&e.greatest, &e.penumbral_begin, &e.penumbral_end}) *t += east;
    for (std::optional<double>* t : {&e.partial_begin, &e.total_begin, &e.total_end, &e.partial_end})
        if (*t) **t += east;
    return east;
}
// Only the greatest is moved, since it is the one time that the event outputs write for a solar
// eclipse.
int ShiftSolar(SolarEclipse& e, int east) {
    e.greatest += east;
    return east;
}

// The text with the offset written after each of its times
// (YYYY-MM-DDTHH:MM:SS), as the other events of a named zone have it.
std::string WithOffsets(const std::string& text, int east) {
    const std::string offset = OffsetText(east);
    // False past the end of the text, so a time that closes the text still gets its offset.
    auto digit = [&](std::size_t i) { return i < text.size() && text[i] >= '0' && text[i] <= '9'; };
    std::string out;
    // The offsets go into out while the scan reads text, so an inserted offset is never scanned
    // itself. In "2026-03-20T07:02:13" the match comes at index 18, with "T" at 10, the colons at
    // 13 and 16 and a dash at 7. A bare clock time such as "15:29:41" has no "T" before it and
    // stays as it is.
    for (std::size_t i = 0; i < text.size(); ++i) {
        out += text[i];
        // A time ends at i: "T", two digits, ":", two, ":", two, after a date.
        if (i >= 18 && text[i - 8] == 'T' && text[i - 5] == ':' && text[i - 2] == ':' && digit(i) && digit(i - 1) &&
            digit(i - 3) && digit(i - 4) && digit(i - 6) && digit(i - 7) && text[i - 11] == '-' && !digit(i + 1))
            out += offset;
    }
    return out;
}

// The flush hands each piece on as soon as it is ready and makes a write error show here, not when
// the file is closed. An empty string writes nothing and counts as success.
bool WriteString(std::FILE* out, const std::string& s) {
    return std::fwrite(s.data(), 1, s.size(), out) == s.size() && std::fflush(out) == 0;
}


}  // namespace

// Returns the first conflict found. The later checks lean on the earlier ones: once --from and
// --to are known to go together, testing o.from alone is enough.
std::optional<std::string> AlmanacOptionsError(const ReportOptions& o, bool has_step) {
    if (o.almanac && o.events) return "--almanac and --events: choose one";
    if (o.eclipses && (o.almanac || o.events))
        return std::string("--eclipses and ") + (o.almanac ? "--almanac" : "--events") + ": choose one";
    // Falls through to --eclipses, so the caller must have one of the three modes switched on for
    // the messages to name the right one.
    const std::string mode = o.almanac ? "--almanac" : o.events ? "--events" : "--eclipses";
    if (has_step) return mode + " does not take --step";
    if (o.has_time) return mode + " does not take --time: it covers whole days";
    if (o.png_path) return "--png draws one instant: it does not go with " + mode;
    if (o.from.has_value() != o.to.has_value()) return "--from and --to go together";
    // The almanac alone can do without a range: it then covers --date or the clock's day.
    if (!o.almanac && !o.from) return mode + " needs --from and --to";
    if (o.date && o.from) return "--date does not go with --from/--to";
    // A time of exactly 00:00:00 passes, as it cannot be told from a date given without a time.
    for (const auto& d : {o.from, o.to}) {
        if (d && (d->Hour != 0 || d->Minute != 0 || d->Second != 0))
            return mode + " takes whole days: --from and --to as YYYY-MM-DD";
    }
    return std::nullopt;
}


// On an error the span is returned with ok still false and the message in error. A single day
// leaves range false, which later drops the CSV date column, the JSON array and the progress line.
DaySpan PlanAlmanacDays(const ReportOptions& o, int clock_year, int clock_month, int clock_day) {
    DaySpan span;
    if (o.from) {
        span.range = true;
        span.first = DayNumberFromCivil(o.from->Year, o.from->Month, o.from->Day);
        span.last = DayNumberFromCivil(o.to->Year, o.to->Month, o.to->Day);
        if (span.last < span.first) {
            span.error = "--to is before --from";
            return span;
        }
        // Both ends count, hence the + 1: the 1st to the 31st of a month is 31 days, each with
        // kBodyCount rows. The count is taken in 64 bits.
        const std::int64_t rows = (span.last - span.first + 1) * kBodyCount;
        if (rows > kMaxRangeRows) {
            // The limit is spelled out in this text, so it has to be kept in step with
            // kMaxRangeRows.
            span.error = "the range gives " + std::to_string(rows) +
                         " rows, more than the 10000000 allowed: shorten it";
            return span;
        }
    } else {
        ObservationInstant d;
        d.Year = o.date ? o.date->Year : clock_year;
        d.Month = o.date ? o.date->Month : clock_month;
        d.Day = o.date ? o.date->Day : clock_day;
        span.first = span.last = DayNumberFromCivil(d.Year, d.Month, d.Day);
    }
    span.ok = true;
    return span;
}

// Reads o.from and o.to without a test, relying on AlmanacOptionsError to have refused these modes
// without them.
DaySpan PlanEventDays(const ReportOptions& o) {
    DaySpan span;
    span.range = true;
    span.first = DayNumberFromCivil(o.from->Year, o.from->Month, o.from->Day);
    span.last = DayNumberFromCivil(o.to->Year, o.to->Month, o.to->Day);
    if (span.last < span.first) {
        span.error = "--to is before --from";
        return span;
    }
    // Compared as year, month, day and not as a count of days, so leap years do not matter: from
    // 2000-03-01, 3000-03-01 is still accepted and 3000-03-02 is not. The limit need not be a real
    // date, as with a start on February 29.
    if (std::tuple(o.to->Year, o.to->Month, o.to->Day) >
        std::tuple(o.from->Year + kMaxEventYears, o.from->Month, o.from->Day)) {
        span.error = std::string(o.events ? "--events" : "--eclipses") +
                     " covers at most 1000 years: --to is more than 1000 years after --from";
        return span;
    }
    span.ok = true;
    return span;
}

namespace {

// The text of the days first..last (day numbers), as they stand in the output.
std::string DaysText(std::int64_t first, std::int64_t last, const DaySpan& span, const ObserverSettings& settings,
                     OutputForm form, const NamedZone* zone) {
    std::string text;
    for (std::int64_t n = first; n <= last; ++n) {
        AlmanacPlace place;
        CivilFromDayNumber(n, place.year, place.month, place.day);
        place.time_zone = settings.TimeZone;
        if (zone) {
            // The zone's day from its 0h to the next, on the line of the
            // offset at its start.
            const std::int64_t midnight = n * 86400;
            const std::int64_t start = zone->Resolve(midnight).ut;
            place.time_zone = static_cast<double>(start - midnight) / 3600;
            // The next midnight is resolved on its own and not taken as 86400 seconds on: a day
            // that loses an hour comes out as 82800 and one that gains an hour as 90000.
            place.day_seconds = static_cast<double>(zone->Resolve(midnight + 86400).ut - start);
            // Noon by the clock, which is 39600 seconds after the start when the clock went
            // forward an hour that morning.
            place.noon_seconds = static_cast<double>(zone->Resolve(midnight + 43200).ut - start);
        }
        place.latitude = settings.Latitude;
        place.longitude = settings.Longitude;
        const AlmanacDay day = ComputeAlmanacDay(place);
        switch (form) {
        case OutputForm::Text:
            // The separator depends on the first day of the whole span, not of this piece, so that
            // pieces made by different threads join without a gap or a doubled comma.
            if (n > span.first) text += '\n';
            text += AlmanacText(day, zone);
            break;
        case OutputForm::Json:
            if (n > span.first) text += ",\n";
            AppendAlmanacJson(text, day, zone);
            break;
        case OutputForm::Csv: AppendAlmanacCsvRows(text, day, span.range, zone); break;
        }
    }
    return text;
}

}  // namespace

bool WriteAlmanacDays(const DaySpan& span, const ObserverSettings& settings, OutputForm form, std::FILE* out,
                      std::FILE* progress, const NamedZone* zone) {
    const std::int64_t total = span.last - span.first + 1;
    // A null stream is passed for a single day, so only a range reports progress.
    ProgressLine shown(span.range ? progress : nullptr, total, "days");
    std::string head;
    if (form == OutputForm::Csv) AppendAlmanacCsvHeader(head, span.range);
    if (form == OutputForm::Json && span.range) head += "[\n";
    if (!WriteString(out, head)) return false;
    // Rounds of a few weeks of days a worker, computed side by side and
    // written in order as each round ends: the output streams, the memory
    // stays that of one round.
    constexpr std::int64_t kDaysPerChunk = 16;
    const unsigned cores = UsableCpuCount();
    // One worker for each started piece of 16 days, up to the number of cores: 40 days give (40 +
    // 15) / 16 = 3 workers, with 16, 16 and 8 days.
    const auto workers = static_cast<unsigned>(std::clamp<std::int64_t>((total + kDaysPerChunk - 1) / kDaysPerChunk, 1, cores));
    // Sized once and never resized while threads run, so each thread can assign to its own element
    // without a lock.
    std::vector<std::string> chunk(workers);
    for (std::int64_t first = span.first; first <= span.last;) {
        std::vector<std::thread> pool;
        std::int64_t next = first;
        for (unsigned w = 0; w < workers && next <= span.last; ++w, next += kDaysPerChunk) {
            const std::int64_t last = std::min(span.last, next + kDaysPerChunk - 1);
            // w, next and last are captured by value because the loop changes or ends them while
            // the thread is still running; the rest outlives the join below.
            if (workers == 1) chunk[w] = DaysText(next, last, span, settings, form, zone);
            else pool.emplace_back([&, w, next, last] { chunk[w] = DaysText(next, last, span, settings, form, zone); });
        }
        // Every thread is joined before anything is written, so a failed write can return without
        // leaving one running.
        for (auto& t : pool) t.join();
        // next moves on by whole pieces even when the last one is short, so the division is exact.
        // Slots beyond used may still hold text from the round before and must not be written
        // again.
        const unsigned used = static_cast<unsigned>((next - first) / kDaysPerChunk);
        for (unsigned w = 0; w < used; ++w) {
            if (!WriteString(out, chunk[w])) return false;
        }
        first = next;
        // first can now lie past the end of the span (48 days done out of 40), so the count is
        // capped at the total.
        shown.Done(std::min(total, first - span.first));
    }
    if (form == OutputForm::Json) return WriteString(out, span.range ? "\n]\n" : "\n");
    return true;
}

bool WriteEvents(const DaySpan& span, double time_zone, OutputForm form, std::FILE* out, std::FILE* progress,
                 const NamedZone* zone) {
    // A year of events at a time.
    constexpr std::int64_t kChunkDays = 365;
    const std::int64_t total = span.last - span.first + 1;
    ProgressLine shown(progress, total, "days");
    // The header or opening bracket is not written by itself but goes out with the first chunk.
    std::string text = form == OutputForm::Csv ? kEventCsvHeader : form == OutputForm::Json ? "[" : "";
    bool first = true;
    std::vector<AstronomicalEvent> events;
    std::vector<LunarEclipse> lunar;
    std::vector<SolarEclipse> solar;
    std::vector<int> lunar_east, solar_east;  // in a zone of the database: each eclipse's offset
    // The events and the eclipses of a chunk, in time order (an eclipse
    // after the phase it shares an instant with).
    struct Item {
        double time;
        int list;  // 0 events, 1 lunar, 2 solar
        std::size_t index;
    };
    std::vector<Item> items;
    for (std::int64_t d = span.first; d <= span.last; d += kChunkDays) {
        // The chunk runs from d up to but not including end; the + 1 brings in the last day, and
        // the next chunk starts exactly at end.
        const std::int64_t end = std::min(d + kChunkDays, span.last + 1);
        events.clear();
        lunar.clear();
        solar.clear();
        items.clear();
        if (zone) {
            // Found in Universal Time between the zone's local midnights,
            // then each written in the offset in force at it (an eclipse,
            // all its contacts, in the offset at its greatest).
            const double start = static_cast<double>(zone->Resolve(d * 86400).ut);
            const double stop = static_cast<double>(zone->Resolve(end * 86400).ut);
            FindEvents(start, stop, 0, events);
            FindEclipses(start, stop, 0, lunar, solar);
            for (AstronomicalEvent& e : events) {
                // The offset is looked up before local_seconds is moved, while that still holds
                // Universal Time. It stays with the event in seconds_east; the eclipses keep
                // theirs in the side lists.
                const int east = EastAt(*zone, e.local_seconds);
                e.local_seconds += east;
                e.seconds_east = east;
            }
            lunar_east.clear();
            // The lists of offsets run parallel to lunar and solar. Sorting touches only items, so
            // an index stays good for both lists.
            for (LunarEclipse& e : lunar) lunar_east.push_back(ShiftLunar(e, EastAt(*zone, e.greatest)));
            solar_east.clear();
            for (SolarEclipse& e : solar) solar_east.push_back(ShiftSolar(e, EastAt(*zone, e.greatest)));
        } else {
            FindEvents(static_cast<double>(d * 86400), static_cast<double>(end * 86400), time_zone, events);
            FindEclipses(static_cast<double>(d * 86400), static_cast<double>(end * 86400), time_zone, lunar, solar);
        }
        for (std::size_t i = 0; i < events.size(); ++i) items.push_back({events[i].local_seconds, 0, i});
        for (std::size_t i = 0; i < lunar.size(); ++i) items.push_back({lunar[i].greatest, 1, i});
        for (std::size_t i = 0; i < solar.size(); ++i) items.push_back({solar[i].greatest, 2, i});
        // Stability gives the order at equal times: events were added first, then lunar and then
        // solar eclipses.
        std::stable_sort(items.begin(), items.end(), [](const Item& a, const Item& b) { return a.time < b.time; });
        for (const Item& item : items) {
            if (form == OutputForm::Json) text += first ? "\n" : ",\n";
            if (item.list == 0) {
                const AstronomicalEvent& e = events[item.index];
                switch (form) {
                case OutputForm::Text: text += EventText(e) + '\n'; break;
                case OutputForm::Json: AppendEventJson(text, e); break;
                case OutputForm::Csv: AppendEventCsv(text, e); break;
                }
            } else if (item.list == 1) {
                const LunarEclipse& e = lunar[item.index];
                std::string one;
                switch (form) {
                case OutputForm::Text: one = LunarEclipseEventText(e) + '\n'; break;
                case OutputForm::Json: AppendLunarEclipseEventJson(one, e); break;
                case OutputForm::Csv: AppendLunarEclipseEventCsv(one, e); break;
                }
                // The contacts have full dates in JSON and CSV, so each gets the offset there. The
                // text line gives them as clock times only, and just its leading time gets it.
                text += zone ? WithOffsets(one, lunar_east[item.index]) : one;
            } else {
                const SolarEclipse& e = solar[item.index];
                std::string one;
                switch (form) {
                case OutputForm::Text: one = SolarEclipseEventText(e) + '\n'; break;
                case OutputForm::Json: AppendSolarEclipseEventJson(one, e); break;
                case OutputForm::Csv: AppendSolarEclipseEventCsv(one, e); break;
                }
                text += zone ? WithOffsets(one, solar_east[item.index]) : one;
            }
            first = false;
        }
        // Only the last chunk closes the array. When nothing was found in the whole span the
        // result is "[]".
        if (end > span.last && form == OutputForm::Json) text += first ? "]\n" : "\n]\n";
        if (!WriteString(out, text)) return false;
        text.clear();
        shown.Done(end - span.first);
    }
    return true;
}

}  // namespace orbelia
