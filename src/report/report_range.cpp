// Range mode: every instant from --from to --to (both included) --step apart,
// in local time with a fixed time zone. The instants are computed in batches
// on all cores, each batch formatted into its own buffer and written in order,
// so the output streams and memory stays bounded whatever the range.
#include "report/report_range.hpp"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <string>
#include <thread>
#include <vector>

#include "report/report.hpp"

namespace orbelia {

namespace {

constexpr std::int64_t kInstantsPerChunk = 64;

ObservationInstant InstantAt(std::int64_t local_seconds) {
    const LocalDateTime t = LocalFromSeconds(local_seconds);
    ObservationInstant in;
    in.Year = t.year;
    in.Month = t.month;
    in.Day = t.day;
    in.Hour = t.hour;
    in.Minute = t.minute;
    in.Second = t.second;
    return in;
}

void FormatChunk(std::string& out, std::int64_t first, std::int64_t count, std::int64_t start,
                 std::int64_t step, const ObserverSettings& settings, OutputForm form) {
    out.clear();
    for (std::int64_t i = first; i < first + count; ++i) {
        const InstantReport r = ComputeInstantReport(InstantAt(start + i * step), settings);
        if (form == OutputForm::Csv) {
            AppendCsvRows(out, r);
        } else {
            out += i == 0 ? "  " : ",\n  ";
            AppendJson(out, r, 2);
        }
    }
}

}  // namespace

RangePlan PlanRange(const ReportOptions& o) {
    RangePlan plan;
    plan.start = LocalSeconds(*o.from);
    const std::int64_t end = LocalSeconds(*o.to);
    plan.step = o.step_seconds;
    if (end < plan.start) {
        plan.error = "--to is before --from";
        return plan;
    }
    plan.instants = (end - plan.start) / plan.step + 1;
    if (plan.instants > kMaxRangeRows / kBodyCount) {
        plan.error = "the range gives " + std::to_string(plan.instants * kBodyCount) +
                     " rows, more than the 10000000 allowed: shorten it or take a longer --step";
        return plan;
    }
    plan.ok = true;
    return plan;
}

bool WriteRange(const RangePlan& plan, const ObserverSettings& settings, OutputForm form, std::FILE* out,
                std::FILE* progress) {
    const unsigned threads = std::max(1u, std::min(32u, std::thread::hardware_concurrency()));
    const std::int64_t chunks = (plan.instants + kInstantsPerChunk - 1) / kInstantsPerChunk;
    std::vector<std::string> buffers(threads);

    std::string head;
    if (form == OutputForm::Csv) AppendCsvHeader(head);
    else head = "[\n";
    if (std::fwrite(head.data(), 1, head.size(), out) != head.size()) return false;

    const auto started = std::chrono::steady_clock::now();
    auto last_report = started;
    for (std::int64_t batch = 0; batch < chunks; batch += threads) {
        const std::int64_t in_batch = std::min<std::int64_t>(threads, chunks - batch);
        auto run = [&](std::int64_t k) {
            const std::int64_t first = (batch + k) * kInstantsPerChunk;
            const std::int64_t count = std::min(kInstantsPerChunk, plan.instants - first);
            FormatChunk(buffers[k], first, count, plan.start, plan.step, settings, form);
        };
        if (in_batch == 1) {
            run(0);
        } else {
            std::vector<std::thread> pool;
            pool.reserve(in_batch - 1);
            for (std::int64_t k = 1; k < in_batch; ++k) pool.emplace_back(run, k);
            run(0);
            for (auto& t : pool) t.join();
        }
        for (std::int64_t k = 0; k < in_batch; ++k) {
            const std::string& b = buffers[k];
            if (std::fwrite(b.data(), 1, b.size(), out) != b.size()) return false;
        }
        if (progress) {
            const auto now = std::chrono::steady_clock::now();
            if (now - last_report > std::chrono::milliseconds(500)) {
                last_report = now;
                const std::int64_t done = std::min(plan.instants, (batch + in_batch) * kInstantsPerChunk);
                std::fprintf(progress, "\r%lld of %lld instants", static_cast<long long>(done),
                             static_cast<long long>(plan.instants));
                std::fflush(progress);
            }
        }
    }
    if (progress && std::chrono::steady_clock::now() - started > std::chrono::milliseconds(500)) {
        std::fprintf(progress, "\r%lld of %lld instants\n", static_cast<long long>(plan.instants),
                     static_cast<long long>(plan.instants));
    }
    if (form == OutputForm::Json) {
        const char* tail = plan.instants > 0 ? "\n]\n" : "]\n";
        if (std::fputs(tail, out) < 0) return false;
    }
    return std::fflush(out) == 0;
}

}  // namespace orbelia
