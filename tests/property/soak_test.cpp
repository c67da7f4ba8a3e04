// Many plots in one process, on one Graphics and one Session, as a long run of
// the program makes them: the memory high-water mark must stay flat once the
// first plots have set up what lives for the whole run.
//
// ORBELIA_SOAK_COUNT sets the number of plots, 10 000 by default (about 5 s
// in a Release build, 12 s under AddressSanitizer).
#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <string>
#include <vector>

#include "plot_checks.hpp"

#if defined(__SANITIZE_ADDRESS__)
#define ORBELIA_ASAN 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define ORBELIA_ASAN 1
#endif
#endif

namespace orbelia::property {
namespace {

constexpr long kDefaultSoakCount = 10000;
// Growth of the high-water mark allowed after the 100th plot.
constexpr long kGrowthBoundKiB = 256;

// A field of /proc/self/status in KiB ("VmHWM", "VmRSS"); -1 when missing.
long StatusKiB(const std::string& field) {
    std::ifstream in("/proc/self/status");
    std::string line;
    while (std::getline(in, line)) {
        if (line.compare(0, field.size() + 1, field + ":") == 0)
            return std::stol(line.substr(field.size() + 1));
    }
    return -1;
}

int DaysInMonth(int year, int month) {
    static constexpr int kDays[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    const bool leap = (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
    return month == 2 && leap ? 29 : kDays[month - 1];
}

// One hour later, carried through the Gregorian calendar.
void StepHour(ObservationInstant& t) {
    if (++t.Hour < 24) return;
    t.Hour = 0;
    if (++t.Day <= DaysInMonth(t.Year, t.Month)) return;
    t.Day = 1;
    if (++t.Month <= 12) return;
    t.Month = 1;
    ++t.Year;
}

TEST(SoakPlot, HourlyPlotsKeepTheMemoryHighWaterMarkFlat) {
    const long count = EnvironmentCount("ORBELIA_SOAK_COUNT", kDefaultSoakCount);
    ASSERT_GE(count, 100) << "the soak needs at least 100 plots";

    Graphics g;
    ScriptedPlatform platform;
    Session session(g, platform);
    // The text log on, as the tests draw; it is cleared before every plot.
    g.SetTextLogging(true);
    TableFont font;
    PlotChecker checker(font);

    PlotCase c;
    c.instant = ObservationInstant{2026, 1, 1, 0, 0, 0};
    c.settings.TimeZone = 5;
    c.settings.Latitude = 41.25;
    c.settings.Longitude = 74.0;
    c.settings.AtlasEpoch = 2000;

    struct Mark {
        long plot;
        long hwm_kib;
        long rss_kib;
    };
    std::vector<Mark> marks;
    marks.reserve(8);
    for (long n = 1; n <= count; ++n) {
        const auto thrown = DrawCase(session, c);
        ASSERT_FALSE(thrown) << "plot " << n << ", " << Describe(c) << ": " << *thrown;
        // Every hundredth plot is checked whole; the rest only drawn.
        if (n % 100 == 1) {
            const auto problems = checker.Check(session, c);
            ASSERT_TRUE(problems.empty()) << "plot " << n << ", " << Describe(c) << ": " << problems.front();
        }
        if (n == 1 || n == 100 || n == 1000 || n == 10000 || n == count)
            if (marks.empty() || marks.back().plot != n) marks.push_back({n, StatusKiB("VmHWM"), StatusKiB("VmRSS")});
        StepHour(c.instant);
    }

    std::printf("soak: %ld hourly plots, ending at %s\n", count, Describe(c).c_str());
    for (const Mark& m : marks) {
        std::printf("  after plot %6ld: VmHWM %ld KiB, VmRSS %ld KiB\n", m.plot, m.hwm_kib, m.rss_kib);
        RecordProperty("VmHWM_KiB_after_" + std::to_string(m.plot), std::to_string(m.hwm_kib));
    }
    ASSERT_GE(marks.front().hwm_kib, 0) << "no VmHWM in /proc/self/status";
    const long at100 = marks[1].hwm_kib;
    const long growth = marks.back().hwm_kib - at100;
    RecordProperty("VmHWM_growth_after_plot_100_KiB", std::to_string(growth));
    std::printf("  growth after plot 100: %ld KiB\n", growth);
#ifdef ORBELIA_ASAN
    // AddressSanitizer holds freed memory in quarantine, so its resident size
    // grows with every allocation whatever the program keeps; leaks are
    // LeakSanitizer's to find at exit.
    std::printf("  (AddressSanitizer build: the bound of %ld KiB is not applied)\n", kGrowthBoundKiB);
#else
    EXPECT_LT(growth, kGrowthBoundKiB) << "the high-water mark rose from " << at100 << " KiB after plot 100 to "
                                       << marks.back().hwm_kib << " KiB after plot " << marks.back().plot;
#endif
}

}  // namespace
}  // namespace orbelia::property
