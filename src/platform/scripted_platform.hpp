// A platform for tests: keys from a script, a fixed (or stepped) clock, and
// pauses and bells that are only recorded.
#pragma once

#include <deque>
#include <string_view>
#include <vector>

#include "platform/platform.hpp"

namespace orbelia {

class ScriptedPlatform : public Platform {
public:
    ScriptedPlatform() = default;
    explicit ScriptedPlatform(std::string_view keys) { AddKeys(keys); }

    // Appends each byte of the text as one key ("\r" is Enter, "\b" Backspace).
    void AddKeys(std::string_view keys);
    void AddKey(int key);
    // An extended key: 0, then its scan code.
    void AddExtendedKey(int scan_code);

    // The clock: readings are handed out in turn; the last one stays.
    void SetClock(const ClockReading& reading);
    void AddClockReading(const ClockReading& reading);
    // The local clock's offset from Universal Time (0 unless set).
    void SetUtcOffset(long long seconds_east) { utc_offset_ = seconds_east; }

    int ReadKey() override;
    bool KeyPressed() override;
    ClockReading Now() override;
    long long UtcOffsetSeconds() override { return utc_offset_; }
    void Pause(int milliseconds) override;
    void Bell() override;

    std::size_t KeysLeft() const { return keys_.size(); }
    int ClockReads() const { return clock_reads_; }
    int Bells() const { return bells_; }
    const std::vector<int>& Pauses() const { return pauses_; }

private:
    std::deque<int> keys_;
    std::deque<ClockReading> clock_;
    ClockReading last_clock_{};
    long long utc_offset_ = 0;
    int clock_reads_ = 0;
    int bells_ = 0;
    std::vector<int> pauses_;
};

}  // namespace orbelia
