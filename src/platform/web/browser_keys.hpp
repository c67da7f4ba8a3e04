// A key pressed in the browser, as the program reads it: the same codes the
// desktop window gives (one character a key; Enter 13, Backspace 8, Escape
// 27, Tab 9; Ctrl with a letter the control characters 1 to 26; a key
// without a character 0 and then its PC scan code). Pure, so the table is
// tested natively; the page hands over each keydown it keeps (it leaves
// Ctrl, Cmd and Alt with a key, F5, F6, F12 and Tab to the browser).
#pragma once

#include <string_view>
#include <vector>

namespace orbelia {

// The modifiers of a browser KeyboardEvent.
struct BrowserModifiers {
    bool ctrl = false;
    bool alt = false;
    bool meta = false;
};

// `key` is the event's key value ("a", "A", "Enter", "ArrowUp", "F1",
// "é"): keypad keys with Num Lock off already arrive as "Home", "ArrowUp"
// and so on, with it on as their digits. Gives no codes for a key the
// program does not read, and for F11 and Alt+Enter, which the page keeps
// for full screen (IsFullScreenKey).
std::vector<int> BrowserKeyCodes(std::string_view key, BrowserModifiers modifiers);

// F11, or Alt with Enter: full screen on and off, as in the window.
bool IsFullScreenKey(std::string_view key, BrowserModifiers modifiers);

}  // namespace orbelia
