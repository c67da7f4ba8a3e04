// The ordered writer on its own: items computed on any number of workers
// come out in their order, whole, with the progress told in order; the
// progress line's share and time left.
#include "report/ordered_output.hpp"

#include <gtest/gtest.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <csignal>
#include <string>
#include <thread>
#include <vector>

namespace orbelia {
namespace {

// Reads all of a pipe's output on a thread of its own while the job writes.
class PipeReader {
public:
    PipeReader() {
        EXPECT_EQ(::pipe(fds_), 0);
        thread_ = std::thread([this] {
            char buffer[65536];
            for (ssize_t n; (n = ::read(fds_[0], buffer, sizeof buffer)) > 0;) text_.append(buffer, static_cast<std::size_t>(n));
        });
    }
    int fd() const { return fds_[1]; }
    std::string Finish() {
        ::close(fds_[1]);
        thread_.join();
        ::close(fds_[0]);
        return text_;
    }

private:
    int fds_[2] = {-1, -1};
    std::thread thread_;
    std::string text_;
};

// Item i's text: its number and a length that varies from item to item,
// some longer than a slot's room (they move to the heap).
std::string ItemText(std::int64_t i) {
    return std::to_string(i) + ":" + std::string(static_cast<std::size_t>((i * 7919) % 9000), 'a' + static_cast<char>(i % 26)) + "\n";
}

TEST(OrderedJob, ItemsComeOutInOrderForAnyNumberOfWorkers) {
    std::string expected;
    constexpr std::int64_t kItems = 3001;
    for (std::int64_t i = 0; i < kItems; ++i) expected += ItemText(i);
    for (unsigned workers : {1u, 2u, 7u, 13u, 64u, 1024u}) {
        PipeReader reader;
        OrderedJob job;
        job.items = kItems;
        job.workers = workers;
        job.item_bytes = 4096;
        std::atomic<std::int64_t> computed{0};
        job.compute = [&](std::int64_t i, TextBuffer& out) {
            EXPECT_EQ(out.size(), 0u);
            out.Append(ItemText(i));
            computed.fetch_add(1);
        };
        std::vector<std::int64_t> told;
        job.written = [&](std::int64_t n) { told.push_back(n); };
        EXPECT_EQ(RunOrderedJob(job, reader.fd()), JobEnd::Written);
        EXPECT_EQ(reader.Finish(), expected) << workers << " workers";
        EXPECT_EQ(computed.load(), kItems);
        ASSERT_FALSE(told.empty());
        EXPECT_EQ(told.back(), kItems);
        for (std::size_t k = 1; k < told.size(); ++k) EXPECT_LT(told[k - 1], told[k]);
    }
}

TEST(OrderedJob, AFailedWriteEndsTheJob) {
    int fds[2];
    ASSERT_EQ(::pipe(fds), 0);
    ::close(fds[0]);  // no reader: EPIPE (SIGPIPE ignored in the test)
    signal(SIGPIPE, SIG_IGN);
    OrderedJob job;
    job.items = 100000;  // far more than the pipe would ever hold
    job.workers = 7;
    job.compute = [](std::int64_t i, TextBuffer& out) { out.Append(ItemText(i)); };
    EXPECT_EQ(RunOrderedJob(job, fds[1]), JobEnd::WriteFailed);
    EXPECT_EQ(errno, EPIPE);
    ::close(fds[1]);
    signal(SIGPIPE, SIG_DFL);
}

TEST(ProgressLine, ShareDoneAndTimeLeft) {
    using std::chrono::duration;
    struct Case {
        std::int64_t done, total;
        double elapsed;
        const char* text;
    } cases[] = {
        {0, 300000, 0.5, "0%  0 of 300000 instants"},
        {75000, 300000, 10, "25%  75000 of 300000 instants, 0:30 left"},
        {299999, 300000, 10, "99%  299999 of 300000 instants, 0:00 left"},
        {1, 3, 100, "33%  1 of 3 instants, 3:20 left"},
        {1, 100, 60, "1%  1 of 100 instants, 1:39:00 left"},
        {300000, 300000, 12, "100%  300000 of 300000 instants"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(ProgressLine::Text(c.done, c.total, "instants", duration<double>(c.elapsed)), c.text);
    }
}

}  // namespace
}  // namespace orbelia
