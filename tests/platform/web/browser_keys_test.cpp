// The browser's key values read as the desktop window reads its keys.
#include "platform/web/browser_keys.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/platform.hpp"

namespace orbelia {
namespace {

constexpr BrowserModifiers kNone{};
constexpr BrowserModifiers kCtrl{true, false, false};
constexpr BrowserModifiers kAlt{false, true, false};
constexpr BrowserModifiers kAltGr{true, true, false};
constexpr BrowserModifiers kMeta{false, false, true};

TEST(BrowserKeys, EachKeyGivesTheWindowsCodes) {
    struct Case {
        std::string key;
        BrowserModifiers modifiers;
        std::vector<int> codes;
    };
    const Case cases[] = {
        // Characters in either case, digits, the point and the minus of numbers.
        {"a", kNone, {'a'}}, {"Q", kNone, {'Q'}}, {"7", kNone, {'7'}}, {".", kNone, {'.'}},
        {"-", kNone, {'-'}}, {" ", kNone, {' '}},
        // Alt does not change a character; AltGr types its own.
        {"m", kAlt, {'m'}}, {"@", kAltGr, {'@'}},
        // Text outside ASCII as code page 437; what it cannot show, nothing.
        {"\xC3\xA9", kNone, {130}}, {"\xC2\xB0", kNone, {248}}, {"\xE2\x82\xAC", kNone, {}},
        {"Enter", kNone, {kKeyEnter}}, {"Backspace", kNone, {kKeyBackspace}},
        {"Escape", kNone, {kKeyEscape}}, {"Tab", kNone, {9}},
        // Ctrl with a letter: the control characters, whatever the case.
        {"c", kCtrl, {3}}, {"A", kCtrl, {1}}, {"z", kCtrl, {26}},
        // Keys without a character: 0 and the PC scan code (keypad keys
        // with Num Lock off arrive under these names too).
        {"F1", kNone, {0, 59}}, {"F10", kNone, {0, 68}}, {"Home", kNone, {0, kScanHome}},
        {"ArrowUp", kNone, {0, kScanUp}}, {"PageUp", kNone, {0, kScanPageUp}},
        {"ArrowLeft", kNone, {0, kScanLeft}}, {"ArrowRight", kNone, {0, kScanRight}},
        {"End", kNone, {0, kScanEnd}}, {"ArrowDown", kNone, {0, kScanDown}},
        {"PageDown", kNone, {0, kScanPageDown}}, {"Insert", kNone, {0, kScanInsert}},
        {"Delete", kNone, {0, kScanDelete}},
        // Keys the program does not read, and the system's shortcuts.
        {"Shift", kNone, {}}, {"Control", kCtrl, {}}, {"F12", kNone, {}}, {"CapsLock", kNone, {}},
        {"Unidentified", kNone, {}}, {"c", kMeta, {}}, {"", kNone, {}},
        // Full screen, as in the window: no key for the program.
        {"F11", kNone, {}}, {"Enter", kAlt, {}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(BrowserKeyCodes(c.key, c.modifiers), c.codes)
            << '"' << c.key << "\" ctrl " << c.modifiers.ctrl << " alt " << c.modifiers.alt;
    }
    EXPECT_TRUE(IsFullScreenKey("F11", kNone));
    EXPECT_TRUE(IsFullScreenKey("Enter", kAlt));
    EXPECT_FALSE(IsFullScreenKey("Enter", kNone));
    EXPECT_FALSE(IsFullScreenKey("F10", kAlt));
}

}  // namespace
}  // namespace orbelia
