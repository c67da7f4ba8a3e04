#include "chart/frame.hpp"

#include <cmath>
#include <string>

#include "platform/graphics.hpp"
#include "timeangle/trig.hpp"

namespace orbelia {
namespace {

// Nearest integer, exact halves to the even neighbour (the default
// floating-point rounding mode).
int NearestEven(double v) { return static_cast<int>(std::nearbyint(v)); }

constexpr int kChartHeight = 200;   // +50 to -50 degrees at 2 pixels a degree
constexpr int kEquatorY = 100;
constexpr int kTickLength = 5;      // 6 pixels with both end points

}  // namespace

int ChartXForRa(double ra_hours) { return kChartWidth - NearestEven(25.0 * ra_hours); }

int ChartYForDec(double dec_degrees) { return kEquatorY - NearestEven(2.0 * dec_degrees); }

void DrawChartAxisLabels(Graphics& g) {
    g.SetColor(kWhite);
    g.SetTextStyle(kSmallFont, 0, 4);
    g.SetTextJustify(kCenterText, kCenterText);

    // Hours along the bottom, 24h at the left edge; "0h" sits four pixels in
    // from the right edge so that it stays on screen.
    for (int i = 1; i <= 24; ++i) {
        g.OutTextXY(638 - 25 * i, 243, std::to_string(i) + "h");
    }
    g.OutTextXY(634, 243, "0h");

    // Declination every 10 degrees down the left side; zero and the northern
    // values carry a plus sign.
    for (int j = 0; j <= 10; ++j) {
        const int v = (5 - j) * 10;
        std::string text;
        if (j <= 5) text += '+';
        text += std::to_string(v);
        text += kDegreeSign;
        g.MoveTo(21, 34 + 20 * j);
        g.OutText(text);
    }

    g.SetColor(kYellow);
    g.SetTextStyle(kBitmapFont, 0, 1);
    g.OutTextXY(339, 256, "Right Ascension");
    const std::string caption = "Declination";
    for (std::size_t k = 0; k < caption.size(); ++k) {
        g.OutTextXY(3, 96 + 8 * static_cast<int>(k), std::string(1, caption[k]));
    }

    g.SetTextJustify(kLeftText, kTopText);
}

void DrawChartFrame(Graphics& g) {
    g.SetColor(kWhite);
    g.SetLineStyle(kSolidLine, 0, 1);
    g.Rectangle(kChartOriginX - 1, kChartOriginY - 1, kChartOriginX + kChartWidth + 1,
                kChartOriginY + kChartHeight + 1);
    // The viewport reaches the bottom of the screen: the body table under the
    // chart is written through it too.
    g.SetViewPort(kChartOriginX, kChartOriginY, kChartOriginX + kChartWidth, kScreenHeight - 1,
                  true);
}

void DrawChartTicks(Graphics& g) {
    g.SetColor(kWhite);
    g.SetLineStyle(kSolidLine, 0, 1);
    for (int i = 0; i <= 24; ++i) {
        const int x = 25 * i;
        g.Line(x, 0, x, kTickLength);
        g.Line(x, kChartHeight - kTickLength, x, kChartHeight);
    }
    for (int j = 0; j <= 10; ++j) {
        const int y = 20 * j;
        g.Line(0, y, kTickLength, y);
        g.Line(kChartWidth - kTickLength, y, kChartWidth, y);
    }
}

void DrawEquatorAndEcliptic(Graphics& g) {
    g.SetColor(kRed);
    g.SetLineStyle(kSolidLine, 0, 1);
    g.Line(0, kEquatorY, kChartWidth, kEquatorY);

    // The ecliptic as a sine of amplitude 23 degrees over the 24 hours, sampled
    // every 12 minutes of right ascension, with a ring at each whole hour.
    // 19.1 = 120 / 2 pi to three figures, so the curve closes at x = 600.
    g.SetColor(kYellow);
    for (int i = 0; i <= 120; ++i) {
        const int x = 5 * i;
        const int y = NearestEven(kEquatorY + 46.0 * Sine(i / 19.1));
        g.PutPixel(x, y, kLightRed);
        if (i % 5 == 0) g.Circle(x, y, 1);
    }
}

}  // namespace orbelia
