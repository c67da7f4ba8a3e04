#include "platform/web/browser_keys.hpp"

#include <string>

#include "platform/platform.hpp"
#include "platform/typed_text.hpp"

namespace orbelia {

namespace {

constexpr int kKeyTab = 9;

struct NamedScan {
    std::string_view key;
    int scan;
};

// The keys without a character the program knows, by their browser names.
constexpr NamedScan kScanKeys[] = {
    {"F1", kScanF1},         {"F2", kScanF1 + 1},     {"F3", kScanF1 + 2},  {"F4", kScanF1 + 3},
    {"F5", kScanF1 + 4},     {"F6", kScanF1 + 5},     {"F7", kScanF1 + 6},  {"F8", kScanF1 + 7},
    {"F9", kScanF1 + 8},     {"F10", kScanF1 + 9},    {"Home", kScanHome},  {"ArrowUp", kScanUp},
    {"PageUp", kScanPageUp}, {"ArrowLeft", kScanLeft}, {"ArrowRight", kScanRight}, {"End", kScanEnd},
    {"ArrowDown", kScanDown}, {"PageDown", kScanPageDown}, {"Insert", kScanInsert}, {"Delete", kScanDelete},
};

// One character of text: a key value of a single UTF-8 code point.
bool IsOneCharacter(std::string_view key) {
    if (key.empty()) return false;
    const auto lead = static_cast<unsigned char>(key[0]);
    const std::size_t length = lead < 0x80 ? 1 : lead < 0xE0 ? 2 : lead < 0xF0 ? 3 : 4;
    return key.size() == length;
}

}  // namespace

bool IsFullScreenKey(std::string_view key, BrowserModifiers modifiers) {
    return key == "F11" || (modifiers.alt && key == "Enter");
}

std::vector<int> BrowserKeyCodes(std::string_view key, BrowserModifiers modifiers) {
    if (IsFullScreenKey(key, modifiers)) return {};
    if (key == "Enter") return {kKeyEnter};
    if (key == "Backspace") return {kKeyBackspace};
    if (key == "Escape") return {kKeyEscape};
    if (key == "Tab") return {kKeyTab};
    // Ctrl with a letter: the control characters (Ctrl+C is 3, an ordinary
    // key). Ctrl with Alt is AltGr on some systems, which types text.
    if (modifiers.ctrl && !modifiers.alt && key.size() == 1) {
        const char c = key[0];
        if (c >= 'a' && c <= 'z') return {c - 'a' + 1};
        if (c >= 'A' && c <= 'Z') return {c - 'A' + 1};
    }
    for (const NamedScan& named : kScanKeys) {
        if (named.key == key) return {0, named.scan};
    }
    // The system's own shortcuts (Cmd on a Mac) are not keys of the program.
    if (modifiers.meta || !IsOneCharacter(key)) return {};
    std::vector<int> codes;
    for (char c : TypedTextToCp437(key)) codes.push_back(static_cast<unsigned char>(c));
    return codes;
}

}  // namespace orbelia
