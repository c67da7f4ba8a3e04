// The date panel above the chart: the date, the Julian date, the time and the
// local sidereal time of the computation.
#include "chart/date_panel.hpp"

#include "chart/format_angle.hpp"
#include "platform/graphics.hpp"

namespace orbelia {

namespace {

// The panel's places: labels in yellow end where their white values begin.
struct PanelText {
    int x, y;
    const char* text;
};
constexpr PanelText kLabels[] = {
    {92, 5, "Date: "},
    {54, 17, "Julian Date: "},
    {527, 5, "Time: "},
    {477, 17, "Sidereal Time: "},
};
constexpr int kValueDateX = 127, kValueTimeX = 562;
constexpr int kRowTop = 5, kRowBottom = 17;

}  // namespace

void DrawDatePanel(Graphics& g, const ObservationInstant& instant, const TimeValues& values) {
    const DatePanelTexts t = MakeDatePanelTexts(instant, values);
    g.SetTextStyle(kSmallFont, 0, 4);
    g.SetColor(kYellow);
    for (const PanelText& label : kLabels) g.OutTextXY(label.x, label.y, label.text);
    g.SetColor(kWhite);
    g.OutTextXY(kValueDateX, kRowTop, t.date);
    g.OutTextXY(kValueDateX, kRowBottom, t.julian_date);
    g.OutTextXY(kValueTimeX, kRowTop, t.time);
    FormatAngle(g, values.LocalSiderealTime, kValueTimeX, kRowBottom, 'T', kWhite);
}

}  // namespace orbelia
