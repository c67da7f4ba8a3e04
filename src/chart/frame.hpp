// The sky chart: right ascension 24h at the left to 0h at the right, 25 pixels
// an hour; declination +50 at the top to -50 at the bottom, 2 pixels a degree.
// Chart co-ordinates are pixels relative to screen point (38, 35).
#pragma once

namespace orbelia {
class Graphics;

inline constexpr int kChartOriginX = 38;
inline constexpr int kChartOriginY = 35;
// 24 hours of right ascension at 25 pixels an hour.
inline constexpr int kChartWidth = 600;

// x = 600 - N(25 ra), y = 100 - N(2 dec), N to the nearest integer, halves to even.
int ChartXForRa(double ra_hours);
int ChartYForDec(double dec_degrees);

void DrawChartAxisLabels(Graphics& g);   // screen co-ordinates
void DrawChartFrame(Graphics& g);        // frame, then the chart viewport (38,35)-(638,479), clipped
void DrawChartTicks(Graphics& g);        // chart co-ordinates
void DrawEquatorAndEcliptic(Graphics& g);
}  // namespace orbelia
