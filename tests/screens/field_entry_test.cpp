// Typing a number: the grammar, the range, the echo, Backspace, the limit of
// ten characters and the blinking Error prompt.
#include "screens/field_entry.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <optional>
#include <string>
#include <vector>

#include "screen_fixture.hpp"
#include "platform/platform.hpp"

namespace orbelia {
namespace {

TEST(ParseFieldNumber, TheGrammarOfATypedNumber) {
    struct Case {
        const char* text;
        std::optional<double> value;
    };
    const std::vector<Case> cases{
        {"12", 12.0},         {"-12", -12.0},      {"+3", 3.0},          {" 41.2530", 41.2530},
        {"   -0.3", -0.3},    {"1e1", 10.0},       {"1E+2", 100.0},      {"25e-1", 2.5},
        {"0.0000", 0.0},      {"1994.0315", 1994.0315},
        {"", std::nullopt},   {" ", std::nullopt}, {"-", std::nullopt},  {"+", std::nullopt},
        {"12E", std::nullopt}, {"12e+", std::nullopt}, {"41.25x", std::nullopt},
        {"abc", std::nullopt}, {"12 ", std::nullopt}, {"1.2.3", std::nullopt},
        {"--1", std::nullopt}, {"e5", std::nullopt}, {"1e400", std::nullopt},
        {"\x1b", std::nullopt}, {"5\x1b", std::nullopt}, {"12.", std::nullopt},
        {".5", std::nullopt},  {"\t5", std::nullopt}, {"0x10", std::nullopt},
    };
    for (const Case& c : cases) {
        const std::optional<double> got = ParseFieldNumber(c.text);
        ASSERT_EQ(got.has_value(), c.value.has_value()) << '"' << c.text << '"';
        if (c.value) {
            EXPECT_DOUBLE_EQ(*got, *c.value) << '"' << c.text << '"';
        }
    }
}

class FieldEntryTest : public testing::ScreenTest {
protected:
    static constexpr int kX0 = 300;
    static constexpr int kY0 = 200;

