// The platform services the screens use: keyboard, clock, pause and bell.
// The window supplies the real implementation (sdl_window), tests a scripted
// one (scripted_platform), so every screen can be driven by a list of keys.
#pragma once

#include <stdexcept>
#include <string>

namespace orbelia {

// Key codes as the program reads them: one character a key; a key without a
// character code reads as two characters, 0 and then its PC scan code.
inline constexpr int kKeyEnter = 13;
inline constexpr int kKeyBackspace = 8;
inline constexpr int kKeyEscape = 27;
inline constexpr int kScanF1 = 59;
inline constexpr int kScanHome = 71;
inline constexpr int kScanUp = 72;
inline constexpr int kScanPageUp = 73;
inline constexpr int kScanLeft = 75;
inline constexpr int kScanRight = 77;
inline constexpr int kScanEnd = 79;
inline constexpr int kScanDown = 80;
inline constexpr int kScanPageDown = 81;
inline constexpr int kScanInsert = 82;
inline constexpr int kScanDelete = 83;

// The computer's local date and time of day.
struct ClockReading {
    int year = 2000, month = 1, day = 1;
    int hour = 0, minute = 0, second = 0, hundredths = 0;
};

// The computer's clock, all a plot needs of the platform (for its computing
// time); a plot drawn for a file has no keyboard.
class Clock {
public:
    virtual ~Clock() = default;
    virtual ClockReading Now() = 0;
    // How far the local clock runs ahead of Universal Time at this moment,
    // in seconds (east of Greenwich positive, summer time included): -18000
    // in New York in winter, 19800 in India.
    virtual long long UtcOffsetSeconds() = 0;
};

class Platform : public Clock {
public:
    // Waits for a key and returns it as one character, 0..255.
    virtual int ReadKey() = 0;
    // True when a key is waiting to be read.
    virtual bool KeyPressed() = 0;
    virtual void Pause(int milliseconds) = 0;
    // Sounds the bell once (the BEL character on standard output).
    virtual void Bell() = 0;
    // Makes the files written so far outlast the program, where the
    // platform keeps files itself (the browser's storage); false when that
    // failed. Files on a disc need nothing more.
    virtual bool PersistFiles() { return true; }
    // Which sky the screen shows now, as the query of a link to it (a web
    // page offers it to copy); empty when the screen is not a plot.
    virtual void ShowingSky(const std::string& /*link_query*/) {}
};

// Thrown out of ReadKey, KeyPressed or Pause when the user closes the window:
// the program then ends as Quit does.
struct WindowClosed {};

// Thrown by the scripted platform when a screen waits for a key that the
// script does not hold, so a test fails instead of hanging.
struct ScriptExhausted : std::runtime_error {
    ScriptExhausted() : std::runtime_error("the key script ran out") {}
};

}  // namespace orbelia
