// The platform services in a web browser: the framebuffer shown on the
// page's canvas through the palette, the keyboard as the desktop window
// reads it and taps on the screens' command lines, the browser's local
// clock, pauses, a Web Audio bell, and the files kept in the browser's
// storage (IndexedDB). Compiled to WebAssembly only; the page's side is
// page.js. Blocking waits yield to the browser (the program is built with
// Asyncify), so the program runs as on the desktop.
#pragma once

#include <array>
#include <cstdint>
#include <deque>
#include <string>
#include <vector>

#include "platform/graphics.hpp"
#include "platform/platform.hpp"
#include "platform/scaling.hpp"

namespace orbelia {

class WebPlatform : public Platform {
public:
    explicit WebPlatform(const Graphics& g);

    int ReadKey() override;
    bool KeyPressed() override;
    ClockReading Now() override;
    long long UtcOffsetSeconds() override;
    void Pause(int milliseconds) override;
    void Bell() override;
    bool PersistFiles() override;
    // The page's "Link to this plot" copies this sky's link.
    void ShowingSky(const std::string& link_query) override;

    // A message on the page's link bar, until the next action.
    void Note(const std::string& text);

    // Shows the framebuffer on the canvas if it changed since it was shown.
    void Refresh();
    // Tells the page the program has ended (Quit).
    void Ended();

private:
    // Moves the page's waiting key presses into keys_ as the program's codes.
    void TakeKeys();

    const Graphics& g_;
    std::deque<int> keys_;
    ShownPicture shown_;
    std::vector<std::uint8_t> rgba_;
};

}  // namespace orbelia
