// The command lines of the screens are tap areas: a tap (or a click in the
// window) on one is read as its key.
#include <gtest/gtest.h>

#include <vector>

#include "chart/legend.hpp"
#include "platform/graphics.hpp"
#include "platform/scaling.hpp"
#include "platform/scripted_platform.hpp"
#include "screens/atlas_conversion.hpp"
#include "screens/field_entry.hpp"
#include "screens/main_menu.hpp"
#include "screens/rise_transit_set.hpp"
#include "screens/session.hpp"

namespace orbelia {
namespace {

// A scripted keyboard that keeps the tap areas on the screen at each key read.
struct Watch : ScriptedPlatform {
    explicit Watch(const Graphics& graphics) : g(graphics) {}
    int ReadKey() override {
        seen.push_back(g.TapAreas());
        return ScriptedPlatform::ReadKey();
    }
    const Graphics& g;
    std::vector<std::vector<TapArea>> seen;
};

TEST(ScreenTapAreas, EachMenuLineIsItsKey) {
    Graphics g;
    Watch watch(g);
    Session session(g, watch);
    watch.AddKeys("q");
    MainMenu(session);
    ASSERT_EQ(watch.seen.size(), 1u);
    const auto& areas = watch.seen[0];
    // The lines stand at y = 140, 175, ... 315 from x = 220; a tap anywhere
    // on the line or in the half of the gap next to it.
    const struct {
        int x, y, key;
    } cases[] = {
        {221, 143, 'P'}, {460, 140, 'P'}, {300, 128, 'P'}, {300, 160, 'P'}, {300, 175, 'I'},
        {300, 210, 'C'}, {300, 250, 'A'}, {300, 283, 'Q'}, {300, 300, 'Q'}, {300, 310, 'R'},
        {480, 318, 'R'}, {300, 335, 'R'}, {300, 345, -1},  {490, 318, -1},
        {300, 120, -1},  {210, 143, -1},  {500, 143, -1},  {300, 90, -1},
    };
    for (const auto& c : cases) EXPECT_EQ(TapKeyAt(areas, c.x, c.y), c.key) << c.x << ", " << c.y;
}

TEST(ScreenTapAreas, ThePlotsKeyBarWordsAreTheirKeys) {
    Graphics g;
    DrawChartLegend(g, 1994, 2000);
    const struct {
        int x, y, key;
    } cases[] = {
        {15, 269, 'M'}, {40, 269, 'M'}, {15, 284, 'I'}, {50, 284, 'I'}, {75, 269, 'P'},
        {100, 269, 'P'}, {75, 284, 'Q'}, {100, 290, 'Q'}, {63, 269, -1}, {15, 250, -1},
    };
    for (const auto& c : cases) EXPECT_EQ(g.TapKey(c.x, c.y), c.key) << c.x << ", " << c.y;
}

TEST(ScreenTapAreas, TheAtlasQuestionsLettersAreTheirKeys) {
    Graphics g;
    Watch watch(g);
    Session session(g, watch);
    // No input; R.A. 5h 34m 32s, Dec. -5 23 33; then the main menu.
    watch.AddKeys("n5.3432\r-5.2333\rm");
    AtlasConversionScreen(session);
    ASSERT_FALSE(watch.seen.empty());
    const auto& question = watch.seen.front();
    EXPECT_EQ(TapKeyAt(question, 415, 93), 'Y');
    EXPECT_EQ(TapKeyAt(question, 431, 93), 'N');
    EXPECT_EQ(TapKeyAt(question, 300, 93), -1);
    const auto& result = watch.seen.back();
    EXPECT_EQ(TapKeyAt(result, 230, 458), 'A');
    EXPECT_EQ(TapKeyAt(result, 220 + 8 * 18 + 20, 458), 'M');
    EXPECT_EQ(TapLetters(result), (std::vector<char>{'A', 'M'}));
}

TEST(ScreenTapAreas, TheRiseTransitSetKeyLinesWordsAreTheirKeys) {
    Graphics g;
    Watch watch(g);
    Session session(g, watch);
    session.instant = ObservationInstant{1994, 3, 15, 12, 0};
    session.instant_typed = true;
    watch.AddKeys("m");
    RiseTransitSetScreen(session);
    ASSERT_EQ(watch.seen.size(), 1u);
    const auto& areas = watch.seen[0];
    // "Next Day, Day Before, Today or Main Menu" at x = 220, y = 455.
    const struct {
        int x, y, key;
    } cases[] = {
        {221, 458, 'N'}, {280, 458, 'N'}, {310, 458, 'B'}, {370, 451, 'B'}, {400, 462, 'T'},
        {430, 458, 'T'}, {470, 458, 'M'}, {540, 458, 'M'}, {300, 440, -1}, {560, 458, -1},
    };
    for (const auto& c : cases) EXPECT_EQ(TapKeyAt(areas, c.x, c.y), c.key) << c.x << ", " << c.y;
    EXPECT_EQ(TapLetters(areas), (std::vector<char>{'N', 'B', 'T', 'M'}));
}

TEST(ScreenTapAreas, ANumberFieldIsOpenOnlyWhileItIsTyped) {
    Graphics g;
    Watch watch(g);
    Session session(g, watch);
    g.MoveTo(300, 140);
    watch.AddKeys("12\r");
    FieldEntry(session, 0.0, 100, 0);
    ASSERT_EQ(watch.seen.size(), 3u);
    for (const auto& areas : watch.seen) {
        EXPECT_EQ(TapKeyAt(areas, 400, 143), kTapField);
        EXPECT_EQ(TapLetters(areas), std::vector<char>{'#'});
    }
    EXPECT_TRUE(g.TapAreas().empty());
}

}  // namespace
}  // namespace orbelia
