#pragma once

#include <chrono>
#include <cstdint>
#include <cstdio>
#include <string>

#include "observer/time_zone.hpp"
#include "report/report_options.hpp"
#include "observer/settings.hpp"

namespace orbelia {

struct RangePlan {
    bool ok = false;
    std::string error;
    std::int64_t start = 0;     // local seconds of the first instant
    std::int64_t step = 0;      // seconds
    std::int64_t instants = 0;  // --to included when it falls on a step
    unsigned workers = 1;       // threads formatting the instants
    // In a zone of the database: steps of whole days are the zone's local
    // days (start is then local seconds, each instant read on the zone's
    // clock); shorter steps are elapsed time (start is then Universal Time).
    const NamedZone* zone = nullptr;
    bool local_days = false;
};

// The progress line on a terminal ("12000 of 90000 instants"): shown once a
// run has taken half a second, then renewed every half second, and erased at
// the end (or when it goes out of scope). Nothing is shown when `to` is null.
class ProgressLine {
public:
    ProgressLine(std::FILE* to, std::int64_t total, const char* unit) : to_(to), total_(total), unit_(unit) {}
    ProgressLine(const ProgressLine&) = delete;
    ProgressLine& operator=(const ProgressLine&) = delete;
    ~ProgressLine() { Erase(); }
    void Done(std::int64_t done);
    void Erase();

private:
    std::FILE* to_;
    std::int64_t total_;
    const char* unit_;
    std::chrono::steady_clock::time_point last_ = std::chrono::steady_clock::now();
    int shown_ = 0;  // characters of the line on the terminal
};

// The CPUs this process may run on (its affinity mask), at least 1.
unsigned UsableCpuCount();

inline constexpr unsigned kMaxRangeWorkers = 1024;

// The instants of --from, --to and --step. The workers are as many as the
// usable CPUs, or ORBELIA_REPORT_WORKERS of the environment when it is set
// (1 to kMaxRangeWorkers; the tests check that the output does not depend on
// it).
RangePlan PlanRange(const ReportOptions& options, const NamedZone* zone = nullptr);

// Streams the rows (CSV) or the array of instant objects (JSON). A progress
// line goes to `progress` when it is not null. False when writing failed.
bool WriteRange(const RangePlan& plan, const ObserverSettings& settings, OutputForm form, std::FILE* out,
                std::FILE* progress);

}  // namespace orbelia
