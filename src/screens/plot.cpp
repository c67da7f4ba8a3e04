// The plot sequence: one complete plot screen, in the order the picture is
// built up (later steps draw over earlier ones).
#include "screens/plot.hpp"

#include "chart/drivers.hpp"
#include "chart/frame.hpp"
#include "chart/legend.hpp"
#include "chart/stars.hpp"
#include "chart/title.hpp"
#include "reduction/pipeline.hpp"
#include "platform/graphics.hpp"
#include "platform/platform.hpp"
#include "chart/date_panel.hpp"
#include "observer/plot_time.hpp"
#include "timeangle/calendar.hpp"
#include "timeangle/format.hpp"

namespace orbelia {

namespace {

constexpr double kSecondsPerDay = 86400.0;

double SecondsSinceMidnight(const ClockReading& c) {
    return c.hundredths / 100.0 + (c.hour * 3600 + c.minute * 60 + c.second);
}

}  // namespace

void SetProgramPalette(Graphics& g) {
    g.SetRGBPalette(0, 0, 0, 14);
    g.SetRGBPalette(20, 55, 45, 35);
}

TimeValues DrawPlot(Graphics& g, const ObservationInstant& instant, const ObserverSettings& settings, Clock& clock) {
    const double start = SecondsSinceMidnight(clock.Now());
    const PlotTime plot = ComputePlotTime(instant, settings);

    DrawTitle(g, 337, 8);
    DrawChartAxisLabels(g);
    DrawDatePanel(g, instant, plot.time);
    DrawChartLegend(g, instant.Year, settings.AtlasEpoch);
    DrawChartFrame(g);
    // The star field is a picture of the sky of the 20th and 21st centuries.
    if (instant.Year > 1900 && instant.Year < 2100) DrawStarField(g);
    DrawChartTicks(g);
    DrawEquatorAndEcliptic(g);
    PlotBodies(g, plot.inputs);

    double computing = SecondsSinceMidnight(clock.Now()) - start;
    // A plot that ran across midnight: the time of day started again at 0.
    if (computing < 0) computing += kSecondsPerDay;
    // Drawn in the text state the last body left: Small font, centred.
    g.SetColor(kWhite);
    g.OutTextXY(572, 223, FixedText(computing, 2) + " Sec");
    return plot.time;
}

}  // namespace orbelia
