// One ordered parallel writer for every long job of orbelia-report (ranges,
// the almanac over days, the events over years): work items computed on
// worker threads into the slots of a ring and written in their order.
#pragma once

#include <chrono>
#include <cstdint>
#include <cstdio>
#include <functional>
#include <string>

#include "report/report.hpp"

namespace orbelia {

struct OrderedJob {
    std::int64_t items = 0;  // work items, written in this order
    unsigned workers = 1;    // threads computing them (no more than the ring's slots or the items)
    // The room a slot gives one item's text; a longer text moves its slot to
    // the heap, so this is the usual size, not a limit.
    std::size_t item_bytes = 64 * 1024;
    // Puts the text of `item` into `out` (empty when called). Runs on the
    // worker threads, several at once, each on its own item.
    std::function<void(std::int64_t item, TextBuffer& out)> compute;
    // Told how many items are written, after each write (on the writing
    // thread); may be empty.
    std::function<void(std::int64_t written)> written;
};

enum class JobEnd {
    Written,      // every item
    WriteFailed,  // a write to fd failed (errno tells why)
    NoThread,     // a worker thread could not be started: nothing more was written
    OutOfMemory,  // an item's text found no memory: the items before it are written
    Stopped,      // a stop signal came: the items up to the last written are whole
};

// Runs the job and writes its items' texts to fd in order. At most
// kOrderedRingBytes of slots, whatever the number of workers, so the
// memory is bounded by the ring alone.
JobEnd RunOrderedJob(const OrderedJob& job, int fd);

// A job that ended before its last item, as it leaves its output: a JSON
// item ends on its closing brace, so a stopped one gets the newline that
// makes the output end on a whole line. Returns `end`.
JobEnd EndedEarly(JobEnd end, OutputForm form, int fd);

inline constexpr std::size_t kOrderedRingBytes = std::size_t{56} << 20;

// The progress line on a terminal ("  41%  120000 of 290000 days, 0:12 left"):
// shown once a run has taken half a second, then renewed every half second,
// and erased at the end (or when it goes out of scope). Nothing is shown
// when `to` is null.
class ProgressLine {
public:
    ProgressLine(std::FILE* to, std::int64_t total, const char* unit) : to_(to), total_(total), unit_(unit) {}
    ProgressLine(const ProgressLine&) = delete;
    ProgressLine& operator=(const ProgressLine&) = delete;
    ~ProgressLine() { Erase(); }
    void Done(std::int64_t done);
    void Erase();
    // The line's text for `done` of the total after `elapsed` (no "\r").
    static std::string Text(std::int64_t done, std::int64_t total, const char* unit, std::chrono::duration<double> elapsed);

private:
    std::FILE* to_;
    std::int64_t total_;
    const char* unit_;
    std::chrono::steady_clock::time_point start_ = std::chrono::steady_clock::now();
    std::chrono::steady_clock::time_point last_ = start_;
    int shown_ = 0;  // characters of the line on the terminal
};

}  // namespace orbelia
