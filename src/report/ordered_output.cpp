// The ordered writer. Work item c is computed into slot c % slots of a ring
// of text buffers by whichever worker takes it next; the calling thread
// writes the slots out in item order, as many finished ones as follow each
// other in one writev(), and hands each written slot on to the item a whole
// ring later. A worker waits only when its item's slot still holds the item
// a ring earlier, so a worker held up by the machine stalls the others only
// once the ring has filled behind it.
//
// The hand-overs: a slot's `free_for` is the item that may be computed into
// it now and is only changed by the writer; its `ready` is the item computed
// in it and is only changed by the worker holding that item. Only the writer
// waits on `ready`. Several workers may wait on one slot's `free_for` (more
// workers than slots, or a worker a ring ahead of a slow one), each for its
// own item: every change of it wakes them all (notify_all), and each that
// does not find its own item waits again, so no wake-up is lost.
#include "report/ordered_output.hpp"

#include <sys/mman.h>
#include <sys/uio.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <memory>
#include <new>
#include <system_error>
#include <thread>
#include <vector>

#include "platform/output.hpp"
#include "platform/stop_signals.hpp"

namespace orbelia {

namespace {

// Items written by one writev() at most.
constexpr int kItemsPerWrite = 32;
constexpr std::int64_t kStopped = -2;

// The ring's memory: address space reserved in one block; the system backs
// a page only when an item first writes into it. Small pages, so that the
// part of a slot no item reaches is never backed (nor zeroed).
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

struct Slot {
    TextBuffer text;
    std::atomic<std::int64_t> free_for{0};
    std::atomic<std::int64_t> ready{-1};
};

struct Ring {
    std::vector<Slot> slots;
    std::atomic<std::int64_t> next_item{0};
    std::atomic<bool> out_of_memory{false};
    std::int64_t items = 0;

