#include "platform/stop_signals.hpp"

#include <signal.h>

#include <atomic>

namespace orbelia {

namespace {

// The one piece of process-wide state a signal handler can set: which stop
// signal came. Lock-free, so the handler may store it.
std::atomic<int> caught_signal{0};
static_assert(std::atomic<int>::is_always_lock_free);

extern "C" void RememberStopSignal(int signal) {
    int none = 0;
    caught_signal.compare_exchange_strong(none, signal, std::memory_order_relaxed);
}

}  // namespace

void CatchStopSignals() {
    struct sigaction action {};
    action.sa_handler = RememberStopSignal;
    sigemptyset(&action.sa_mask);
    action.sa_flags = 0;  // no SA_RESTART
    sigaction(SIGINT, &action, nullptr);
    sigaction(SIGTERM, &action, nullptr);
}

int CaughtStopSignal() { return caught_signal.load(std::memory_order_relaxed); }

}  // namespace orbelia
