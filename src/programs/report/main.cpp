// orbelia-report: the numbers of a plot without the window, for one instant
// or for a range of instants.
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "platform/clock.hpp"
#include "platform/graphics.hpp"
#include "platform/output.hpp"
#include "platform/platform.hpp"
#include "platform/png.hpp"
#include "platform/stop_signals.hpp"
#include "report/almanac_run.hpp"
#include "report/eclipse_report.hpp"
#include "report/report.hpp"
#include "report/report_options.hpp"
#include "report/report_range.hpp"
#include "observer/plot_time.hpp"
#include "observer/settings.hpp"
#include "screens/plot.hpp"

namespace {

using namespace orbelia;

int Fail(const std::string& message) {
    std::fprintf(stderr, "orbelia-report: %s\n", message.c_str());
    return 2;
}

int WriteFailed() { return Fail(std::string("writing the output failed: ") + std::strerror(errno)); }

// The exit status of a long job's end.
int Ended(JobEnd end) {
    switch (end) {
    case JobEnd::Written: return 0;
    case JobEnd::WriteFailed: return WriteFailed();
    case JobEnd::NoThread: return Fail(std::string("cannot start a worker thread: ") + std::strerror(errno));
    case JobEnd::OutOfMemory: return Fail("out of memory");
    case JobEnd::Stopped: return StopSignalExitStatus(CaughtStopSignal());
    }
    return 2;
}

int Run(int argc, char** argv) {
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

    // A file that is not a whole, in-range record gives the defaults; the
    // user of the command is told, so a place of 0, 0 is no mystery.
    const LoadedSettings loaded = ReadSettingsFile(kSettingsFileName);
    const std::string problem = SettingsFileProblem(kSettingsFileName, loaded.state);
    if (!problem.empty()) std::fprintf(stderr, "orbelia-report: %s\n", problem.c_str());
    ObserverSettings settings = loaded.settings;
    if (o.time_zone) settings.TimeZone = *o.time_zone;
    if (o.latitude) settings.Latitude = *o.latitude;
    if (o.longitude) settings.Longitude = *o.longitude;
    if (o.atlas_epoch) settings.AtlasEpoch = *o.atlas_epoch;

    // The long jobs write straight to the descriptor; SIGINT and SIGTERM end
    // them on a whole line.
    if (o.almanac || o.events || o.eclipses) {
        const ClockReading clock = ReadLocalClock();
        const DaySpan span = o.almanac ? PlanAlmanacDays(o, clock.year, clock.month, clock.day) : PlanEventDays(o);
        if (!span.ok) return Fail(span.error);
        CatchStopSignals();
        std::FILE* progress = StandardErrorIsTerminal() ? stderr : nullptr;
        return Ended(o.almanac  ? WriteAlmanacDays(span, settings, o.form, STDOUT_FILENO, progress)
                     : o.events ? WriteEvents(span, settings.TimeZone, o.form, STDOUT_FILENO, progress)
                                : WriteEclipses(span, settings, o.form, STDOUT_FILENO, progress));
    }

    if (o.from) {
        const RangePlan plan = PlanRange(o);
        if (!plan.ok) return Fail(plan.error);
        CatchStopSignals();
        std::FILE* progress = StandardErrorIsTerminal() ? stderr : nullptr;
        return Ended(WriteRange(plan, settings, o.form, STDOUT_FILENO, progress));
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
        if (*o.png_path == "-" && o.form != OutputForm::Text)
            return Fail("--png - writes the picture to standard output: it does not go with --json or --csv");
        // The plot screen exactly as the program draws it, for this instant.
        Graphics g;
        SetProgramPalette(g);
        SystemClock clock;
        DrawPlot(g, instant, settings, clock);
        const std::string error = WritePngFile(g, *o.png_path);
        if (!error.empty()) return Fail("--png: " + error);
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
    if (!WriteFully(STDOUT_FILENO, out.data(), out.size())) return WriteFailed();
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    const int status = Run(argc, argv);
    // Whatever went to standard output through stdio (--help, --version, a
    // PNG on "-") must have reached it, as GNU tools check.
    // A run that failed has said why already.
    std::string error;
    if (!CloseStandardOutput(error) && status == 0) {
        std::fprintf(stderr, "orbelia-report: %s\n", error.c_str());
        return 2;
    }
    return status;
}
