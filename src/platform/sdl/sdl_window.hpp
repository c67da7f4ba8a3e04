// The program's window and the real platform services: an SDL2 window that
// shows the Graphics framebuffer through its palette, reads the keyboard as
// the program expects it (one character a key, 0 and a PC scan code for keys
// without one), and gives the clock, pauses and the bell. This and its .cpp
// are the only places that know about SDL.
#pragma once

#include <memory>
#include <string>

#include "platform/platform.hpp"

namespace orbelia {

class Graphics;

// Ctrl+C and Ctrl+Break typed in the window are keys like any other and do
// not end the program. Call before the window is opened.
void DisableBreakKey();

// Why the window could not be opened.
enum class WindowFailure {
    kNone,
    kNoDisplay,     // no display to open a window on (video start or window creation failed)
    kSetupFailed,   // the window opened, but what draws into it could not be set up
};

class SdlWindow : public Platform {
public:
    // Opens the window "Orbelia" that shows g. On failure returns null and
    // sets failure and reason (the system's own explanation).
    static std::unique_ptr<SdlWindow> Open(const Graphics& g, WindowFailure& failure,
                                           std::string& reason);
    // Releases the window; once events have been waited for, that is left to
    // the end of the process (see the .cpp), so destroy it only at the end.
    ~SdlWindow() override;

    SdlWindow(const SdlWindow&) = delete;
    SdlWindow& operator=(const SdlWindow&) = delete;

    // ReadKey, KeyPressed and Pause keep the window painted and throw
    // WindowClosed once the user has closed it.
    int ReadKey() override;
    bool KeyPressed() override;
    ClockReading Now() override;
    long long UtcOffsetSeconds() override;
    void Pause(int milliseconds) override;
    void Bell() override;

    // Shows the framebuffer now if it changed since it was last shown.
    void Refresh();

private:
    struct Impl;
    explicit SdlWindow(std::unique_ptr<Impl> impl);
    std::unique_ptr<Impl> impl_;
};

}  // namespace orbelia
