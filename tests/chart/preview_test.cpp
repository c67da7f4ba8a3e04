// Renders a plot-like screen (title, axis labels, legend, frame, ticks,
// equator and ecliptic, every symbol and Moon phase on the chart) into
// chart_preview.png in the build directory, for looking at, and checks a few
// of its pixels.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "chart/frame.hpp"
#include "chart/legend.hpp"
#include "chart/symbols.hpp"
#include "chart/title.hpp"
#include "platform/graphics.hpp"
#include "platform/png.hpp"

namespace orbelia {
namespace {

Graphics PlotLikeScreen() {
    Graphics g;
    g.SetRGBPalette(0, 0, 0, 14);     // the background shows dark blue
    g.SetRGBPalette(20, 55, 45, 35);  // colour 6 shows light tan
    DrawTitle(g, 337, 8);
    DrawChartAxisLabels(g);
    DrawChartLegend(g, 1994, 2000);
    DrawChartFrame(g);
    DrawChartTicks(g);
    DrawEquatorAndEcliptic(g);

    // Bodies in chart co-ordinates: the Sun on the ecliptic at 18h, the
    // planets along the chart, the eight Moon phases in a row.
    DrawSunSymbol(g, ChartXForRa(18.0), ChartYForDec(-23.0));
    DrawMercurySymbol(g, ChartXForRa(17.0), ChartYForDec(-25.0));
    DrawVenusSymbol(g, ChartXForRa(15.5), ChartYForDec(-16.0));
    DrawMarsSymbol(g, ChartXForRa(13.0), ChartYForDec(-5.0));
    DrawJupiterSymbol(g, ChartXForRa(11.0), ChartYForDec(6.0));
    DrawSaturnSymbol(g, ChartXForRa(9.0), ChartYForDec(17.0));
    DrawUranusSymbol(g, ChartXForRa(7.0), ChartYForDec(22.0));
    DrawNeptuneSymbol(g, ChartXForRa(5.0), ChartYForDec(22.0));
    for (int phase = 1; phase <= 8; ++phase) {
        DrawMoonSymbol(g, ChartXForRa(23.0 - 1.5 * phase), ChartYForDec(35.0), phase);
    }
    // A Sun cut by the left edge, with its copy 600 pixels over.
    DrawSunSymbol(g, 4, ChartYForDec(-40.0));
    DrawSunSymbol(g, 604, ChartYForDec(-40.0));
    return g;
}

TEST(ChartPreview, WritesThePlotLikeScreenAsPng) {
    const Graphics g = PlotLikeScreen();
    const std::string path = std::string(ORBELIA_BINARY_DIR) + "/chart_preview.png";
    std::filesystem::remove(path);
    ASSERT_TRUE(WritePng(g, path, 2));
    EXPECT_GT(std::filesystem::file_size(path), 1000u);

    // Frame corners, the equator, a tick, the ecliptic's lowest dot, the
    // legend's hatching, the Sun at 18h and the palette.
    EXPECT_EQ(g.ScreenPixel(37, 34), kWhite);
    EXPECT_EQ(g.ScreenPixel(639, 236), kWhite);
    EXPECT_EQ(g.ScreenPixel(38 + 200, 35 + 100), kRed);
    EXPECT_EQ(g.ScreenPixel(38 + 25, 35 + 3), kWhite);
    EXPECT_EQ(g.ScreenPixel(38 + 450, 35 + 54), kLightRed);
    EXPECT_EQ(g.ScreenPixel(297, 388), kBlack);
    int hatch = 0;
    for (int y = 370; y <= 377; ++y)
        for (int x = 150; x <= 157; ++x) hatch += g.ScreenPixel(x, y) == kDarkGray;
    EXPECT_GT(hatch, 8);
    EXPECT_EQ(g.ScreenPixel(38 + 150 - 6, 35 + 146), kYellow);
    EXPECT_EQ(g.ScreenPixel(38, 35 + 180), kYellow);     // the cut Sun's right half
    EXPECT_EQ(g.ScreenPixel(638, 35 + 180), kYellow);    // and its copy's left half
    EXPECT_EQ(g.ScreenPixel(0, 200), kBlack);
    const Rgb background = g.ColourRgb(kBlack);
    EXPECT_EQ(background.red, 0);
    EXPECT_EQ(background.green, 0);
    EXPECT_GT(background.blue, 0);
    const Rgb tan = g.ColourRgb(kBrown);
    EXPECT_GT(tan.red, tan.green);
    EXPECT_GT(tan.green, tan.blue);
    EXPECT_GT(tan.blue, 100);
}

}  // namespace
}  // namespace orbelia
