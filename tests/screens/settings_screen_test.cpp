// The settings-file screen: the file's values in the prompts, the
// opening-screen question, the 40-byte record written, and a failed save.
#include "screens/settings_screen.hpp"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "screen_fixture.hpp"

namespace orbelia {
namespace {

class SettingsScreenTest : public testing::ScreenTest {};

TEST_F(SettingsScreenTest, WithoutAFileTheDefaultsAreShownAndEnterWritesThem) {
    session.settings.TimeZone = 7;   // in memory only: the file's values win
    platform.AddKeys("\r\r\r\r\r");
    SettingsFileScreen(session);

    struct Line {
        int y;
        int colour;
        std::string text;
    };
    const std::vector<Line> lines{
        {75, kWhite, "Orbelia Disk Variables"},
        {90, kWhite, "Parenthesis = Current Value"},
        {140, kCyan, "Time Zone 5=Est 4=Edst (0)? "},
        {155, kYellow, "0"},
        {190, kCyan, "Latitude [DD.MMSS] (0.0000)? "},
        {205, kYellow, "+0\xF8 0' 0\""},
        {240, kCyan, "Longitude [DD.MMSS] (0.0000)? "},
        {255, kYellow, "+0\xF8 0' 0\""},
        {290, kCyan, "Atlas Epoch (2000)? "},
        {305, kYellow, "2000"},
        {340, kCyan, "Opening Screen = "},
        {355, kYellow, "M"},
    };
    for (const Line& line : lines) {
        const auto texts = TextsAt(220, line.y);
        ASSERT_FALSE(texts.empty()) << line.y;
        EXPECT_EQ(texts.front().text, line.text) << line.y;
        EXPECT_EQ(texts.front().colour, line.colour) << line.y;
        EXPECT_EQ(texts.front().font, kBitmapFont) << line.y;
    }
    // The question's pieces follow one another: "Opening Screen = " is 17 cells.
    const int x = 220 + 8 * 17;
    EXPECT_EQ(LastAt(x, 340).text, "M");
    EXPECT_EQ(LastAt(x, 340).colour, kYellow);
    EXPECT_EQ(LastAt(x + 8, 340).text, "enu or ");
    EXPECT_EQ(LastAt(x + 64, 340).text, "P");
    EXPECT_EQ(LastAt(x + 64, 340).colour, kYellow);
    EXPECT_EQ(LastAt(x + 72, 340).text, "lot (M)? ");
    EXPECT_EQ(LastAt(x + 72, 340).colour, kCyan);

    const auto bytes = FileBytes();
    ASSERT_EQ(bytes.size(), 40u);
    EXPECT_EQ(Doubles(bytes), (std::vector<double>{0.0, 0.0, 0.0, 2000.0, 1.0}));
    EXPECT_EQ(session.settings.TimeZone, 0);
    EXPECT_EQ(session.SelectionKey, 'C');
    EXPECT_EQ(platform.Pauses(), std::vector<int>{1000});
    EXPECT_FALSE(Drawn("Write Attempt ORBELIA.DAT Failed"));
}

TEST_F(SettingsScreenTest, WithoutAFileTheZoneOfferedIsTheComputersAndAQuarterHourZoneIsSaved) {
    // The computer's clock in Nepal, 5 h 45 min ahead of UT.
    platform.SetUtcOffset(5 * 3600 + 45 * 60);
    platform.AddKeys("\r\r\r\r\r");
    SettingsFileScreen(session);
    EXPECT_EQ(LastAt(220, 140).text, "Time Zone 5=Est 4=Edst (-5.75)? ");
    EXPECT_EQ(LastAt(220, 155).text, "-5.75");
    EXPECT_EQ(Doubles(FileBytes()), (std::vector<double>{-5.75, 0.0, 0.0, 2000.0, 1.0}));

    // With the file there, its zone is offered, whatever the computer's.
    g.ClearTextLog();
    platform.SetUtcOffset(-5 * 3600);
    platform.AddKeys("3.5\r\r\r\r\r");
    SettingsFileScreen(session);
    EXPECT_EQ(LastAt(220, 140).text, "Time Zone 5=Est 4=Edst (-5.75)? ");
    EXPECT_EQ(LastAt(220, 155).text, "3.5");
    EXPECT_EQ(Doubles(FileBytes()), (std::vector<double>{3.5, 0.0, 0.0, 2000.0, 1.0}));

    // Between quarter hours: the Error prompt, nothing saved until a zone is taken.
    g.ClearTextLog();
    platform.AddKeys("-5.6\rk-5.5\r\r\r\r\r");
    SettingsFileScreen(session);
    EXPECT_EQ(platform.Bells(), 1);
    EXPECT_EQ(Doubles(FileBytes()), (std::vector<double>{-5.5, 0.0, 0.0, 2000.0, 1.0}));
}

TEST_F(SettingsScreenTest, TypedValuesAreSavedAndStayInMemory) {
    platform.AddKeys("5\r41.1500\r74\r1950\rp");
    SettingsFileScreen(session);
    EXPECT_EQ(Doubles(FileBytes()), (std::vector<double>{5.0, 41.25, 74.0, 1950.0, 0.0}));
    EXPECT_EQ(session.settings.TimeZone, 5);
    EXPECT_DOUBLE_EQ(session.settings.Latitude, 41.25);
    EXPECT_EQ(session.settings.OpeningScreen, 0);
    EXPECT_EQ(LastAt(220, 355).text, "P");
    EXPECT_EQ(LastAt(220, 205).text, "+41\xF8 15' 0\"");
    EXPECT_EQ(session.SelectionKey, 'C');

    // Opened again, the screen shows what was saved.
    g.ClearTextLog();
    platform.AddKeys("\r\r\r\r\r");
    SettingsFileScreen(session);
    EXPECT_EQ(LastAt(220, 140).text, "Time Zone 5=Est 4=Edst (5)? ");
    EXPECT_EQ(LastAt(220, 190).text, "Latitude [DD.MMSS] (41.1500)? ");
    EXPECT_EQ(LastAt(220, 240).text, "Longitude [DD.MMSS] (74.0000)? ");
    EXPECT_EQ(LastAt(220, 290).text, "Atlas Epoch (1950)? ");
    EXPECT_EQ(LastAt(220 + 8 * 17 + 72, 340).text, "lot (P)? ");
    EXPECT_EQ(Doubles(FileBytes()), (std::vector<double>{5.0, 41.25, 74.0, 1950.0, 0.0}));
}

TEST_F(SettingsScreenTest, TheOpeningScreenQuestion) {
    struct Case {
        double stored;        // the file's opening screen
        std::string keys;     // the answer, after keys that are ignored
        double written;
        const char* shown;    // the letter drawn under the question
    };
    const std::vector<Case> cases{
        {2.0, "\r", 2.0, "P"}, {0.0, "\r", 0.0, "P"}, {1.0, "\r", 1.0, "M"},
        {1.0, "p", 0.0, "P"},  {0.0, "m", 1.0, "M"},  {0.0, "M", 1.0, "M"},
        {1.0, "xq\x1b" "P", 0.0, "P"},
        // Right arrow and Down arrow (0, then 77 or 80) are not M and P.
        {2.0, std::string("\0M\0P\r", 5), 2.0, "P"},
    };
    for (const Case& c : cases) {
        WriteRecord({-4.0, 10.5, -20.25, 1900.0, c.stored});
        g.ClearTextLog();
        platform.AddKeys("\r\r\r\r" + c.keys);
        SettingsFileScreen(session);
        EXPECT_EQ(LastAt(220, 355).text, c.shown) << c.keys;
        EXPECT_EQ(Doubles(FileBytes()), (std::vector<double>{-4.0, 10.5, -20.25, 1900.0, c.written}))
            << c.keys;
        EXPECT_EQ(platform.KeysLeft(), 0u);
        EXPECT_EQ(session.SelectionKey, 'C');
    }
}

TEST_F(SettingsScreenTest, AFailedSaveIsReportedAndTheSettingsStayInMemory) {
    const std::vector<std::filesystem::path> unwritable{dir / "missing" / "ORBELIA.DAT", dir};
    for (const auto& path : unwritable) {
        session.settings_path = path.string();
        g.ClearTextLog();
        platform.AddKeys("5\r\r\r1950\rp");
        platform.AddExtendedKey(kScanDown);   // the key that ends the message, read whole
        SettingsFileScreen(session);

        const DrawnText first = LastAt(220, 390);
        EXPECT_EQ(first.text, "Write Attempt ORBELIA.DAT Failed") << path;
        EXPECT_EQ(first.colour, kLightRed);
        EXPECT_EQ(first.font, kBitmapFont);
        const DrawnText second = LastAt(220, 405);
        EXPECT_EQ(second.text, "Press any Key to Continue . . .");
        EXPECT_EQ(second.colour, kLightRed);
        EXPECT_EQ(platform.KeysLeft(), 0u);
        EXPECT_EQ(session.settings.TimeZone, 5);
        EXPECT_EQ(session.settings.AtlasEpoch, 1950);
        EXPECT_EQ(session.settings.OpeningScreen, 0);
        EXPECT_EQ(session.SelectionKey, 'C');
    }
    EXPECT_TRUE(std::filesystem::is_directory(dir));
    EXPECT_FALSE(std::filesystem::exists(dir / "missing"));
}

// Where the platform keeps files itself (the browser's storage) and cannot
// make the new record last, the screen says so and the file is what it was:
// the old bytes exactly, or no file when there was none.
TEST_F(SettingsScreenTest, AStorageThatCannotKeepTheRecordLeavesTheOldFile) {
    struct UnkeptStorage : ScriptedPlatform {
        bool PersistFiles() override {
            ++calls;
            return keeps;
        }
        int calls = 0;
        bool keeps = false;
    };
    const std::vector<std::uint8_t> odd_file{1, 2, 3, 4, 5, 6, 7};   // damaged: shorter than a record
    for (const bool had_file : {true, false}) {
        UnkeptStorage storage;
        Session s(g, storage);
        s.settings_path = session.settings_path;
        std::filesystem::remove(s.settings_path);
        if (had_file) {
            std::ofstream out(s.settings_path, std::ios::binary);
            out.write(reinterpret_cast<const char*>(odd_file.data()), static_cast<std::streamsize>(odd_file.size()));
        }
        g.ClearTextLog();
        storage.AddKeys("5\r\r\r1950\rpx");
        SettingsFileScreen(s);
        EXPECT_EQ(storage.calls, 1);
        EXPECT_EQ(LastAt(220, 390).text, "Write Attempt ORBELIA.DAT Failed") << had_file;
        EXPECT_EQ(storage.KeysLeft(), 0u);
        EXPECT_EQ(s.settings.TimeZone, 5);
        if (had_file) {
            EXPECT_EQ(FileBytes(), odd_file);
        } else {
            EXPECT_FALSE(std::filesystem::exists(s.settings_path));
        }
        // Nothing of the attempt is left beside it.
        EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir), std::filesystem::directory_iterator()),
                  had_file ? 1 : 0);

