// Range mode: every instant from --from to --to (both included) --step apart,
// in local time with a fixed time zone. Worker threads compute and format
// chunks of instants ahead of the writer, each into its own buffer; the main
// thread writes the finished chunks in order, one write() a chunk, so the
// output streams and memory stays bounded (a fixed number of chunks in
// flight) whatever the range.
#include "report/report_range.hpp"

#include <sys/mman.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <mutex>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "report/report.hpp"

namespace orbelia {

namespace {

// A chunk of CSV is about 460 kB. Fewer, bigger chunks keep the threads'
// hand-overs (and the wake-ups they cost) few.
constexpr std::int64_t kInstantsPerChunk = 256;
// A JSON instant is about 8 kB, more than three times its CSV rows: smaller
// chunks keep the memory in flight about the same.
constexpr std::int64_t kJsonInstantsPerChunk = 64;

std::int64_t InstantsPerChunk(OutputForm form) {
    return form == OutputForm::Json ? kJsonInstantsPerChunk : kInstantsPerChunk;
}
// Chunks computed ahead of the writer, per worker thread.
constexpr unsigned kChunksInFlightPerWorker = 2;

constexpr std::size_t kCsvChunkBytes = static_cast<std::size_t>(kInstantsPerChunk) * kMaxCsvInstantChars;

// The text of one chunk. CSV goes into a fixed span of kCsvChunkBytes (every
// instant's rows have a known longest length); JSON into a string.
struct ChunkText {
    char* csv = nullptr;
    std::size_t csv_size = 0;
    std::string json;
};

void FormatChunk(ChunkText& out, std::int64_t first, std::int64_t count, const RangePlan& plan,
                 const ObserverSettings& settings, OutputForm form) {
    out.json.clear();
    char* p = out.csv;
    for (std::int64_t i = first; i < first + count; ++i) {
        const ObservationInstant at = InstantFromLocalSeconds(plan.start + i * plan.step);
        if (form == OutputForm::Csv) {
            // CSV prints no panel texts.
            p = PutCsvRows(p, ComputeInstantNumbers(at, settings));
        } else {
            out.json += i == 0 ? "  " : ",\n  ";
            AppendJson(out.json, ComputeInstantReport(at, settings), 2);
        }
    }
    out.csv_size = static_cast<std::size_t>(p - out.csv);
}

// One block of memory for every CSV chunk buffer, asked for in huge pages
// where the system has them: first touches of thousands of small pages, in
// many threads at once, cost more than formatting the rows.
class ChunkArena {
public:
    explicit ChunkArena(std::size_t buffers) : size_(RoundUp(buffers * kCsvChunkBytes)) {
        if (size_ == 0) return;
        void* m = mmap(nullptr, size_, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
        if (m == MAP_FAILED) {
            fallback_.resize(buffers * kCsvChunkBytes);
            base_ = fallback_.data();
            size_ = 0;
        } else {
            base_ = static_cast<char*>(m);
            madvise(m, size_, MADV_HUGEPAGE);  // a hint only: small pages otherwise
        }
    }
    ~ChunkArena() {
        if (size_ > 0) munmap(base_, size_);
    }
    ChunkArena(const ChunkArena&) = delete;
    ChunkArena& operator=(const ChunkArena&) = delete;

    char* Buffer(std::size_t k) const { return base_ + k * kCsvChunkBytes; }

private:
    static std::size_t RoundUp(std::size_t n) {
        constexpr std::size_t kHugePage = std::size_t{2} << 20;
        return (n + kHugePage - 1) / kHugePage * kHugePage;
    }
    std::size_t size_;
    char* base_ = nullptr;
    std::vector<char> fallback_;
};

// Writes all of the bytes, through the file's descriptor when it has one.
bool WriteBytes(std::FILE* out, const char* p, std::size_t left) {
    const int fd = fileno(out);
    if (fd < 0) return std::fwrite(p, 1, left, out) == left;
    while (left > 0) {
        const ssize_t n = ::write(fd, p, left);
        if (n < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        p += n;
        left -= static_cast<std::size_t>(n);
    }
    return true;
}

bool WriteText(std::FILE* out, const ChunkText& text, OutputForm form) {
    if (form == OutputForm::Csv) return WriteBytes(out, text.csv, text.csv_size);
    return WriteBytes(out, text.json.data(), text.json.size());
}

// The chunks in flight: slot c % slots holds chunk c once a worker has
// formatted it, until the writer has written it.
struct ChunkQueue {
    std::mutex mutex;
    std::condition_variable chunk_ready;  // the writer waits here
    std::condition_variable slot_freed;   // workers ahead of the writer wait here
    std::vector<ChunkText> text;
    std::vector<std::int64_t> ready;  // the chunk a slot holds, -1 when empty
    std::int64_t next_to_format = 0;
    std::int64_t written = 0;  // chunks written so far
    bool stop = false;
};

void FormatChunks(ChunkQueue& q, ChunkText buffer, std::int64_t chunks, const RangePlan& plan,
                  const ObserverSettings& settings, OutputForm form) {
    const std::int64_t slots = static_cast<std::int64_t>(q.text.size());
    for (;;) {
        std::int64_t c;
        {
            std::unique_lock lock(q.mutex);
            if (q.stop || q.next_to_format >= chunks) return;
            c = q.next_to_format++;
        }
        const std::int64_t per_chunk = InstantsPerChunk(form);
        const std::int64_t first = c * per_chunk;
        FormatChunk(buffer, first, std::min(per_chunk, plan.instants - first), plan, settings, form);
        std::unique_lock lock(q.mutex);
        // The slot frees once the chunk `slots` before this one is written.
        q.slot_freed.wait(lock, [&] { return q.stop || c < q.written + slots; });
        if (q.stop) return;
        const std::size_t slot = static_cast<std::size_t>(c % slots);
        std::swap(q.text[slot], buffer);
        q.ready[slot] = c;
        q.chunk_ready.notify_one();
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
    const std::int64_t per_chunk = InstantsPerChunk(form);
    const std::int64_t chunks = (plan.instants + per_chunk - 1) / per_chunk;
    const unsigned cores = std::max(1u, std::min(32u, std::thread::hardware_concurrency()));
    const unsigned workers = static_cast<unsigned>(std::clamp<std::int64_t>(chunks, 1, cores));

    std::string head;
    if (form == OutputForm::Csv) AppendCsvHeader(head);
    else head = "[\n";
    if (std::fwrite(head.data(), 1, head.size(), out) != head.size() || std::fflush(out) != 0) return false;

    // Buffers pass between the slots, the workers and the writer by swaps:
    // one a slot, one a worker and the writer's.
    ChunkQueue q;
    q.text.resize(workers * kChunksInFlightPerWorker);
    q.ready.assign(q.text.size(), -1);
    const std::int64_t slots = static_cast<std::int64_t>(q.text.size());
    const ChunkArena arena(form == OutputForm::Csv ? q.text.size() + workers + 1 : 0);
    std::size_t next_buffer = 0;
    auto new_buffer = [&] {
        ChunkText t;
        if (form == OutputForm::Csv) t.csv = arena.Buffer(next_buffer++);
        return t;
    };
    for (ChunkText& t : q.text) t = new_buffer();
    std::vector<std::thread> pool;
    pool.reserve(workers);
    for (unsigned k = 0; k < workers; ++k) {
        pool.emplace_back(FormatChunks, std::ref(q), new_buffer(), chunks, std::cref(plan), std::cref(settings),
                          form);
    }

    bool ok = true;
    const auto started = std::chrono::steady_clock::now();
    auto last_report = started;
    ChunkText text = new_buffer();
    for (std::int64_t c = 0; c < chunks; ++c) {
        const std::size_t slot = static_cast<std::size_t>(c % slots);
        {
            std::unique_lock lock(q.mutex);
            q.chunk_ready.wait(lock, [&] { return q.ready[slot] == c; });
            std::swap(text, q.text[slot]);
            q.ready[slot] = -1;
        }
        ok = WriteText(out, text, form);
        {
            std::lock_guard lock(q.mutex);
            q.written = c + 1;
            if (!ok) q.stop = true;
        }
        q.slot_freed.notify_all();
        if (!ok) break;
        if (progress) {
            const auto now = std::chrono::steady_clock::now();
            if (now - last_report > std::chrono::milliseconds(500)) {
                last_report = now;
                const std::int64_t done = std::min(plan.instants, (c + 1) * per_chunk);
                std::fprintf(progress, "\r%lld of %lld instants", static_cast<long long>(done),
                             static_cast<long long>(plan.instants));
                std::fflush(progress);
            }
        }
    }
    for (auto& t : pool) t.join();
    if (!ok) return false;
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
