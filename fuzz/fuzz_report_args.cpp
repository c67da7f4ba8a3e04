// orbelia-report's command line from arbitrary bytes (arguments split at NUL):
// parsing never fails badly, accepted values are in range, and a range that
// is planned stays within its limits.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "observer/time_zone.hpp"
#include "report/almanac_run.hpp"
#include "report/report.hpp"
#include "report/report_options.hpp"
#include "report/report_range.hpp"

using namespace orbelia;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::vector<std::string> args(1);
    for (std::size_t i = 0; i < size; ++i) {
        if (data[i] == 0) {
            args.emplace_back();
        } else {
            args.back() += static_cast<char>(data[i]);
        }
    }
    const ParseOutcome r = ParseReportArgs(args);
    if (!r.ok) {
        if (r.error.empty() || r.error.find('\n') != std::string::npos) __builtin_trap();
        return 0;
    }
    const ReportOptions& o = r.options;
    if (o.latitude && !(std::fabs(*o.latitude) <= 90)) __builtin_trap();
    if (o.longitude && !(std::fabs(*o.longitude) <= 180)) __builtin_trap();
    // A zone in quarter hours from -14 to 12, or a name of sensible length.
    if (o.time_zone && !IsQuarterHourZone(*o.time_zone)) __builtin_trap();
    if (o.zone_name && (o.zone_name->empty() || o.zone_name->size() > 64)) __builtin_trap();
    if (o.date && (o.date->Year < -5000 || o.date->Year > 5000)) __builtin_trap();
    // Every accepted date is a day of the calendar: it reads back from its day number.
    for (const auto& d : {o.date, o.from, o.to}) {
        if (!d) continue;
        int y = 0, m = 0, day = 0;
        CivilFromDayNumber(DayNumberFromCivil(d->Year, d->Month, d->Day), y, m, day);
        if (y != d->Year || m != d->Month || day != d->Day) __builtin_trap();
    }
    if (o.almanac || o.events || o.eclipses) {
        // Whole days, in order, within the limits.
        const DaySpan span = o.almanac ? PlanAlmanacDays(o, 2026, 1, 1) : PlanEventDays(o);
        if (span.ok && (span.last < span.first || (!o.almanac && span.last - span.first > 366 * kMaxEventYears) ||
                        (span.last - span.first + 1) * kBodyCount > kMaxRangeRows))
            __builtin_trap();
        return 0;
    }
    if (o.from) {
        const RangePlan plan = PlanRange(o);
        if (plan.ok && (plan.instants < 1 || plan.instants * kBodyCount > kMaxRangeRows)) __builtin_trap();
    }
    return 0;
}
