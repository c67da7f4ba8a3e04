// The days --almanac and --events cover, and the options that do not go with them.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "report/almanac_run.hpp"
#include "report/report_options.hpp"

namespace orbelia {
namespace {

TEST(AlmanacOptions, OptionsAndDays) {
    // Runs one command line through both stages and returns the refusal, or an empty string. The
    // parser's error wins; a line that parses goes on to the planner of its mode, so an empty
    // result means both stages accepted it.
    const auto err = [](std::initializer_list<std::string> args) {
        const ParseOutcome p = ParseReportArgs(std::vector<std::string>(args));
        if (!p.ok) return p.error;
        ReportOptions o = p.options;
        // Bare --almanac names no day, so a fixed 2026, 1, 1 goes in here and the test reads no
        // clock.
        const DaySpan s = o.events ? PlanEventDays(o) : PlanAlmanacDays(o, 2026, 1, 1);
        return s.ok ? std::string() : s.error;
    };
    // The 1000-year limit has a case on each side: 1000-01-01 to 2000-01-01 is exactly 1000 years
    // and passes, one day more is refused. Messages are compared whole, so a change of wording
    // must be made here too.
    const struct {
        std::initializer_list<std::string> args;
        const char* message;  // "" when accepted
    } cases[] = {
        {{"--almanac"}, ""},
        {{"--almanac", "--date", "2024-02-29"}, ""},
        {{"--almanac", "--from", "2026-01-01", "--to", "2026-01-31", "--csv"}, ""},
        {{"--events", "--from", "1000-01-01", "--to", "2000-01-01"}, ""},
        {{"--almanac", "--events", "--from", "2026-01-01", "--to", "2026-01-02"}, "--almanac and --events: choose one"},
        {{"--events", "--from", "2026-01-02", "--to", "2026-01-01"}, "--to is before --from"},
        {{"--almanac", "--from", "2026-01-02", "--to", "2026-01-01"}, "--to is before --from"},
        {{"--events", "--from", "1000-01-01", "--to", "2000-01-02"},
         "--events covers at most 1000 years: --to is more than 1000 years after --from"},
        {{"--events", "--from", "2026-01-01"}, "--from and --to go together"},
        {{"--events"}, "--events needs --from and --to"},
        {{"--almanac", "--from", "2026-01-01", "--to", "2026-01-02", "--step", "1d"}, "--almanac does not take --step"},
        {{"--almanac", "--time", "12:00"}, "--almanac does not take --time: it covers whole days"},
        {{"--events", "--from", "2026-01-01T12:00", "--to", "2026-01-02"},
         "--events takes whole days: --from and --to as YYYY-MM-DD"},
        {{"--almanac", "--png", "x.png"}, "--png draws one instant: it does not go with --almanac"},
    };
    for (const auto& c : cases) EXPECT_EQ(err(c.args), c.message);
    // Days the calendar does not have are refused, whichever check sees them first.
    const struct {
        std::initializer_list<std::string> args;
        const char* day;
    } missing[] = {
        {{"--almanac", "--date", "1994-02-30"}, "1994-02-30"},
        {{"--almanac", "--date", "2023-02-29"}, "2023-02-29"},
        {{"--events", "--from", "2026-04-31", "--to", "2026-05-01"}, "2026-04-31"},
        {{"--almanac", "--from", "2026-01-01", "--to", "1900-02-29"}, "1900-02-29"},
        {{"--almanac", "--date", "1582-10-10"}, "1582-10-10"},
    };
    // Only the day itself is looked for, because the two stages may word the refusal differently.
    // The case ending in 1900-02-29 also runs backwards, and finding the day in the message shows
    // that the missing day is reported rather than the order.
    for (const auto& c : missing) EXPECT_NE(err(c.args).find(c.day), std::string::npos) << c.day;
}

}  // namespace
}  // namespace orbelia
