// Range mode: every instant from --from to --to (both included) --step apart,
// in local time with a fixed time zone.
//
// The instants are cut into chunks of a few dozen. Worker threads take the
// next chunk as they come free and format it straight into a slot of a ring
// of buffers, chunk c into slot c % slots; the main thread writes the slots
// out in chunk order, as many finished ones as follow each other in one
// writev(). A worker waits only when its chunk's slot still holds the chunk
// a whole ring earlier, so a worker held up by the machine stalls the others
// only once the ring has filled behind it. The ring's memory is fixed, is
// never zeroed by us and is only touched as far as the chunks fill it.
#include "report/report_range.hpp"

#include <sched.h>
#include <sys/mman.h>
#include <sys/uio.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <charconv>
#include <chrono>
#include <climits>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <optional>
#include <string>
#include <thread>
#include <vector>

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
// All the slots together, at most: with every chunk of the longest text and
// the rest of the process, under 64 MB resident. Chunks of the usual length
// back about half of it.
constexpr std::size_t kRingBytes = std::size_t{56} << 20;
// Chunks written by one writev() at most.
constexpr int kChunksPerWrite = 32;

static_assert(kMaxRangeRows / kBodyCount < INT_MAX, "chunk numbers fit an int");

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

// The ring's memory: address space reserved in one block; the system backs
// a page only when a chunk first writes into it. Small pages, so that the
// part of a slot no chunk reaches is never backed (nor zeroed).
class RingMemory {
public:
    explicit RingMemory(std::size_t bytes) : size_(bytes) {
        int flags = MAP_PRIVATE | MAP_ANONYMOUS;
#ifdef MAP_NORESERVE
        flags |= MAP_NORESERVE;
#endif
        void* m = mmap(nullptr, size_, PROT_READ | PROT_WRITE, flags, -1, 0);
        if (m == MAP_FAILED) {
            fallback_.reset(new char[size_]);  // not zeroed
            base_ = fallback_.get();
        } else {
            base_ = static_cast<char*>(m);
            mapped_ = true;
#ifdef MADV_NOHUGEPAGE
            madvise(m, size_, MADV_NOHUGEPAGE);
#endif
        }
    }
    ~RingMemory() {
        if (mapped_) munmap(base_, size_);
    }
    RingMemory(const RingMemory&) = delete;
    RingMemory& operator=(const RingMemory&) = delete;
    char* At(std::size_t offset) const { return base_ + offset; }

private:
    std::size_t size_;
    char* base_ = nullptr;
    bool mapped_ = false;
    std::unique_ptr<char[]> fallback_;
};

// Slot s holds chunks s, s + slots, s + 2 slots, ... in turn.
struct Slot {
    TextBuffer text;
    std::atomic<int> free_for{0};  // the chunk that may be formatted into it now
    std::atomic<int> ready{-1};    // the chunk formatted in it, until written
};

constexpr int kStopped = -2;

struct Ring {
    std::vector<Slot> slots;
    std::atomic<int> next_chunk{0};
    int chunks = 0;

    Slot& For(int chunk) { return slots[static_cast<std::size_t>(chunk) % slots.size()]; }
};

void FormatChunks(Ring& ring, const RangePlan& plan, const ObserverSettings& settings, OutputForm form) {
    const std::int64_t per_chunk = InstantsPerChunk(form);
    for (;;) {
        const int c = ring.next_chunk.fetch_add(1, std::memory_order_relaxed);
        if (c >= ring.chunks) return;
        Slot& slot = ring.For(c);
        for (int v; (v = slot.free_for.load(std::memory_order_acquire)) != c;) {
            if (v == kStopped) return;
            slot.free_for.wait(v, std::memory_order_acquire);
        }
        const std::int64_t first = std::int64_t{c} * per_chunk;
        FormatChunk(slot.text, first, std::min(per_chunk, plan.instants - first), plan, settings, form);
        slot.ready.store(c, std::memory_order_release);
        slot.ready.notify_one();
    }
}

