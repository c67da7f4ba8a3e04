// Range mode: every instant from --from --step apart up to the last that
// does not pass --to, in local time with a fixed time zone. The instants are
// cut into chunks of a few dozen, the work items of the ordered writer.
#include "report/report_range.hpp"

#include <sched.h>

#include <algorithm>
#include <charconv>
#include <cstdlib>
#include <cstring>
#include <optional>
#include <string>
#include <string_view>
#include <thread>

#include "platform/output.hpp"
#include "report/report.hpp"

namespace orbelia {

namespace {

// A chunk of CSV is about 58 kB, of JSON about 66 kB: small enough that the
// ring holds a few dozen chunks a worker, large enough that the hand-overs
// cost nothing beside the formatting.
constexpr std::int64_t kCsvInstantsPerChunk = 32;
constexpr std::int64_t kJsonInstantsPerChunk = 8;
// A slot's room for one instant's JSON (about 8.3 kB); an instant that does
// not fit moves its slot to the heap.
constexpr std::size_t kJsonInstantBytes = 10 * 1024;
// What a slot may hold beyond its chunk: one instant's largest JSON fits.
constexpr std::size_t kJsonSlotSpare = 48 * 1024;

std::int64_t InstantsPerChunk(OutputForm form) {
    return form == OutputForm::Json ? kJsonInstantsPerChunk : kCsvInstantsPerChunk;
}

std::size_t SlotBytes(OutputForm form) {
    if (form == OutputForm::Json) return kJsonInstantsPerChunk * kJsonInstantBytes + kJsonSlotSpare;
    return kCsvInstantsPerChunk * kMaxCsvInstantChars;
}

void FormatChunk(TextBuffer& out, std::int64_t first, std::int64_t count, const RangePlan& plan,
                 const ObserverSettings& settings, OutputForm form) {
    out.Clear();
    for (std::int64_t i = first; i < first + count; ++i) {
        if (plan.zone) {
            const std::int64_t t = plan.start + i * plan.step;
            const std::int64_t ut = plan.local_days ? plan.zone->Resolve(t).ut : t;
            const bool json = form == OutputForm::Json;
            const InstantReport r = ComputeZonedReport(ut, settings, *plan.zone, json);
            if (!json) {
                AppendCsvRows(out, r);
                continue;
            }
            const std::string_view lead = i == 0 ? "  " : ",\n  ";
            char* p = out.Room(lead.size());
            std::memcpy(p, lead.data(), lead.size());
            out.SetEnd(p + lead.size());
            AppendJson(out, r, 2);
            continue;
        }
        const ObservationInstant at = InstantFromLocalSeconds(plan.start + i * plan.step);
        if (form == OutputForm::Csv) {
            // CSV prints no panel texts.
            AppendCsvRows(out, ComputeInstantNumbers(at, settings));
        } else {
            const std::string_view lead = i == 0 ? "  " : ",\n  ";
            char* p = out.Room(lead.size());
            std::memcpy(p, lead.data(), lead.size());
            out.SetEnd(p + lead.size());
            AppendJson(out, ComputeInstantReport(at, settings), 2);
        }
    }
}

std::optional<unsigned> WorkersFromEnvironment(std::string& error) {
    const char* text = std::getenv("ORBELIA_REPORT_WORKERS");
    if (!text || !*text) return std::nullopt;
    unsigned n = 0;
    const char* end = text + std::strlen(text);
    const auto [ptr, ec] = std::from_chars(text, end, n);
    if (ec != std::errc() || ptr != end || n < 1 || n > kMaxRangeWorkers) {
        error = "ORBELIA_REPORT_WORKERS must be a whole number from 1 to " + std::to_string(kMaxRangeWorkers);
        return std::nullopt;
    }
    return n;
}

}  // namespace

unsigned UsableCpuCount() {
#if defined(__linux__) && defined(CPU_COUNT)
    cpu_set_t set;
    CPU_ZERO(&set);
    if (sched_getaffinity(0, sizeof set, &set) == 0) {
        const int n = CPU_COUNT(&set);
        if (n > 0) return static_cast<unsigned>(n);
    }
#endif
    return std::max(1u, std::thread::hardware_concurrency());
}

unsigned ReportWorkers(std::string& error) {
    const std::optional<unsigned> workers = WorkersFromEnvironment(error);
    return workers.value_or(std::min(UsableCpuCount(), kMaxRangeWorkers));
}

RangePlan PlanRange(const ReportOptions& o, const NamedZone* zone) {
    RangePlan plan;
    plan.start = LocalSeconds(*o.from);
    std::int64_t end = LocalSeconds(*o.to);
    plan.step = o.step_seconds;
    plan.zone = zone;
    if (zone) {
        // Whole days on the zone's clock (noon every day, through the
        // changes); minutes and hours as time goes by.
        plan.local_days = plan.step % 86400 == 0;
        if (!plan.local_days) {
            plan.start = zone->Resolve(plan.start).ut;
            end = zone->Resolve(end).ut;
        }
    }
    if (end < plan.start) {
        plan.error = "--to is before --from";
        return plan;
    }
    // The last instant is the last step that does not pass --to.
    plan.instants = (end - plan.start) / plan.step + 1;
    plan.workers = ReportWorkers(plan.error);
    if (!plan.error.empty()) return plan;
    plan.ok = true;
    return plan;
}

JobEnd WriteRange(const RangePlan& plan, const ObserverSettings& settings, OutputForm form, int fd,
                  std::FILE* progress) {
    const std::int64_t per_chunk = InstantsPerChunk(form);
    std::string head;
    if (form == OutputForm::Csv) AppendCsvHeader(head);
    else head = "[\n";
    if (!WriteFully(fd, head.data(), head.size())) return JobEnd::WriteFailed;

    ProgressLine shown(progress, plan.instants, "instants");
    OrderedJob job;
    job.items = (plan.instants + per_chunk - 1) / per_chunk;
    job.workers = plan.workers;
    job.item_bytes = SlotBytes(form);
    job.compute = [&](std::int64_t c, TextBuffer& out) {
        const std::int64_t first = c * per_chunk;
        FormatChunk(out, first, std::min(per_chunk, plan.instants - first), plan, settings, form);
    };
    job.written = [&](std::int64_t chunks) { shown.Done(std::min(plan.instants, chunks * per_chunk)); };
    const JobEnd end = RunOrderedJob(job, fd);
    shown.Erase();
    if (end != JobEnd::Written) return EndedEarly(end, form, fd);
    if (form == OutputForm::Json) {
        const std::string_view tail = plan.instants > 0 ? "\n]\n" : "]\n";
        if (!WriteFully(fd, tail.data(), tail.size())) return JobEnd::WriteFailed;
    }
    return JobEnd::Written;
}

}  // namespace orbelia
