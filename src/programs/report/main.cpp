// orbelia-report: the numbers of a plot without the window, for one instant
// or for a range of instants.
#include <unistd.h>

#include <cstdio>
#include <string>
#include <vector>

#include "report/almanac_run.hpp"
#include "report/eclipse_report.hpp"
#include "report/report.hpp"
#include "report/report_options.hpp"
#include "report/report_range.hpp"
#include "observer/plot_time.hpp"
#include "observer/settings.hpp"
#include "platform/clock.hpp"
#include "platform/graphics.hpp"
#include "platform/png.hpp"
#include "platform/platform.hpp"
#include "screens/plot.hpp"

namespace {

using namespace orbelia;

int Fail(const std::string& message) {
    std::fprintf(stderr, "orbelia-report: %s\n", message.c_str());
    return 2;
}

bool WriteAll(const std::string& text) {
    return std::fwrite(text.data(), 1, text.size(), stdout) == text.size() && std::fflush(stdout) == 0;
}

}  // namespace

int main(int argc, char** argv) {
    std::vector<std::string> args(argv + 1, argv + argc);
    const ParseOutcome parsed = ParseReportArgs(args);
    if (!parsed.ok) return Fail(parsed.error + " (see --help)");
    const ReportOptions& o = parsed.options;
    if (o.help) {
        std::fputs(ReportUsage(), stdout);
        return 0;
    }
    if (o.version) {
        std::fputs("orbelia-report " ORBELIA_VERSION "\n", stdout);
        return 0;
    }

    ObserverSettings settings = LoadSettings(kSettingsFileName);
    if (o.time_zone) settings.TimeZone = *o.time_zone;
    if (o.latitude) settings.Latitude = *o.latitude;
    if (o.longitude) settings.Longitude = *o.longitude;
    if (o.atlas_epoch) settings.AtlasEpoch = *o.atlas_epoch;

    if (o.almanac || o.events || o.eclipses) {
        const ClockReading clock = ReadLocalClock();
        const DaySpan span = o.almanac ? PlanAlmanacDays(o, clock.year, clock.month, clock.day) : PlanEventDays(o);
        if (!span.ok) return Fail(span.error);
        std::FILE* progress = isatty(STDERR_FILENO) ? stderr : nullptr;
        const bool written = o.almanac  ? WriteAlmanacDays(span, settings, o.form, stdout, progress)
                             : o.events ? WriteEvents(span, settings.TimeZone, o.form, stdout, progress)
                                        : WriteEclipses(span, settings, o.form, stdout, progress);
        if (!written) return Fail("writing the output failed");
        return 0;
    }

    if (o.from) {
        const RangePlan plan = PlanRange(o);
        if (!plan.ok) return Fail(plan.error);
        std::FILE* progress = isatty(STDERR_FILENO) ? stderr : nullptr;
        if (!WriteRange(plan, settings, o.form, stdout, progress)) return Fail("writing the output failed");
        return 0;
    }

    ObservationInstant instant = InstantFromClock(ReadLocalClock());
    if (o.date) {
        instant.Year = o.date->Year;
        instant.Month = o.date->Month;
        instant.Day = o.date->Day;
    }
    if (o.has_time) {
        instant.Hour = o.hour;
        instant.Minute = o.minute;
        instant.Second = o.second;
    }

    const InstantReport report = ComputeInstantReport(instant, settings);

    if (o.png_path) {
        // The plot screen exactly as the program draws it, for this instant.
        Graphics g;
        SetProgramPalette(g);
        SystemClock clock;
        DrawPlot(g, instant, settings, clock);
        if (!WritePng(g, *o.png_path)) return Fail("--png: cannot write " + QuotedArgument(*o.png_path));
        // Asked for a picture alone: the file is the output.
        if (o.form == OutputForm::Text) return 0;
    }

    std::string out;
    switch (o.form) {
        case OutputForm::Text: out = TextReport(report); break;
        case OutputForm::Json:
            AppendJson(out, report, 0);
            out += '\n';
            break;
        case OutputForm::Csv:
            AppendCsvHeader(out);
            AppendCsvRows(out, report);
            break;
    }
    if (!WriteAll(out)) return Fail("writing the output failed");
    return 0;
}
