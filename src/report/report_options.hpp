// The command line of orbelia-report: one instant (the clock, or --date and
// --time) or a range of instants (--from, --to, --step), the observer's place,
// and the output form.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "timeangle/calendar.hpp"

namespace orbelia {

enum class OutputForm { Text, Json, Csv };

struct ReportOptions {
    std::optional<ObservationInstant> date;  // --date, a local date (its time of day 0)
    bool has_time = false;               // --time given
    int hour = 0, minute = 0, second = 0;
    std::optional<double> time_zone;     // --tz as hours (quarter hours, the program's sign)
    std::optional<std::string> zone_name; // --tz as a name of the time zone database
    std::optional<std::string> place;    // --place NAME
    std::optional<std::string> places;   // --places TEXT: list the gazetteer's matches
    std::optional<double> latitude;      // --lat
    std::optional<double> longitude;     // --lon
    std::optional<int> atlas_epoch;      // --epoch
    OutputForm form = OutputForm::Text;
    std::optional<std::string> png_path; // --png
    // Range mode.
    std::optional<ObservationInstant> from;
    std::optional<ObservationInstant> to;
    std::int64_t step_seconds = 0;       // --step N{m,h,d}
    bool help = false;                   // --help or -h
    bool version = false;                // --version
    // The almanac of days (--almanac) and the events of a range (--events).
    bool almanac = false;
    bool events = false;
    // The eclipses seen from the place, with their local circumstances (--eclipses).
    bool eclipses = false;
};

struct ParseOutcome {
    bool ok = false;
    ReportOptions options;
    std::string error;   // one line, naming the argument, when !ok
};

ParseOutcome ParseReportArgs(const std::vector<std::string>& args);

const char* ReportUsage();

// An argument as a one-line message quotes it: control characters and bytes
// outside ASCII shown as '?', long texts cut.
std::string QuotedArgument(const std::string& text);

// Pieces of the grammar, for the tests and the fuzzer.
std::optional<ObservationInstant> ParseDate(const std::string& text);        // [-]Y{1,4}-MM-DD
bool ParseTimeOfDay(const std::string& text, int& h, int& m, int& s);   // HH:MM[:SS], 0..24 h
std::optional<ObservationInstant> ParseDateTime(const std::string& text);    // date[THH:MM[:SS]]
std::optional<double> ParseFiniteNumber(const std::string& text);
// Decimal degrees (41.25) or degrees and minutes with optional seconds
// (41:15, 41:15:30, -0:30), a leading sign for the whole.
std::optional<double> ParseDegrees(const std::string& text);
std::optional<std::int64_t> ParseStep(const std::string& text);         // seconds

}  // namespace orbelia