    // The field placed as a screen places it: 8 x 8 font, position after the prompt.
    double Enter(std::string_view keys, double current, int maximum, int minimum) {
        platform.AddKeys(keys);
        g.SetTextStyle(kBitmapFont, 0, 1);
        g.MoveTo(kX0, kY0);
        return FieldEntry(session, current, maximum, minimum);
    }
    // Every pixel of the field's strip is background.
    bool StripIsClear() const {
        for (int y = kY0; y <= kY0 + 10; ++y)
            for (int x = kX0; x < kScreenWidth; ++x)
                if (g.ScreenPixel(x, y) != kBlack) return false;
        return true;
    }
};

TEST_F(FieldEntryTest, EnterAtOnceKeepsTheCurrentValueAndLeavesNoText) {
    session.EntryText = "stale";
    EXPECT_EQ(Enter("\r", 7.25, 12, -12), 7.25);
    EXPECT_TRUE(session.EntryText.empty());
    EXPECT_EQ(platform.Bells(), 0);
    EXPECT_TRUE(g.TextLog().empty());
}

TEST_F(FieldEntryTest, AcceptedValuesAreReturnedWithTheirText) {
    struct Case {
        const char* keys;
        int maximum, minimum;
        double value;
        const char* text;
    };
    const std::vector<Case> cases{
        {"12\r", 12, -12, 12.0, "12"},           {"-12\r", 12, -12, -12.0, "-12"},
        {"24\r", 24, 0, 24.0, "24"},             {"0\r", 24, 0, 0.0, "0"},
        {" 41.2530\r", 90, -90, 41.2530, " 41.2530"}, {"1e1\r", 12, -12, 10.0, "1e1"},
        {"-5000\r", 5000, -5000, -5000.0, "-5000"},    {"90.0000\r", 90, -90, 90.0, "90.0000"},
    };
    for (const Case& c : cases) {
        EXPECT_DOUBLE_EQ(Enter(c.keys, -99, c.maximum, c.minimum), c.value) << c.keys;
        EXPECT_EQ(session.EntryText, c.text);
    }
    EXPECT_EQ(platform.Bells(), 0);
    EXPECT_TRUE(platform.Pauses().empty());
}

TEST_F(FieldEntryTest, EachKeyIsEchoedInCyanAtTheAdvancingPosition) {
    Enter("-3.5\r", 0, 12, -12);
    const std::string typed = "-3.5";
    ASSERT_EQ(g.TextLog().size(), typed.size());
    for (std::size_t i = 0; i < typed.size(); ++i) {
        const DrawnText& t = g.TextLog()[i];
        EXPECT_EQ(t.text, std::string(1, typed[i]));
        EXPECT_EQ(t.x, kX0 + 8 * static_cast<int>(i));
        EXPECT_EQ(t.y, kY0);
        EXPECT_EQ(t.colour, kCyan);
        EXPECT_EQ(t.font, kBitmapFont);
    }
}

// A bad entry: one bell, the strip cleared, "Error" in white with the hint in
// cyan after it, one blink cycle (a key is already waiting), that key
// discarded, then a fresh attempt which Enter ends with the current value.
TEST_F(FieldEntryTest, BadEntriesRaiseTheErrorPromptAndAFreshAttemptFollows) {
    struct Case {
        const char* keys;
        int maximum, minimum;
    };
    const std::vector<Case> cases{
        {"12.5", 12, -12}, {"-13", 12, -12}, {"24.01", 24, 0}, {"41.25x", 90, -90},
        {"abc", 90, -90},  {"-", 90, -90},   {"12E", 90, -90}, {"1e999", 90, -90},
        {"91", 90, -90},   {"-0.5", 24, 0},
    };
    for (const Case& c : cases) {
        g.ClearTextLog();
        const int bells = platform.Bells();
        const std::size_t pauses = platform.Pauses().size();
        const double got = Enter(std::string(c.keys) + "\r" + "x" + "\r", 4.5, c.maximum, c.minimum);
        EXPECT_EQ(got, 4.5) << c.keys;
        EXPECT_TRUE(session.EntryText.empty()) << c.keys;
        EXPECT_EQ(platform.Bells(), bells + 1) << c.keys;
        EXPECT_EQ(std::vector<int>(platform.Pauses().begin() + static_cast<long>(pauses),
                                   platform.Pauses().end()),
                  (std::vector<int>{200, 300}))
            << c.keys;
        const auto at_field = TextsAt(kX0, kY0);
        // "Error" white, erased in black, shown again in white.
        std::vector<int> error_colours;
        for (const DrawnText& t : at_field)
            if (t.text == "Error") error_colours.push_back(t.colour);
        EXPECT_EQ(error_colours, (std::vector<int>{kWhite, kBlack, kWhite})) << c.keys;
        const DrawnText hint = LastAt(kX0 + 40, kY0);
        EXPECT_EQ(hint.text, " Press any Key");
        EXPECT_EQ(hint.colour, kCyan);
        // The key after the prompt cleared the strip: Enter left nothing drawn.
        EXPECT_TRUE(StripIsClear()) << c.keys;
        EXPECT_EQ(platform.KeysLeft(), 0u);
    }
}

// A platform whose key arrives only after a few looks at the keyboard.
class LateKeyPlatform : public ScriptedPlatform {
public:
    int waits = 0;
    bool KeyPressed() override {
        if (waits > 0) {
            --waits;
            return false;
        }
        return ScriptedPlatform::KeyPressed();
    }
};

TEST_F(FieldEntryTest, ErrorBlinksUntilAKeyWaitsAndEndsShown) {
    LateKeyPlatform late;
    Session s(g, late);
    // The key that ends the prompt ('z') is seen only at the fourth look.
    late.AddKeys("abc\rz3\r");
    late.waits = 3;
    g.SetTextStyle(kBitmapFont, 0, 1);
    g.MoveTo(kX0, kY0);
    EXPECT_EQ(FieldEntry(s, 0, 12, -12), 3.0);
    EXPECT_EQ(late.Bells(), 1);
    EXPECT_EQ(late.Pauses(), (std::vector<int>{200, 300, 200, 300, 200, 300, 200, 300}));
    // 'z' was discarded, so the new attempt reads only "3".
    EXPECT_EQ(s.EntryText, "3");
    // The blinking stops with "Error" shown: its last drawing was white.
    int last_error_colour = -1;
    for (const DrawnText& t : g.TextLog())
        if (t.text == "Error") last_error_colour = t.colour;
    EXPECT_EQ(last_error_colour, kWhite);
}

TEST_F(FieldEntryTest, BackspaceOnAnEmptyFieldDrawsNothing) {
    EXPECT_EQ(Enter("\b\b\r", 2.0, 12, -12), 2.0);
    EXPECT_TRUE(g.TextLog().empty());
    EXPECT_TRUE(StripIsClear());
    // Nor does it move the position: the next key is echoed at the start.
    g.ClearTextLog();
    EXPECT_EQ(Enter("\b7\r", 2.0, 12, -12), 7.0);
    ASSERT_EQ(g.TextLog().size(), 1u);
    EXPECT_EQ(g.TextLog()[0].x, kX0);
}

TEST_F(FieldEntryTest, BackspaceRemovesTheLastCharacterAndItsCell) {
    EXPECT_EQ(Enter("12\b\b\b5\b3\r", 0, 90, -90), 3.0);
    EXPECT_EQ(session.EntryText, "3");
    const DrawnText last = g.TextLog().back();
    EXPECT_EQ(last.text, "3");
    EXPECT_EQ(last.x, kX0);
    // Only the "3" is left in the strip.
    for (int y = kY0; y <= kY0 + 10; ++y)
        for (int x = kX0 + 8; x < kScreenWidth; ++x) ASSERT_EQ(g.ScreenPixel(x, y), kBlack) << x;
}

TEST_F(FieldEntryTest, TheEleventhCharacterIsRefused) {
    EXPECT_EQ(Enter("00000000019\r", 0, 12, -12), 1.0);
    EXPECT_EQ(session.EntryText, "0000000001");
    EXPECT_EQ(g.TextLog().size(), 10u);
    EXPECT_EQ(g.TextLog().back().x, kX0 + 72);
    // Backspace after a refused key removes a held character.
    g.ClearTextLog();
    EXPECT_EQ(Enter("12345678901\b\b\rk\r", 0, 5000, -5000), 0.0);
    EXPECT_EQ(platform.Bells(), 1);  // 12345678 is out of range
}

TEST_F(FieldEntryTest, EscapeIsACharacterThatDoesNotConvert) {
    platform.AddKey(kKeyEscape);
    platform.AddKeys("\r");
    // The key that ends the prompt is read whole when it has no character:
    // its scan code does not start the next attempt.
    platform.AddExtendedKey(kScanRight);
    EXPECT_EQ(Enter("8\r", 0, 12, -12), 8.0);
    EXPECT_EQ(platform.Bells(), 1);
    EXPECT_EQ(session.EntryText, "8");
    EXPECT_TRUE(Drawn("\x1b"));
}

TEST_F(FieldEntryTest, KeysWithoutACharacterAreIgnored) {
    const int scan_codes[] = {kScanUp,     kScanDown,   kScanLeft,     kScanRight,  kScanHome,
                              kScanEnd,    kScanDelete, kScanInsert,   kScanPageUp, kScanPageDown,
                              kScanF1,     kScanF1 + 9 /* F10 */};
    for (int scan : scan_codes) {
        g.ClearTextLog();
        platform.AddKeys("4");
        platform.AddExtendedKey(scan);
        platform.AddKeys("1.");
        platform.AddExtendedKey(scan);
        platform.AddExtendedKey(scan);
        platform.AddKeys("25");
        EXPECT_EQ(Enter("\r", 0, 90, -90), 41.25) << scan;
        EXPECT_EQ(session.EntryText, "41.25") << scan;
        std::string echoed;
        for (const DrawnText& t : g.TextLog()) echoed += t.text;
        EXPECT_EQ(echoed, "41.25") << scan;
        EXPECT_EQ(g.TextLog().back().x, kX0 + 4 * 8) << scan;
    }
    EXPECT_EQ(platform.Bells(), 0);
    // A full field ignores them too, and Backspace then removes its last character.
    platform.AddKeys("1234567890");
    platform.AddExtendedKey(kScanF1);
    platform.AddKeys("\b\b\b\b\b\b\b");
    EXPECT_EQ(Enter("\r", 0, 5000, -5000), 123.0);
    EXPECT_EQ(platform.KeysLeft(), 0u);
    // Alone, they leave the field empty: Enter keeps the current value.
    platform.AddExtendedKey(kScanUp);
    platform.AddExtendedKey(kScanDelete);
    EXPECT_EQ(Enter("\r", 7.5, 12, -12), 7.5);
    EXPECT_EQ(platform.Bells(), 0);
}

}  // namespace
}  // namespace orbelia
