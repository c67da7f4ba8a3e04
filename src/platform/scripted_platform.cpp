#include "platform/scripted_platform.hpp"

namespace orbelia {

void ScriptedPlatform::AddKeys(std::string_view keys) {
    for (char c : keys) keys_.push_back(static_cast<unsigned char>(c));
}

void ScriptedPlatform::AddKey(int key) { keys_.push_back(key & 0xFF); }

void ScriptedPlatform::AddExtendedKey(int scan_code) {
    keys_.push_back(0);
    keys_.push_back(scan_code & 0xFF);
}

void ScriptedPlatform::SetClock(const ClockReading& reading) {
    clock_.clear();
    last_clock_ = reading;
}

void ScriptedPlatform::AddClockReading(const ClockReading& reading) { clock_.push_back(reading); }

int ScriptedPlatform::ReadKey() {
    if (keys_.empty()) throw ScriptExhausted();
    int key = keys_.front();
    keys_.pop_front();
    return key;
}

bool ScriptedPlatform::KeyPressed() { return !keys_.empty(); }

ClockReading ScriptedPlatform::Now() {
    ++clock_reads_;
    if (!clock_.empty()) {
        last_clock_ = clock_.front();
        clock_.pop_front();
    }
    return last_clock_;
}

void ScriptedPlatform::Pause(int milliseconds) {
    pauses_.push_back(milliseconds);
    // A blink loop that waits for a key which the script does not hold would
    // spin for ever: give up after a generous number of pauses.
    if (keys_.empty() && pauses_.size() > 100000) throw ScriptExhausted();
}

void ScriptedPlatform::Bell() { ++bells_; }

}  // namespace orbelia