    Slot& For(std::int64_t item) { return slots[static_cast<std::size_t>(item % static_cast<std::int64_t>(slots.size()))]; }
};

void Work(Ring& ring, const OrderedJob& job) {
    for (;;) {
        const std::int64_t c = ring.next_item.fetch_add(1, std::memory_order_relaxed);
        if (c >= ring.items) return;
        Slot& slot = ring.For(c);
        for (std::int64_t v; (v = slot.free_for.load(std::memory_order_acquire)) != c;) {
            if (v == kStopped) return;
            slot.free_for.wait(v, std::memory_order_acquire);
        }
        slot.text.Clear();
        try {
            job.compute(c, slot.text);
        } catch (const std::bad_alloc&) {
            // Told to the writer with the item, which it then does not write.
            ring.out_of_memory.store(true, std::memory_order_relaxed);
        }
        slot.ready.store(c, std::memory_order_release);
        slot.ready.notify_one();  // the writer, the only one waiting on it
    }
}

// One worker: each item computed and written in turn, no ring.
JobEnd RunAlone(const OrderedJob& job, int fd) {
    TextBuffer text;
    for (std::int64_t c = 0; c < job.items; ++c) {
        text.Clear();
        try {
            job.compute(c, text);
        } catch (const std::bad_alloc&) {
            errno = ENOMEM;
            return JobEnd::OutOfMemory;
        }
        if (!WriteFully(fd, text.data(), text.size())) return JobEnd::WriteFailed;
        if (job.written) job.written(c + 1);
        if (CaughtStopSignal() != 0 && c + 1 < job.items) return JobEnd::Stopped;
    }
    return JobEnd::Written;
}

}  // namespace

JobEnd RunOrderedJob(const OrderedJob& job, int fd) {
    if (job.items <= 0) return JobEnd::Written;
    const std::size_t item_bytes = std::max<std::size_t>(job.item_bytes, 4096);
    const auto items = static_cast<std::uint64_t>(job.items);
    const unsigned asked = std::max(1u, job.workers);
    // As many slots as the ring's memory allows, but for a short job a
    // quarter of its items (each slot then used four times: fresh pages cost
    // the system more to back than the text costs to compute); two a worker
    // when that is more, and never more than the items.
    const std::uint64_t slots = std::max<std::uint64_t>(
        1, std::min({std::uint64_t{kOrderedRingBytes / item_bytes}, std::max<std::uint64_t>(items / 4, 2ull * asked),
                     items}));
    // Workers beyond a quarter of the slots would mostly wait for one (and
    // each costs its stack): the ring, not the workers, bounds the memory.
    const auto workers = static_cast<unsigned>(std::min<std::uint64_t>(asked, std::max<std::uint64_t>(1, slots / 4)));
    if (workers == 1) return RunAlone(job, fd);

    Ring ring;
    ring.items = job.items;
    ring.slots = std::vector<Slot>(static_cast<std::size_t>(slots));
    const RingMemory memory(static_cast<std::size_t>(slots) * item_bytes);
    for (std::size_t s = 0; s < ring.slots.size(); ++s) {
        ring.slots[s].text = TextBuffer(memory.At(s * item_bytes), item_bytes);
        ring.slots[s].free_for.store(static_cast<std::int64_t>(s), std::memory_order_relaxed);
    }
    const auto ring_size = static_cast<std::int64_t>(slots);

    JobEnd end = JobEnd::Written;
    std::vector<std::thread> pool;
    pool.reserve(workers);
    for (unsigned k = 0; k < workers; ++k) {
        try {
            pool.emplace_back(Work, std::ref(ring), std::cref(job));
        } catch (const std::system_error& e) {
            end = JobEnd::NoThread;
            errno = e.code().value();
            break;
        }
    }

    iovec pieces[kItemsPerWrite];
    for (std::int64_t c = 0; end == JobEnd::Written && c < job.items;) {
        Slot& first = ring.For(c);
        for (std::int64_t v; (v = first.ready.load(std::memory_order_acquire)) != c;) first.ready.wait(v);
        if (ring.out_of_memory.load(std::memory_order_relaxed)) {
            end = JobEnd::OutOfMemory;
            errno = ENOMEM;
            break;
        }
        // Every finished item that follows goes in the same write.
        int n = 0;
        do {
            const TextBuffer& text = ring.For(c + n).text;
            pieces[n].iov_base = const_cast<char*>(text.data());
            pieces[n].iov_len = text.size();
            ++n;
        } while (n < kItemsPerWrite && c + n < job.items &&
                 ring.For(c + n).ready.load(std::memory_order_acquire) == c + n);
        if (!WritePiecesFully(fd, pieces, n)) {
            end = JobEnd::WriteFailed;
            break;
        }
        for (int k = 0; k < n; ++k) {
            Slot& slot = ring.For(c + k);
            slot.free_for.store(c + k + ring_size, std::memory_order_release);
            slot.free_for.notify_all();
        }
        c += n;
        if (job.written) job.written(c);
        if (CaughtStopSignal() != 0 && c < job.items) end = JobEnd::Stopped;
    }
    const int error = errno;
    if (end != JobEnd::Written) {
        for (Slot& slot : ring.slots) {
            slot.free_for.store(kStopped, std::memory_order_release);
            slot.free_for.notify_all();
        }
    }
    for (auto& t : pool) t.join();
    errno = error;
    return end;
}

JobEnd EndedEarly(JobEnd end, OutputForm form, int fd) {
    if (end == JobEnd::Stopped && form == OutputForm::Json) {
        const int error = errno;
        WriteFully(fd, "\n", 1);
        errno = error;
    }
    return end;
}

std::string ProgressLine::Text(std::int64_t done, std::int64_t total, const char* unit,
                               std::chrono::duration<double> elapsed) {
    const double share = total > 0 ? static_cast<double>(done) / static_cast<double>(total) : 1.0;
    std::string line;
    // Whole per cent, rounded down: 100% only at the end.
    line += std::to_string(static_cast<int>(share * 100)) + "%  " + std::to_string(done) + " of " +
            std::to_string(total) + " " + unit;
    if (done > 0 && done < total) {
        const double left = elapsed.count() * static_cast<double>(total - done) / static_cast<double>(done);
        const auto seconds = static_cast<std::int64_t>(left + 0.5);
        char clock[32];
        if (seconds >= 3600) {
            std::snprintf(clock, sizeof clock, "%lld:%02lld:%02lld", static_cast<long long>(seconds / 3600),
                          static_cast<long long>(seconds / 60 % 60), static_cast<long long>(seconds % 60));
        } else {
            std::snprintf(clock, sizeof clock, "%lld:%02lld", static_cast<long long>(seconds / 60),
                          static_cast<long long>(seconds % 60));
        }
        line += std::string(", ") + clock + " left";
    }
    return line;
}

void ProgressLine::Done(std::int64_t done) {
    if (!to_) return;
    const auto now = std::chrono::steady_clock::now();
    if (now - last_ < std::chrono::milliseconds(500)) return;
    last_ = now;
    const std::string line = Text(done, total_, unit_, now - start_);
    const int n = static_cast<int>(line.size());
    // Blanks over the end of a longer line shown before.
    std::fprintf(to_, "\r%s%*s", line.c_str(), std::max(0, shown_ - n), "");
    shown_ = std::max(shown_, n);
    std::fflush(to_);
}

void ProgressLine::Erase() {
    if (!to_ || shown_ == 0) return;
    std::fprintf(to_, "\r%*s\r", shown_, "");
    std::fflush(to_);
    shown_ = 0;
}

}  // namespace orbelia
