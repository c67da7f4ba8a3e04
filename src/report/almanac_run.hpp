// --almanac and --events of orbelia-report: their options checked, the days
// they cover, and the output streamed a day (or a year of events) at a time.
#pragma once

#include <cstdint>
#include <cstdio>
#include <optional>
#include <string>

#include "observer/time_zone.hpp"
#include "report/report_options.hpp"
#include "observer/settings.hpp"

namespace orbelia {

// The one-line message for options that do not go with --almanac or
// --events (or with each other); nullopt when they do.
std::optional<std::string> AlmanacOptionsError(const ReportOptions& o, bool has_step);

struct DaySpan {
    bool ok = false;
    std::string error;
    std::int64_t first = 0, last = 0;  // day numbers, both included
    bool range = false;                // --from/--to (not one --date)
};
// The clock's date stands for a missing --date.
DaySpan PlanAlmanacDays(const ReportOptions& o, int clock_year, int clock_month, int clock_day);
// --events and --eclipses.
DaySpan PlanEventDays(const ReportOptions& o);

inline constexpr int kMaxEventYears = 1000;

// False when writing failed. A progress line goes to `progress` when not null.
// With a zone of the database the days are its local days (23 or 25 hours
// long where the clock changes) and every time carries its offset;
// settings.TimeZone is then not used.
bool WriteAlmanacDays(const DaySpan& span, const ObserverSettings& settings, OutputForm form, std::FILE* out,
                      std::FILE* progress, const NamedZone* zone = nullptr);
bool WriteEvents(const DaySpan& span, double time_zone, OutputForm form, std::FILE* out, std::FILE* progress,
                 const NamedZone* zone = nullptr);

}  // namespace orbelia
