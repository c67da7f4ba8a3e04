// SIGINT and SIGTERM during a long run: caught, so that the run can stop its
// workers and end its output on a whole line before it exits (130 or 143, as
// a shell reports a process those signals ended).
#pragma once

namespace orbelia {

// From now on SIGINT and SIGTERM are remembered instead of ending the
// process. Interrupted system calls are not restarted: a blocked write or
// poll returns, so the caller sees the signal soon.
void CatchStopSignals();
// The stop signal caught since CatchStopSignals (the first), or 0.
int CaughtStopSignal();
// The exit status for it: 128 + the signal's number.
inline int StopSignalExitStatus(int signal) { return 128 + signal; }

}  // namespace orbelia