        // A storage that keeps it: saved, and no message.
        storage.keeps = true;
        g.ClearTextLog();
        storage.AddKeys("5\r\r\r1950\rp");
        SettingsFileScreen(s);
        EXPECT_EQ(storage.calls, 2);
        EXPECT_EQ(LastAt(220, 390).text, "");
        EXPECT_EQ(Doubles(FileBytes()), (std::vector<double>{5.0, 0.0, 0.0, 1950.0, 0.0}));
    }
}

// The record is kept the moment the last answer is given, before the screen
// stands for its second and before it shows any failure, so a page closed
// right after the answer keeps it; the tap areas of the question go with the
// next screen.
TEST_F(SettingsScreenTest, TheRecordIsKeptBeforeTheScreenPauses) {
    struct Storage : ScriptedPlatform {
        bool PersistFiles() override {
            pauses_at_persist = static_cast<int>(Pauses().size());
            file_at_persist = std::filesystem::exists(path);
            return true;
        }
        std::string path;
        int pauses_at_persist = -1;
        bool file_at_persist = false;
    };
    Storage storage;
    storage.path = session.settings_path;
    Session s(g, storage);
    s.settings_path = session.settings_path;
    storage.AddKeys("5\r\r\r1950\rm");
    SettingsFileScreen(s);
    EXPECT_EQ(storage.pauses_at_persist, 0);
    EXPECT_TRUE(storage.file_at_persist);
    EXPECT_EQ(storage.Pauses(), std::vector<int>{1000});
}

