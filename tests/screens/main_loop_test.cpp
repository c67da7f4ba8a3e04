// The main loop driven by scripted keys and clock readings: the key wait
// after a plot, replotting, the menu and manual input paths, the computing
// time written at the end of each plot, and the years with a star field.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "chart/tables/figures.hpp"
#include "chart/tables/stars.hpp"
#include "platform/graphics.hpp"
#include "screens/main_loop.hpp"
#include "screens/plot.hpp"
#include "platform/scripted_platform.hpp"
#include "screens/session.hpp"
#include "screens/sky_link.hpp"
#include "timeangle/calendar.hpp"

namespace orbelia {
namespace {

// A scripted platform that also keeps what the screen showed each time a
// key was asked for, so that a test can tell whether a key drew anything.
class RecordingPlatform : public ScriptedPlatform {
public:
    explicit RecordingPlatform(const Graphics& g) : g_(g) {}

    int ReadKey() override {
        const auto& pixels = g_.Pixels();
        frames.emplace_back(pixels.begin(), pixels.end());
        texts_drawn.push_back(g_.TextLog().size());
        return ScriptedPlatform::ReadKey();
    }

    std::vector<std::vector<std::uint8_t>> frames;
    std::vector<std::size_t> texts_drawn;

private:
    const Graphics& g_;
};

ClockReading At(int year, int month, int day, int hour, int minute, int second, int hundredths) {
    ClockReading c;
    c.year = year;
    c.month = month;
    c.day = day;
    c.hour = hour;
    c.minute = minute;
    c.second = second;
    c.hundredths = hundredths;
    return c;
}

// Each plot from the clock reads it three times: the start of the plot, the
// date panel's instant and the end of the plot.
void AddPlotClock(ScriptedPlatform& p, const ClockReading& start, const ClockReading& end) {
    p.AddClockReading(start);
    p.AddClockReading(start);
    p.AddClockReading(end);
}

class MainLoopTest : public ::testing::Test {
protected:
    void SetUp() override {
        std::string pattern = (std::filesystem::temp_directory_path() / "orbelia-shell-XXXXXX").string();
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        dir_ = pattern;
        session_.settings_path = (dir_ / "ORBELIA.DAT").string();
        g_.SetTextLogging(true);
        SetProgramPalette(g_);
    }
    void TearDown() override { std::filesystem::remove_all(dir_); }

    // ORBELIA.DAT: five little-endian doubles, the last the opening screen.
    void WriteSettings(double time_zone, double latitude, double longitude, double epoch,
                       double opening_screen) {
        const double values[5] = {time_zone, latitude, longitude, epoch, opening_screen};
        std::ofstream out(session_.settings_path, std::ios::binary);
        for (double v : values) {
            std::uint64_t bits = 0;
            std::memcpy(&bits, &v, sizeof bits);
            for (int i = 0; i < 8; ++i) out.put(static_cast<char>((bits >> (8 * i)) & 0xFF));
        }
        ASSERT_TRUE(out.good());
    }
    void OpenOnPlot() { WriteSettings(0, 0, 0, 2000, 0); }

    // The computing-time texts, one a plot.
    std::vector<DrawnText> SecondsTexts() const {
        std::vector<DrawnText> out;
        for (const DrawnText& t : g_.TextLog()) {
            if (t.text.size() > 4 && t.text.compare(t.text.size() - 4, 4, " Sec") == 0) out.push_back(t);
        }
        return out;
    }

    // Where in the text log each title was drawn (each screen starts with one).
    std::vector<std::size_t> TitleIndices() const {
        std::vector<std::size_t> out;
        const auto& log = g_.TextLog();
        for (std::size_t i = 0; i < log.size(); ++i) {
            if (log[i].text == "Orbelia" && log[i].colour == kLightRed) out.push_back(i);
        }
        return out;
    }

    std::size_t FindText(const std::string& text, std::size_t from = 0) const {
        const auto& log = g_.TextLog();
        for (std::size_t i = from; i < log.size(); ++i) {
            if (log[i].text == text) return i;
        }
        return log.size();
    }

