// The main menu: its lines, its keys, and the two sub-screens it comes back from.
#include "screens/main_menu.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "chart/title.hpp"
#include "screen_fixture.hpp"
#include "screens/screen_text.hpp"

namespace orbelia {
namespace {

class MainMenuTest : public testing::ScreenTest {};

TEST_F(MainMenuTest, DrawsTheTitleHeadingsAndSixTwoColourLines) {
    platform.AddKeys("q");
    MainMenu(session);

    const DrawnText title = LastAt(320, 10);
    EXPECT_EQ(title.text, "Orbelia");
    EXPECT_EQ(title.colour, kLightRed);
    for (const auto& [y, text] : std::vector<std::pair<int, std::string>>{
             {75, "Orbelia Main Menu"}, {90, "Yellow = Selection Key"}}) {
        const DrawnText t = LastAt(220, y);
        EXPECT_EQ(t.text, text);
        EXPECT_EQ(t.colour, kWhite);
        EXPECT_EQ(t.font, kBitmapFont);
    }
    struct Line {
        int y;
        const char* key;
        const char* rest;
    };
    const Line lines[] = {
        {140, "P", "lot ORBELIA (DOS Date and Time)"},
        {175, "I", "nput ORBELIA Variables Manually"},
        {210, "C", "reate New ORBELIA.DAT Disk File"},
        {245, "A", "tlas to Alt-Azimuth Conversion"},
        {280, "Q", "uit . . . Return to DOS"},
        // The sixth, added to the original five, 35 pixels below the fifth.
        {315, "R", "ise, Transit and Set for the Day"},
    };
    for (const Line& line : lines) {
        const DrawnText key = LastAt(220, line.y);
        EXPECT_EQ(key.text, line.key);
        EXPECT_EQ(key.colour, kYellow);
        EXPECT_EQ(key.font, kBitmapFont);
        const DrawnText rest = LastAt(228, line.y);
        EXPECT_EQ(rest.text, line.rest);
        EXPECT_EQ(rest.colour, kCyan);
        EXPECT_EQ(rest.horizontal, kLeftText);
        EXPECT_EQ(rest.vertical, kTopText);
    }
    EXPECT_EQ(session.SelectionKey, 'Q');
}

TEST_F(MainMenuTest, EitherCaseReturnsPlotInputOrQuit) {
    const std::vector<std::pair<std::string, char>> cases{
        {"p", 'P'}, {"P", 'P'}, {"i", 'I'}, {"I", 'I'}, {"q", 'Q'}, {"Q", 'Q'}};
    for (const auto& [keys, expected] : cases) {
        platform.AddKeys(keys);
        MainMenu(session);
        EXPECT_EQ(session.SelectionKey, expected) << keys;
    }
}

TEST_F(MainMenuTest, OtherKeysChangeNothing) {
    platform.AddKeys("\r");
    platform.AddKey(kKeyEscape);
    platform.AddExtendedKey(kScanDown);   // 0 then 80, the code of 'P'
    platform.AddExtendedKey(kScanF1 + 6);  // F7: 0 then 65, the code of 'A'
    platform.AddExtendedKey(kScanPageDown);  // 0 then 81, the code of 'Q'
    platform.AddKeys("xz 1m\b");
    platform.AddKeys("q");
    MainMenu(session);
    EXPECT_EQ(session.SelectionKey, 'Q');
    EXPECT_EQ(CountText("Orbelia Main Menu"), 1);   // drawn once, never redrawn
    EXPECT_EQ(platform.KeysLeft(), 0u);
    EXPECT_EQ(platform.Bells(), 0);
}

TEST_F(MainMenuTest, SettingsScreenAndAtlasScreenComeBackToAFreshMenu) {
    // C: the settings-file screen, Enter on every question.
    platform.AddKeys("c\r\r\r\r\r");
    // A: the atlas screen, no input of time, Enter at both prompts, M back.
    platform.AddKeys("an\r\rm");
    platform.AddKeys("i");
    MainMenu(session);
    EXPECT_EQ(session.SelectionKey, 'I');
    EXPECT_EQ(CountText("Orbelia Main Menu"), 3);
    EXPECT_TRUE(Drawn("Orbelia Disk Variables"));
    EXPECT_TRUE(Drawn("Atlas to Alt-Az Conversions"));
    EXPECT_EQ(FileBytes().size(), 40u);
    // The last screen drawn is the menu on a cleared screen: nothing of the
    // atlas screen's result lines is left below the menu, nor beside its
    // sixth line (y = 315 to 322, x = 220 to 483).
    for (int y = 300; y < kScreenHeight; ++y)
        for (int x = 0; x < kScreenWidth; ++x) {
            if (y >= 315 && y < 323 && x >= 220 && x < 220 + 8 * 33) continue;
            ASSERT_EQ(g.ScreenPixel(x, y), kBlack) << x << "," << y;
        }
}

// The menu as it stood with its original five lines, drawn from their table.
Graphics OriginalFiveLineMenu() {
    Graphics old;
    DrawTitle(old, 320, 10);
    TextAt(old, 220, 75, kWhite, "Orbelia Main Menu");
    TextAt(old, 220, 90, kWhite, "Yellow = Selection Key");
    const std::pair<int, std::pair<const char*, const char*>> lines[] = {
        {140, {"P", "lot ORBELIA (DOS Date and Time)"}}, {175, {"I", "nput ORBELIA Variables Manually"}},
        {210, {"C", "reate New ORBELIA.DAT Disk File"}}, {245, {"A", "tlas to Alt-Azimuth Conversion"}},
        {280, {"Q", "uit . . . Return to DOS"}}};
    for (const auto& [y, text] : lines) {
        TextAt(old, 220, y, kYellow, text.first);
        TextOn(old, kCyan, text.second);
    }
    return old;
}

TEST_F(MainMenuTest, TheSixthLineIsTheOnlyChangeToThePicture) {
    platform.AddKeys("q");
    MainMenu(session);
    const Graphics old = OriginalFiveLineMenu();
    // The letters of the sixth line, each alone on a cleared screen: its
    // pixels are theirs, the key letter in yellow, the rest in cyan.
    Graphics line;
    TextAt(line, 220, 315, kYellow, "R");
    TextOn(line, kCyan, "ise, Transit and Set for the Day");
    int yellow = 0, cyan = 0;
    for (int y = 0; y < kScreenHeight; ++y)
        for (int x = 0; x < kScreenWidth; ++x) {
            const bool in_line = y >= 315 && y < 323 && x >= 220 && x < 220 + 8 * 33;
            const int now = g.ScreenPixel(x, y);
            if (!in_line) {
                ASSERT_EQ(now, old.ScreenPixel(x, y)) << x << "," << y;
                continue;
            }
            ASSERT_EQ(old.ScreenPixel(x, y), kBlack) << x << "," << y;  // the band was empty
            ASSERT_EQ(now, line.ScreenPixel(x, y)) << x << "," << y;
            if (now == kYellow) {
                ++yellow;
                EXPECT_LT(x, 228) << "only the key letter is yellow";
            }
            if (now == kCyan) {
                ++cyan;
                EXPECT_GE(x, 228);
            }
            EXPECT_TRUE(now == kBlack || now == kYellow || now == kCyan) << x << "," << y;
        }
    // The letters are drawn: an R has some twenty pixels, the rest hundreds.
    EXPECT_GT(yellow, 15);
    EXPECT_GT(cyan, 300);
}

TEST_F(MainMenuTest, RShowsTheDayAndMComesBackToAFreshMenu) {
    for (const char* keys : {"rmq", "Rmq"}) {
        g.ClearTextLog();
        platform.AddKeys(keys);
        MainMenu(session);
        EXPECT_EQ(session.SelectionKey, 'Q') << keys;
        EXPECT_EQ(CountText("Rise, Transit and Set for the Day"), 1) << keys;
        EXPECT_EQ(CountText("Orbelia Main Menu"), 2) << keys;
        EXPECT_EQ(platform.KeysLeft(), 0u);
    }
}

}  // namespace
}  // namespace orbelia