// The opening question's words are tap areas: Menu is M, Plot is P and the
// value shown in parentheses is Enter.
TEST_F(SettingsScreenTest, TheOpeningQuestionsWordsAreTapAreas) {
    struct Watch : ScriptedPlatform {
        const Graphics* g = nullptr;
        std::vector<TapArea> seen;
        int ReadKey() override {
            if (KeysLeft() == 1) seen = g->TapAreas();   // at the question
            return ScriptedPlatform::ReadKey();
        }
    };
    Watch watch;
    watch.g = &g;
    Session s(g, watch);
    s.settings_path = session.settings_path;
    watch.AddKeys("\r\r\r\rp");
    SettingsFileScreen(s);
    // "Opening Screen = " is 17 characters from x = 220; "Menu or " 8 more.
    EXPECT_EQ(TapKeyAt(watch.seen, 220 + 8 * 17 + 16, 343), 'M');
    EXPECT_EQ(TapKeyAt(watch.seen, 220 + 8 * 25 + 16, 343), 'P');
    EXPECT_EQ(TapKeyAt(watch.seen, 220 + 8 * 30 + 16, 343), kKeyEnter);
    EXPECT_EQ(TapKeyAt(watch.seen, 220 + 8 * 17 + 16, 360), -1);
    EXPECT_EQ(TapKeyAt(watch.seen, 100, 343), -1);
}

}  // namespace
}  // namespace orbelia