    std::filesystem::path dir_;
    Graphics g_;
    RecordingPlatform platform_{g_};
    Session session_{g_, platform_};
};

TEST_F(MainLoopTest, QuitKeyAfterAPlotEndsTheLoopInEitherCase) {
    for (const char* quit : {"q", "Q"}) {
        SCOPED_TRACE(quit);
        OpenOnPlot();
        RecordingPlatform platform(g_);
        Session session(g_, platform);
        session.settings_path = session_.settings_path;
        platform.AddKeys(quit);
        EXPECT_EQ(RunMainLoop(session), 0);
        EXPECT_EQ(session.SelectionKey, 'Q');
        EXPECT_EQ(platform.KeysLeft(), 0u);
        EXPECT_EQ(platform.ClockReads(), 3);   // one plot, then nothing more
    }
}

TEST_F(MainLoopTest, OtherKeysAreIgnoredWithoutDrawingOrSound) {
    OpenOnPlot();
    platform_.AddKeys("x5 \r\x1b\x03\b.?");
    platform_.AddExtendedKey(kScanUp);
    platform_.AddExtendedKey(kScanF1);
    // Keys whose scan codes are the codes of command letters: Page Down 'Q',
    // Down 'P', Right 'M', Page Up 'I'.
    platform_.AddExtendedKey(kScanPageDown);
    platform_.AddExtendedKey(kScanDown);
    platform_.AddExtendedKey(kScanRight);
    platform_.AddExtendedKey(kScanPageUp);
    platform_.AddKey(248);
    platform_.AddKeys("q");
    EXPECT_EQ(RunMainLoop(session_), 0);

    EXPECT_EQ(platform_.KeysLeft(), 0u);
    ASSERT_EQ(platform_.frames.size(), 23u);
    for (std::size_t i = 1; i < platform_.frames.size(); ++i) {
        EXPECT_EQ(platform_.frames[i], platform_.frames[0]) << "the screen changed before key " << i;
        EXPECT_EQ(platform_.texts_drawn[i], platform_.texts_drawn[0]) << "text drawn before key " << i;
    }
    EXPECT_EQ(platform_.Bells(), 0);
    EXPECT_TRUE(platform_.Pauses().empty());
    EXPECT_EQ(platform_.ClockReads(), 3);
    EXPECT_EQ(SecondsTexts().size(), 1u);
}

TEST_F(MainLoopTest, PlotKeyReplotsWithAFreshClockReading) {
    OpenOnPlot();
    AddPlotClock(platform_, At(1994, 3, 15, 21, 30, 0, 0), At(1994, 3, 15, 21, 30, 0, 50));
    AddPlotClock(platform_, At(2001, 7, 4, 6, 5, 7, 0), At(2001, 7, 4, 6, 5, 8, 25));
    platform_.AddKeys("pq");
    EXPECT_EQ(RunMainLoop(session_), 0);
    EXPECT_EQ(platform_.ClockReads(), 6);

    ObservationInstant first;
    first.Year = 1994, first.Month = 3, first.Day = 15, first.Hour = 21, first.Minute = 30;
    ObservationInstant second;
    second.Year = 2001, second.Month = 7, second.Day = 4, second.Hour = 6, second.Minute = 5,
    second.Second = 7;
    const std::string first_date = MakeDatePanelTexts(first, ComputeTimeValues(first, 0, 0)).date;
    const std::string second_date = MakeDatePanelTexts(second, ComputeTimeValues(second, 0, 0)).date;
    ASSERT_NE(first_date, second_date);

    const auto titles = TitleIndices();
    ASSERT_EQ(titles.size(), 2u);
    EXPECT_LT(FindText(first_date), titles[1]);
    EXPECT_EQ(FindText(first_date, titles[1]), g_.TextLog().size());
    EXPECT_LT(FindText(second_date, titles[1]), g_.TextLog().size());
    EXPECT_EQ(session_.instant.Year, 2001);
    EXPECT_EQ(session_.instant.Second, 7);

    const auto seconds = SecondsTexts();
    ASSERT_EQ(seconds.size(), 2u);
    EXPECT_EQ(seconds[0].text, "0.50 Sec");
    EXPECT_EQ(seconds[1].text, "1.25 Sec");
}

struct ComputingTimeCase {
    ClockReading start, end;
    const char* expected;
};

TEST_F(MainLoopTest, ComputingTimeIsEndMinusStartOfTheTimeOfDay) {
    const ComputingTimeCase cases[] = {
        {At(1994, 3, 15, 10, 0, 0, 0), At(1994, 3, 15, 10, 0, 1, 87), "1.87 Sec"},
        {At(1994, 3, 15, 10, 0, 0, 0), At(1994, 3, 15, 10, 0, 0, 0), "0.00 Sec"},
        {At(1994, 3, 15, 12, 34, 56, 78), At(1994, 3, 15, 12, 35, 0, 1), "3.23 Sec"},
        {At(1994, 3, 15, 9, 59, 59, 99), At(1994, 3, 15, 10, 0, 0, 0), "0.01 Sec"},
        // Across midnight the time of day starts again at 0: still the time taken.
        {At(1994, 3, 15, 23, 59, 59, 50), At(1994, 3, 16, 0, 0, 1, 25), "1.75 Sec"},
        {At(1994, 12, 31, 23, 59, 0, 0), At(1995, 1, 1, 0, 1, 30, 5), "150.05 Sec"},
    };
    OpenOnPlot();
    for (const auto& c : cases) AddPlotClock(platform_, c.start, c.end);
    // The first plot, then one more for each P.
    platform_.AddKeys(std::string(std::size(cases) - 1, 'p') + "q");
    EXPECT_EQ(RunMainLoop(session_), 0);

    const auto seconds = SecondsTexts();
    ASSERT_EQ(seconds.size(), std::size(cases));
    for (std::size_t i = 0; i < seconds.size(); ++i) {
        SCOPED_TRACE(cases[i].expected);
        const DrawnText& t = seconds[i];
        EXPECT_EQ(t.text, cases[i].expected);
        EXPECT_EQ(t.x, 610);
        EXPECT_EQ(t.y, 258);
        EXPECT_EQ(t.colour, kWhite);
        EXPECT_EQ(t.font, kSmallFont);
        EXPECT_EQ(t.size, 4);
        EXPECT_EQ(t.horizontal, kCenterText);
        EXPECT_EQ(t.vertical, kCenterText);
    }
    // The computing time is the last text of its plot.
    EXPECT_EQ(g_.TextLog().back().text, cases[std::size(cases) - 1].expected);
}

TEST_F(MainLoopTest, StarFieldOnlyForTheYears1901To2099) {
    struct YearCase {
        int year;
        bool star_field;
    };
    const YearCase cases[] = {{1900, false}, {1901, true}, {2099, true}, {2100, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.year);
        Graphics g;
        g.SetTextLogging(true);
        SetProgramPalette(g);
        ScriptedPlatform platform;
        Session session(g, platform);
        session.settings_path = session_.settings_path;
        OpenOnPlot();
        platform.SetClock(At(c.year, 6, 21, 22, 0, 0, 0));
        platform.AddKeys("q");
        EXPECT_EQ(RunMainLoop(session), 0);

        int names = 0;
        for (const ConstellationName& name : kConstellationNames) {
            for (const DrawnText& t : g.TextLog()) {
                if (t.text == name.text && t.colour == kBlue && t.x == 38 + name.x && t.y == 35 + name.y) {
                    ++names;
                    break;
                }
            }
        }
        EXPECT_EQ(names, c.star_field ? kConstellationNameCount : 0);
        // The stars' pixels: nearly all in place with the star field (a few
        // lie under the bodies, the ecliptic or the labels), hardly any
        // (coincidences with the lines of the chart) without it.
        int stars_shown = 0;
        for (const StarRecord& s : kStars) {
            if (g.ScreenPixel(38 + s.x, 35 + s.y) == s.colour) ++stars_shown;
        }
        if (c.star_field) {
            EXPECT_GT(stars_shown, kStarCount * 9 / 10);
        } else {
            EXPECT_LT(stars_shown, kStarCount / 10);
        }
    }
}

TEST_F(MainLoopTest, WithoutASettingsFileTheMenuComesFirstAndItsQuitDrawsNoPlot) {
    platform_.AddKeys("q");
    EXPECT_EQ(RunMainLoop(session_), 0);
    EXPECT_EQ(session_.settings.OpeningScreen, 1);
    EXPECT_LT(FindText("Orbelia Main Menu"), g_.TextLog().size());
    EXPECT_TRUE(SecondsTexts().empty());
    EXPECT_EQ(platform_.ClockReads(), 0);
}

TEST_F(MainLoopTest, AFirstStartTakesTheComputersZoneToTheQuarterHour) {
    // No ORBELIA.DAT: the zone is the clock's offset in the program's sign,
    // the other defaults and the opening menu as ever; the plot's Julian
    // date is the one of that zone.
    struct Case {
        const char* where;
        long long seconds_east;
        double zone;
        const char* julian_date;   // 2026-01-15 09:00 local
    };
    const Case cases[] = {
        {"New York in winter", -5 * 3600, 5, "2461056.0833"},
        {"India", 5 * 3600 + 30 * 60, -5.5, "2461055.6458"},
        {"Nepal", 5 * 3600 + 45 * 60, -5.75, "2461055.6354"},
        {"Greenwich", 0, 0, "2461055.8750"},
        {"Kiribati", 14 * 3600, -14, "2461055.2917"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.where);
        g_.ClearTextLog();
        RecordingPlatform platform(g_);
        platform.SetUtcOffset(c.seconds_east);
        platform.SetClock(At(2026, 1, 15, 9, 0, 0, 0));
        Session session(g_, platform);
        session.settings_path = session_.settings_path;
        platform.AddKeys("pq");
        EXPECT_EQ(RunMainLoop(session), 0);
        EXPECT_EQ(session.settings.TimeZone, c.zone);
        EXPECT_EQ(session.settings.Latitude, 0.0);
        EXPECT_EQ(session.settings.Longitude, 0.0);
        EXPECT_EQ(session.settings.AtlasEpoch, 2000);
        EXPECT_EQ(session.settings.OpeningScreen, 1);
        EXPECT_LT(FindText("Orbelia Main Menu"), FindText(c.julian_date));
        EXPECT_LT(FindText(c.julian_date), g_.TextLog().size());
        EXPECT_FALSE(std::filesystem::exists(session_.settings_path));   // nothing written
    }
}

TEST_F(MainLoopTest, ASettingsFileKeepsItsZoneWhateverTheComputersAndADamagedOneTakesTheComputers) {
    platform_.SetUtcOffset(5 * 3600 + 30 * 60);
    OpenOnPlot();   // zone 0 in the file
    platform_.AddKeys("q");
    RunMainLoop(session_);
    EXPECT_EQ(session_.settings.TimeZone, 0.0);

    WriteSettings(std::nan(""), 41.25, 74, 1950, 0);
    RecordingPlatform platform(g_);
    platform.SetUtcOffset(-4 * 3600);
    Session session(g_, platform);
    session.settings_path = session_.settings_path;
    platform.AddKeys("q");
    RunMainLoop(session);
    EXPECT_EQ(session.settings.TimeZone, 4.0);
    EXPECT_EQ(session.settings.Latitude, 0.0);   // the defaults, not the damaged record's
    EXPECT_EQ(session.settings.OpeningScreen, 1);
}

TEST_F(MainLoopTest, MenuKeyAfterAPlotOpensTheMenuWhosePlotKeyPlotsAgain) {
    OpenOnPlot();
    platform_.AddKeys("mpq");
    EXPECT_EQ(RunMainLoop(session_), 0);
    const auto titles = TitleIndices();
    ASSERT_EQ(titles.size(), 3u);   // plot, menu, plot
    const std::size_t menu = FindText("Orbelia Main Menu");
    EXPECT_GT(menu, titles[1]);
    EXPECT_LT(menu, titles[2]);
    EXPECT_EQ(SecondsTexts().size(), 2u);
    EXPECT_EQ(platform_.ClockReads(), 6);
}

TEST_F(MainLoopTest, InputKeyAfterAPlotPlotsTheTypedInstant) {
    OpenOnPlot();
    AddPlotClock(platform_, At(2020, 1, 1, 8, 0, 0, 0), At(2020, 1, 1, 8, 0, 0, 40));
    // The manual input screen reads the clock for the date and for the time
    // it offers; then the plot reads it only for its start and end.
    platform_.AddClockReading(At(2020, 1, 1, 8, 0, 10, 0));
    platform_.AddClockReading(At(2020, 1, 1, 8, 0, 10, 0));
    platform_.AddClockReading(At(2020, 1, 1, 8, 0, 20, 0));
    platform_.AddClockReading(At(2020, 1, 1, 8, 0, 22, 10));
    platform_.AddKeys("i");
    platform_.AddKeys("1994.0315\r21.3\r\r\r\r\r");
    platform_.AddKeys("q");
    EXPECT_EQ(RunMainLoop(session_), 0);
    EXPECT_EQ(platform_.KeysLeft(), 0u);
    EXPECT_EQ(platform_.ClockReads(), 7);

    EXPECT_EQ(session_.instant.Year, 1994);
    EXPECT_EQ(session_.instant.Month, 3);
    EXPECT_EQ(session_.instant.Day, 15);
    EXPECT_EQ(session_.instant.Hour, 21);
    EXPECT_EQ(session_.instant.Minute, 30);
    const std::string typed_date =
        MakeDatePanelTexts(session_.instant, ComputeTimeValues(session_.instant, 0, 0)).date;
    const auto titles = TitleIndices();
    ASSERT_EQ(titles.size(), 3u);   // plot, manual input, plot
    EXPECT_LT(FindText(typed_date, titles[2]), g_.TextLog().size());
    const auto seconds = SecondsTexts();
    ASSERT_EQ(seconds.size(), 2u);
    EXPECT_EQ(seconds[0].text, "0.40 Sec");
    EXPECT_EQ(seconds[1].text, "2.10 Sec");
}

// A link opens straight on its plot, with its place for the run: the very
// frame the same values typed on the manual input screen give, and the
// settings file untouched. A bad link opens on the menu.
TEST_F(MainLoopTest, ALinkOpensOnItsPlotAndABadOneOnTheMenu) {
    WriteSettings(-3, 10, 20, 1950, 1);
    const std::vector<std::uint8_t> file_before = [&] {
        std::ifstream in(session_.settings_path, std::ios::binary);
        return std::vector<std::uint8_t>(std::istreambuf_iterator<char>(in), {});
    }();
    const ClockReading clock = At(2026, 3, 20, 21, 30, 0, 0);
    platform_.SetClock(clock);
    platform_.AddKeys("q");
    const SkyLink link = ParseSkyLink("?date=1994-03-15&time=21:30&tz=5&lat=41.15&lon=74&epoch=2000");
    EXPECT_EQ(RunMainLoopFromLink(session_, link), 0);
    ASSERT_EQ(platform_.frames.size(), 1u);
    EXPECT_EQ(TitleIndices().size(), 1u);
    EXPECT_EQ(session_.settings.TimeZone, 5);

    // The same plot by hand: I and the values typed.
    Graphics g;
    SetProgramPalette(g);
    RecordingPlatform typed(g);
    typed.SetClock(clock);
    Session by_hand(g, typed);
    by_hand.settings_path = session_.settings_path;
    typed.AddKeys("i1994.0315\r21.3\r5\r41.15\r74\r2000\rq");
    ASSERT_EQ(RunMainLoop(by_hand), 0);
    EXPECT_EQ(typed.frames.back(), platform_.frames.back());

    std::ifstream in(session_.settings_path, std::ios::binary);
    EXPECT_EQ(std::vector<std::uint8_t>(std::istreambuf_iterator<char>(in), {}), file_before);

    // A bad value: the menu, and the file's place.
    Graphics g2;
    RecordingPlatform bad(g2);
    Session with_bad(g2, bad);
    with_bad.settings_path = session_.settings_path;
    bad.AddKeys("q");
    EXPECT_EQ(RunMainLoopFromLink(with_bad, ParseSkyLink("date=1994-03-15&lat=95")), 0);
    EXPECT_EQ(with_bad.settings.TimeZone, -3);
    EXPECT_EQ(bad.ClockReads(), 0);   // no plot
}

}  // namespace
}  // namespace orbelia
