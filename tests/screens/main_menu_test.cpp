// The main menu: its lines, its keys, and the two sub-screens it comes back from.
#include "screens/main_menu.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "screen_fixture.hpp"

namespace orbelia {
namespace {

class MainMenuTest : public testing::ScreenTest {};

TEST_F(MainMenuTest, DrawsTheTitleHeadingsAndFiveTwoColourLines) {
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
    // atlas screen's result lines is left below the menu.
    for (int y = 300; y < kScreenHeight; ++y)
        for (int x = 0; x < kScreenWidth; ++x) ASSERT_EQ(g.ScreenPixel(x, y), kBlack) << x << "," << y;
}

}  // namespace
}  // namespace orbelia
