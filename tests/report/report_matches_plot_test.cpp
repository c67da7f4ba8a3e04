// The report's cells are the texts the plot screen draws, at the cells' places.
#include <gtest/gtest.h>

#include <string>

#include "chart/body_table.hpp"
#include "chart/frame.hpp"
#include "report/report.hpp"
#include "platform/graphics.hpp"
#include "screens/plot.hpp"
#include "platform/scripted_platform.hpp"

namespace orbelia {
namespace {

// Row offsets below kChartOriginY, 14 pixels apart: 268 + 12 * 14 = 436. They are written out
// here, so moving a row on the screen needs a change here as well.
constexpr int kRowY[kTableRows] = {268, 282, 296, 310, 324, 338, 352, 366, 380, 394, 408, 422, 436};

struct Instant {
    int year, month, day, hour, minute;
    int tz;
    double lat, lon;
    int epoch;
};

class ReportMatchesPlot : public ::testing::TestWithParam<Instant> {};

// Draws the screen and computes the report from the same inputs, then compares both ways: a text
// at a cell's place must equal that cell, and a filled cell must have a text at its place.
TEST_P(ReportMatchesPlot, EveryCellIsDrawnWhereTheTableSays) {
    const Instant c = GetParam();
    ObservationInstant instant;
    instant.Year = c.year;
    instant.Month = c.month;
    instant.Day = c.day;
    instant.Hour = c.hour;
    instant.Minute = c.minute;
    ObserverSettings settings;
    settings.TimeZone = c.tz;
    settings.Latitude = c.lat;
    settings.Longitude = c.lon;
    settings.AtlasEpoch = c.epoch;

    Graphics g;
    g.SetTextLogging(true);
    ScriptedPlatform platform;
    DrawPlot(g, instant, settings, platform);

    const InstantReport report = ComputeInstantReport(instant, settings);
    int found = 0;
    for (int b = 0; b < kBodyCount; ++b) {
        const auto cells = BodyCells(report.bodies[b]);
        const int x = ColumnCentreX(report.bodies[b].body);
        for (int row = 0; row < kTableRows; ++row) {
            bool drawn = false;
            for (const DrawnText& t : g.TextLog()) {
                if (t.x == x && t.y == kChartOriginY + kRowY[row]) {
                    // Stops the test before an empty cell is dereferenced on the next line; a text
                    // drawn where the report has no cell is itself a failure.
                    ASSERT_TRUE(cells[row].has_value()) << InfoFor(report.bodies[b].body).name << " row " << row + 1;
                    EXPECT_EQ(t.text, *cells[row]) << InfoFor(report.bodies[b].body).name << " row " << row + 1;
                    drawn = true;
                }
            }
            EXPECT_EQ(drawn, cells[row].has_value()) << InfoFor(report.bodies[b].body).name << " row " << row + 1;
            // Counts a cell once, even if texts were drawn at its place more than once.
            found += drawn;
        }
    }
    // 117 places less 28 leave 89. The total guards against a run where screen and report are both
    // empty and every comparison passes.
    EXPECT_EQ(found, 9 * 13 - 26 - 2);  // all but the hatched cells and the phase name's two
    // The phase name spans the Mercury and Venus cells of row 7.
    bool phase = false;
    for (const DrawnText& t : g.TextLog())
        phase = phase || (t.x == kChartOriginX + 259 && t.y == kChartOriginY + 352 &&
                          t.text == PhaseName(report.bodies[1].PhaseIndex) && t.colour == kWhite);
    EXPECT_TRUE(phase);
    // And the date panel shows the report's panel texts.
    int panel = 0;
    // The panel texts are matched by content alone, wherever they stand, and a logged text adds at
    // most one to the count.
    for (const DrawnText& t : g.TextLog()) {
        panel += t.text == report.panel.date || t.text == report.panel.julian_date ||
                 t.text == report.panel.time || t.text == report.panel.sidereal_time;
    }
    EXPECT_EQ(panel, 4);
}

INSTANTIATE_TEST_SUITE_P(Instants, ReportMatchesPlot,
                         ::testing::Values(Instant{1994, 3, 15, 21, 30, 5, 41.25, 74.0, 2000},
                                           Instant{2000, 1, 1, 12, 0, 0, 0.0, 0.0, 2000},
                                           Instant{800, 7, 4, 3, 15, -3, -33.8678, -151.2, 1950},
                                           Instant{-4000, 2, 29, 23, 59, 12, 89.9, 179.9, -5000}),
                         [](const ::testing::TestParamInfo<Instant>& info) {
                             // Test names may hold only letters, digits and underscores, so the
                             // minus sign is spelled out: the last instant becomes minus4000_2_29.
                             const Instant& c = info.param;
                             return (c.year < 0 ? "minus" + std::to_string(-c.year) : std::to_string(c.year)) +
                                    "_" + std::to_string(c.month) + "_" + std::to_string(c.day);
                         });

}  // namespace
}  // namespace orbelia
