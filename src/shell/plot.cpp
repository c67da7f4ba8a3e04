// The plot sequence: one complete plot screen, in the order the picture is
// built up (later steps draw over earlier ones).
#include "shell/plot.hpp"

#include "chart/drivers.hpp"
#include "chart/frame.hpp"
#include "chart/legend.hpp"
#include "chart/stars.hpp"
#include "chart/title.hpp"
#include "reduction/pipeline.hpp"
#include "platform/graphics.hpp"
#include "platform/platform.hpp"
#include "screens/session.hpp"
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

void DrawPlot(Session& session) {
    Graphics& g = session.g;
    const double start = SecondsSinceMidnight(session.platform.Now());

    DrawTitle(g, 337, 8);
    DrawChartAxisLabels(g);
    UpdateDatePanel(session);
    DrawChartLegend(g, session.instant.Year, session.settings.AtlasEpoch);
    DrawChartFrame(g);
    // The star field is a picture of the sky of the 20th and 21st centuries.
    if (session.instant.Year > 1900 && session.instant.Year < 2100) DrawStarField(g);
    DrawChartTicks(g);
    DrawEquatorAndEcliptic(g);
    PlotInputs inputs;
    inputs.T = session.time.CenturiesSince1900;
    inputs.LocalSiderealTime = session.time.LocalSiderealTime;
    inputs.Latitude = session.settings.Latitude;
    inputs.AtlasEpoch = session.settings.AtlasEpoch;
    PlotBodies(g, inputs);

    double computing = SecondsSinceMidnight(session.platform.Now()) - start;
    // A plot that ran across midnight: the time of day started again at 0.
    if (computing < 0) computing += kSecondsPerDay;
    // Drawn in the text state the last body left: Small font, centred.
    g.SetColor(kWhite);
    g.OutTextXY(572, 223, FixedText(computing, 2) + " Sec");
}

}  // namespace orbelia
