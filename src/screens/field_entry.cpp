// Typing one number on a graphics screen: the echo, Backspace, the number
// grammar, the range check and the blinking Error prompt.
#include "screens/field_entry.hpp"

#include <charconv>
#include <cmath>
#include <string>

#include "platform/number_text.hpp"
#include "screens/screen_text.hpp"
#include "platform/graphics.hpp"
#include "platform/platform.hpp"
#include "screens/session.hpp"

namespace orbelia {

namespace {

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// Index just past a run of digits starting at i.
std::size_t SkipDigits(std::string_view s, std::size_t i) {
    while (i < s.size() && IsDigit(s[i])) ++i;
    return i;
}

// The field's strip: from (x0, y0) to the right edge, one text line and a
// little more, cleared to the background.
void ClearStrip(Graphics& g, int x, int y0) { g.Bar(x, y0, kScreenWidth - 1, y0 + 10); }

}  // namespace

std::optional<double> ParseFieldNumber(std::string_view text) {
    std::size_t i = 0;
    while (i < text.size() && text[i] == ' ') ++i;
    bool negative = false;
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) {
        negative = text[i] == '-';
        ++i;
    }
    const std::size_t number = i;   // from here on ParseDouble reads it
    // Whole part: at least one digit.
    std::size_t j = SkipDigits(text, i);
    if (j == i) return std::nullopt;
    i = j;
    // Fraction: a point and at least one digit.
    if (i < text.size() && text[i] == '.') {
        j = SkipDigits(text, i + 1);
        if (j == i + 1) return std::nullopt;
        i = j;
    }
    // Exponent: E or e, an optional sign, at least one digit.
    if (i < text.size() && (text[i] == 'E' || text[i] == 'e')) {
        std::size_t k = i + 1;
        if (k < text.size() && (text[k] == '+' || text[k] == '-')) ++k;
        j = SkipDigits(text, k);
        if (j == k) return std::nullopt;
        i = j;
    }
    if (i != text.size()) return std::nullopt;

    // The text is now known to be a plain decimal number; ParseDouble takes
    // no leading '+', so the sign is applied here.
    double value = 0;
    const char* first = text.data() + number;
    const char* last = text.data() + text.size();
    const auto [end, ec] = ParseDouble(first, last, value);
    if (ec != std::errc() || end != last || !std::isfinite(value)) return std::nullopt;
    return negative ? -value : value;
}

double FieldEntry(Session& session, double current, int maximum, int minimum) {
    return FieldEntry(session, current, maximum, minimum, nullptr);
}

double FieldEntry(Session& session, double current, int maximum, int minimum, bool (*accept)(double)) {
    Graphics& g = session.g;
    Platform& platform = session.platform;
    std::string& text = session.EntryText;

    g.SetFillStyle(kEmptyFill, kBlack);
    const int x0 = g.GetX();
    const int y0 = g.GetY();
    // The field's strip is a number field's tap area while it is typed in,
    // so that a page without a keyboard offers its keypad.
    g.AddTapArea(x0, y0 - 3, kScreenWidth - 1, y0 + 10, kTapField);
    struct FieldAreaGone {
        Graphics& g;
        ~FieldAreaGone() { g.RemoveTapAreas(kTapField); }
    } field_area_gone{g};

    for (;;) {
        // One attempt: an empty text and a cleared strip.
        g.SetColor(kCyan);
        text.clear();
        g.MoveTo(x0, y0);
        ClearStrip(g, x0, y0);

        for (;;) {
            const int key = platform.ReadKey();
            if (key == kKeyEnter) break;
            if (key == kKeyBackspace) {
                if (text.empty()) continue;
                text.pop_back();
                g.MoveTo(g.GetX() - 8, y0);
                ClearStrip(g, g.GetX(), y0);
                continue;
            }
            // A key without a character (the arrows, Home, End, Insert,
            // Delete, the function keys) reads as 0 and its scan code: it is
            // read whole and ignored, as the other screens ignore it.
            if (key == 0) {
                platform.ReadKey();
                continue;
            }
            // Every other key, Escape included, is a character of the field;
            // a full field refuses it, so the screen never shows more than the
            // text holds.
            if (text.size() >= kEntryTextLimit) continue;
            const char c = static_cast<char>(key);
            text.push_back(c);
            g.OutText(std::string_view(&c, 1));
        }

        if (text.empty()) return current;

        const std::optional<double> value = ParseFieldNumber(text);
        if (value && *value <= maximum && *value >= minimum && (accept == nullptr || accept(*value))) return *value;

        // The Error prompt: one beep, then "Error" blinking until a key waits.
        platform.Bell();
        g.MoveTo(x0, y0);
        ClearStrip(g, x0, y0);
        g.SetColor(kWhite);
        g.OutText("Error");
        g.SetColor(kCyan);
        g.OutText(" Press any Key");
        do {
            g.SetColor(kBlack);
            g.OutTextXY(x0, y0, "Error");
            platform.Pause(200);
            g.SetColor(kWhite);
            g.OutTextXY(x0, y0, "Error");
            platform.Pause(300);
        } while (!platform.KeyPressed());
        // The key is read whole, so the scan code of an extended key does not
        // become the first character of the next attempt.
        ReadCommandKey(platform);
    }
}

}  // namespace orbelia