// Writes all of the pieces, through the file's descriptor when it has one.
bool WritePieces(std::FILE* out, iovec* pieces, int count) {
    const int fd = fileno(out);
    if (fd < 0) {
        for (int k = 0; k < count; ++k) {
            if (std::fwrite(pieces[k].iov_base, 1, pieces[k].iov_len, out) != pieces[k].iov_len) return false;
        }
        return true;
    }
    while (count > 0) {
        const ssize_t n = ::writev(fd, pieces, count);
        if (n < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        auto left = static_cast<std::size_t>(n);
        while (count > 0 && left >= pieces->iov_len) {
            left -= pieces->iov_len;
            ++pieces;
            --count;
        }
        if (count > 0) {
            pieces->iov_base = static_cast<char*>(pieces->iov_base) + left;
            pieces->iov_len -= left;
        }
    }
    return true;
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
    plan.instants = (end - plan.start) / plan.step + 1;
    if (plan.instants > kMaxRangeRows / kBodyCount) {
        plan.error = "the range gives " + std::to_string(plan.instants * kBodyCount) +
                     " rows, more than the 10000000 allowed: shorten it or take a longer --step";
        return plan;
    }
    const std::optional<unsigned> workers = WorkersFromEnvironment(plan.error);
    if (!plan.error.empty()) return plan;
    plan.workers = workers.value_or(std::min(UsableCpuCount(), kMaxRangeWorkers));
    plan.ok = true;
    return plan;
}

bool WriteRange(const RangePlan& plan, const ObserverSettings& settings, OutputForm form, std::FILE* out,
                std::FILE* progress) {
    const std::int64_t per_chunk = InstantsPerChunk(form);
    const int chunks = static_cast<int>((plan.instants + per_chunk - 1) / per_chunk);
    const unsigned workers = std::clamp<unsigned>(std::min<std::int64_t>(plan.workers, chunks), 1, kMaxRangeWorkers);

    std::string head;
    if (form == OutputForm::Csv) AppendCsvHeader(head);
    else head = "[\n";
    if (std::fwrite(head.data(), 1, head.size(), out) != head.size() || std::fflush(out) != 0) return false;

    const std::size_t slot_bytes = SlotBytes(form);
    // As many slots as the memory allows, but for a short range a quarter of
    // its chunks (each slot then used four times: fresh pages cost the system
    // more to back than the rows cost to format); at least two a worker, and
    // never more than the chunks.
    const auto chunk_count = static_cast<std::size_t>(chunks);
    const std::size_t slots = std::max(std::min(kRingBytes / slot_bytes, chunk_count / 4),
                                       std::min<std::size_t>(2 * workers, chunk_count));
    Ring ring;
    ring.chunks = chunks;
    ring.slots = std::vector<Slot>(std::max<std::size_t>(slots, 1));
    const RingMemory memory(ring.slots.size() * slot_bytes);
    for (std::size_t s = 0; s < ring.slots.size(); ++s) {
        ring.slots[s].text = TextBuffer(memory.At(s * slot_bytes), slot_bytes);
        ring.slots[s].free_for.store(static_cast<int>(s), std::memory_order_relaxed);
    }
    const int ring_size = static_cast<int>(ring.slots.size());

    std::vector<std::thread> pool;
    pool.reserve(workers);
    for (unsigned k = 0; k < workers; ++k) {
        pool.emplace_back(FormatChunks, std::ref(ring), std::cref(plan), std::cref(settings), form);
    }

    bool ok = true;
    ProgressLine shown(progress, plan.instants, "instants");
    iovec pieces[kChunksPerWrite];
    for (int c = 0; c < chunks;) {
        Slot& first = ring.For(c);
        for (int v; (v = first.ready.load(std::memory_order_acquire)) != c;) first.ready.wait(v);
        // Every finished chunk that follows goes in the same write.
        int n = 0;
        do {
            const TextBuffer& text = ring.For(c + n).text;
            pieces[n].iov_base = const_cast<char*>(text.data());
            pieces[n].iov_len = text.size();
            ++n;
        } while (n < kChunksPerWrite && c + n < chunks &&
                 ring.For(c + n).ready.load(std::memory_order_acquire) == c + n);
        ok = WritePieces(out, pieces, n);
        if (!ok) break;
        for (int k = 0; k < n; ++k) {
            Slot& slot = ring.For(c + k);
            slot.free_for.store(c + k + ring_size, std::memory_order_release);
            slot.free_for.notify_one();
        }
        c += n;
        shown.Done(std::min(plan.instants, std::int64_t{c} * per_chunk));
    }
    if (!ok) {
        for (Slot& slot : ring.slots) {
            slot.free_for.store(kStopped, std::memory_order_release);
            slot.free_for.notify_all();
        }
    }
    for (auto& t : pool) t.join();
    shown.Erase();
    if (!ok) return false;
    if (form == OutputForm::Json) {
        const char* tail = plan.instants > 0 ? "\n]\n" : "]\n";
        if (std::fputs(tail, out) < 0) return false;
    }
    return std::fflush(out) == 0;
}

void ProgressLine::Done(std::int64_t done) {
    if (!to_) return;
    const auto now = std::chrono::steady_clock::now();
    if (now - last_ < std::chrono::milliseconds(500)) return;
    last_ = now;
    char line[80];
    const int n = std::snprintf(line, sizeof line, "\r%lld of %lld %s", static_cast<long long>(done),
                                static_cast<long long>(total_), unit_);
    shown_ = std::max(shown_, n - 1);
    std::fputs(line, to_);
    std::fflush(to_);
}

void ProgressLine::Erase() {
    if (!to_ || shown_ == 0) return;
    std::fprintf(to_, "\r%*s\r", shown_, "");
    std::fflush(to_);
    shown_ = 0;
}

}  // namespace orbelia
