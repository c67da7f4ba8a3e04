#pragma once

#include <cstdint>
#include <cstdio>
#include <string>

#include "observer/time_zone.hpp"
#include "report/ordered_output.hpp"
#include "report/report_options.hpp"
#include "observer/settings.hpp"

namespace orbelia {

struct RangePlan {
    bool ok = false;
    std::string error;
    std::int64_t start = 0;     // local seconds of the first instant
    std::int64_t step = 0;      // seconds
    std::int64_t instants = 0;  // up to the last step that does not pass --to
    unsigned workers = 1;       // threads formatting the instants
    // In a zone of the database: steps of whole days are the zone's local
    // days (start is then local seconds, each instant read on the zone's
    // clock); shorter steps are elapsed time (start is then Universal Time).
    const NamedZone* zone = nullptr;
    bool local_days = false;
};

// The CPUs this process may run on (its affinity mask), at least 1.
unsigned UsableCpuCount();

inline constexpr unsigned kMaxRangeWorkers = 1024;

// The worker threads of a long job: as many as the usable CPUs, or
// ORBELIA_REPORT_WORKERS of the environment when it is set (1 to
// kMaxRangeWorkers; the tests check that the output does not depend on it).
// A bad value sets `error`.
unsigned ReportWorkers(std::string& error);

// The instants of --from, --to and --step, on ReportWorkers threads.
RangePlan PlanRange(const ReportOptions& options, const NamedZone* zone = nullptr);

// Streams the rows (CSV) or the array of instant objects (JSON) to fd, in
// constant memory whatever the range's length. A progress line goes to
// `progress` when it is not null.
JobEnd WriteRange(const RangePlan& plan, const ObserverSettings& settings, OutputForm form, int fd,
                  std::FILE* progress);

}  // namespace orbelia
