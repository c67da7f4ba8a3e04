// The star field: the generated star table, the constellation figures and
// names, and how DrawStarField puts them through the chart viewport.
#include "chart/stars.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <memory>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "chart/frame.hpp"
#include "chart/tables/figures.hpp"
#include "chart/tables/stars.hpp"
#include "chart_test_support.hpp"
#include "platform/graphics.hpp"
#include "platform/png.hpp"

namespace orbelia {
namespace {

using testing::CountColour;

using Pixel = std::pair<int, int>;   // screen x, y

int Sx(int x) { return x + kChartOriginX; }
int Sy(int y) { return y + kChartOriginY; }

bool HasStar(int x, int y, int colour) {
    return std::any_of(kStars.begin(), kStars.end(),
                       [&](const StarRecord& s) { return s.x == x && s.y == y && s.colour == colour; });
}

// ---------------------------------------------------------------- tables ---

TEST(StarTable, CountsByBrightnessClass) {
    int white = 0, light = 0, dark = 0;
    for (const StarRecord& s : kStars) {
        white += s.colour == kWhite;
        light += s.colour == kLightGray;
        dark += s.colour == kDarkGray;
    }
    EXPECT_EQ(kStars.size(), 1202u);
    EXPECT_EQ(white, 64);
    EXPECT_EQ(light, 339);
    EXPECT_EQ(dark, 799);
}

TEST(StarTable, OrderedByXThenYOneStarAPixelInsideTheChart) {
    for (std::size_t i = 0; i < kStars.size(); ++i) {
        const StarRecord& s = kStars[i];
        ASSERT_TRUE(s.x >= 0 && s.x <= 599 && s.y >= 0 && s.y <= 200) << i;
        if (i == 0) continue;
        const StarRecord& p = kStars[i - 1];
        // Strictly increasing (x, y): ordered, and no pixel twice.
        ASSERT_TRUE(p.x < s.x || (p.x == s.x && p.y < s.y))
            << "row " << i << ": (" << p.x << ", " << p.y << ") then (" << s.x << ", " << s.y << ")";
    }
    EXPECT_EQ(std::count_if(kStars.begin(), kStars.end(), [](const StarRecord& s) { return s.y == 0; }), 1);
    EXPECT_EQ(std::count_if(kStars.begin(), kStars.end(), [](const StarRecord& s) { return s.y == 200; }), 3);
}

TEST(StarTable, TellingRows) {
    EXPECT_EQ((std::vector<int>{kStars.front().x, kStars.front().y, kStars.front().colour}),
              (std::vector<int>{0, 86, 8}));
    EXPECT_EQ((std::vector<int>{kStars.back().x, kStars.back().y, kStars.back().colour}),
              (std::vector<int>{599, 112, 8}));
    struct Named {
        const char* name;
        int x, y, colour;
    };
    const std::vector<Named> named{
        {"Sirius", 431, 133, 15},  {"Betelgeuse", 452, 85, 15}, {"Rigel", 469, 116, 15},
        {"Vega", 135, 22, 15},     {"Arcturus", 243, 62, 15},   {"Antares", 188, 153, 15},
        {"Aldebaran", 485, 67, 15}, {"Deneb", 83, 9, 15},       {"Fomalhaut", 26, 159, 15},
        // alpha Per, the one star on the top row; alpha Ara on the bottom row.
        {"Mirfak", 515, 0, 15},    {"alpha Ara", 162, 200, 7}};
    for (const Named& n : named) EXPECT_TRUE(HasStar(n.x, n.y, n.colour)) << n.name;
}

// Each end of a figure line stops one or two pixels (|dx| + |dy|) short of a
// star, so every line joins two stars and no star is drawn over by its line.
TEST(FigureTable, EveryLineEndHasAStarOneOrTwoPixelsAway) {
    std::set<Pixel> stars;
    for (const StarRecord& s : kStars) stars.insert({s.x, s.y});
    const auto star_near = [&](int x, int y) {
        for (int dx = -2; dx <= 2; ++dx)
            for (int dy = -2; dy <= 2; ++dy) {
                const int d = std::abs(dx) + std::abs(dy);
                if (d >= 1 && d <= 2 && stars.count({x + dx, y + dy})) return true;
            }
        return false;
    };
    ASSERT_EQ(kFigureLines.size(), 156u);
    for (std::size_t i = 0; i < kFigureLines.size(); ++i) {
        const FigureLine& l = kFigureLines[i];
        EXPECT_TRUE(star_near(l.x1, l.y1)) << "line " << i + 1 << " start";
        EXPECT_TRUE(star_near(l.x2, l.y2)) << "line " << i + 1 << " end";
        EXPECT_TRUE(l.x1 >= 56 && l.x1 <= 596 && l.x2 >= 56 && l.x2 <= 596) << "line " << i + 1;
        EXPECT_TRUE(l.y1 >= 4 && l.y1 <= 186 && l.y2 >= 4 && l.y2 <= 186) << "line " << i + 1;
        if (i > 0) {
            EXPECT_LE(kFigureLines[i - 1].x1, l.x1) << "line " << i + 1;
        }
    }
}

TEST(FigureTable, SampleLines) {
    struct Row {
        int number, x1, y1, x2, y2;
    };
    const std::vector<Row> rows{{1, 56, 133, 64, 144},   {32, 132, 20, 134, 22},
                                {123, 453, 129, 460, 135}, {127, 458, 104, 455, 118},
                                {156, 586, 34, 596, 42}};
    for (const Row& r : rows) {
        const FigureLine& l = kFigureLines[static_cast<std::size_t>(r.number - 1)];
        EXPECT_EQ((std::vector<int>{l.x1, l.y1, l.x2, l.y2}), (std::vector<int>{r.x1, r.y1, r.x2, r.y2}))
            << "line " << r.number;
    }
}

TEST(FigureTable, ConstellationNames) {
    struct Name {
        std::string text;
        int x, y;
    };
    const std::vector<Name> expected{
        {"Andromeda", 520, 30}, {"Aquila", 68, 79},     {"Auriga", 413, 11},     {"Bootes", 240, 31},
        {"Canis Major", 364, 132}, {"Capricornus", 5, 145}, {"Cetus", 560, 138}, {"Corvus", 274, 148},
        {"Cygnus", 50, 11},     {"Gemini", 375, 31},    {"Hercules", 149, 12},   {"Hydra", 331, 108},
        {"Leo", 330, 39},       {"Lepus", 451, 146},    {"Lyra", 121, 33},       {"Ophiuchus", 190, 85},
        {"Orion", 425, 84},     {"Sagittarius", 77, 161}, {"Scorpio", 167, 157}};
    ASSERT_EQ(kConstellationNames.size(), expected.size());
    for (std::size_t i = 0; i < expected.size(); ++i) {
        const ConstellationName& n = kConstellationNames[i];
        EXPECT_EQ(n.text, expected[i].text) << i;
        EXPECT_EQ(n.x, expected[i].x) << expected[i].text;
        EXPECT_EQ(n.y, expected[i].y) << expected[i].text;
        EXPECT_LE(std::string(n.text).size(), 11u);
    }
}

// --------------------------------------------------------------- drawing ---

// The star field drawn as the plot screen draws it: over the white frame,
// through the clipped chart viewport, from whatever state came before.
std::unique_ptr<Graphics> DrawnField() {
    auto g = std::make_unique<Graphics>();
    g->SetColor(kWhite);
    g->Rectangle(37, 34, 639, 236);
    g->SetViewPort(38, 35, 638, 479, true);
    // A state unlike the one the star field sets, to show it sets its own.
    g->SetLineStyle(kSolidLine, 0, 1);
    g->SetTextStyle(kBitmapFont, 0, 1);
    g->SetTextJustify(kCenterText, kCenterText);
    g->SetColor(kYellow);
    g->SetTextLogging(true);
    DrawStarField(*g);
    return g;
}

// Screen pixels of the stars, and those within one pixel (a ring) of a white star.
struct StarPixels {
    std::set<Pixel> all;
    std::set<Pixel> ringed;
    StarPixels() {
        for (const StarRecord& s : kStars) {
            all.insert({Sx(s.x), Sy(s.y)});
            if (s.colour != kWhite) continue;
            for (int dx = -1; dx <= 1; ++dx)
                for (int dy = -1; dy <= 1; ++dy)
                    if (dx != 0 || dy != 0) ringed.insert({Sx(s.x + dx), Sy(s.y + dy)});
        }
    }
    bool Covered(int sx, int sy) const { return all.count({sx, sy}) || ringed.count({sx, sy}); }
};

TEST(DrawStarField, LeavesDottedLinesLightGreySmallFontLeftTop) {
    const auto g = DrawnField();
    EXPECT_EQ(g->GetLineStyle(), kUserBitLine);
    EXPECT_EQ(g->GetColor(), kLightGray);
    EXPECT_EQ(g->GetFont(), kSmallFont);
    EXPECT_EQ(g->GetTextSize(), 4);
    EXPECT_EQ(g->GetHorizontalJustify(), kLeftText);
    EXPECT_EQ(g->GetVerticalJustify(), kTopText);
    EXPECT_TRUE(testing::IsChartViewPort(g->GetViewPort()));
    // The names are written with OutText from MoveTo: the position is left
    // just after the last one.
    EXPECT_EQ(g->GetX(), 167 + g->TextWidth("Scorpio"));
    EXPECT_EQ(g->GetY(), 157);
}

TEST(DrawStarField, EveryWhiteStarHasALightGreyRingAndNoOtherStarHasOne) {
    const auto g = DrawnField();
    const StarPixels px;
    for (const StarRecord& s : kStars) {
        const int sx = Sx(s.x), sy = Sy(s.y);
        const int shown = g->ScreenPixel(sx, sy);
        if (px.ringed.count({sx, sy})) {
            // A ring of a neighbour may lie over it, or it over the ring.
            EXPECT_TRUE(shown == s.colour || shown == kLightGray) << s.x << ", " << s.y;
        } else {
            EXPECT_EQ(shown, s.colour) << s.x << ", " << s.y;
        }
        if (s.colour != kWhite) continue;
        for (int dx = -1; dx <= 1; ++dx)
            for (int dy = -1; dy <= 1; ++dy) {
                if ((dx == 0 && dy == 0) || s.y + dy < 0 || s.x + dx < 0) continue;   // cut by the viewport
                const int rx = sx + dx, ry = sy + dy;
                const int ring = g->ScreenPixel(rx, ry);
                if (px.all.count({rx, ry})) {
                    // A star next to a white one: its own colour, or the ring over it.
                    EXPECT_NE(ring, kBlack) << "ring of " << s.x << ", " << s.y;
                } else {
                    EXPECT_EQ(ring, kLightGray) << "ring of " << s.x << ", " << s.y << " at " << dx << ", " << dy;
                }
            }
    }
    // The other way round: grey pixels come only from grey stars and the
    // rings of the white ones, white pixels only from white stars.
    for (int sy = 35; sy <= 235; ++sy)
        for (int sx = 38; sx <= 638; ++sx) {
            const int c = g->ScreenPixel(sx, sy);
            const int cx = sx - kChartOriginX, cy = sy - kChartOriginY;
            if (c == kLightGray)
                EXPECT_TRUE(px.ringed.count({sx, sy}) || HasStar(cx, cy, kLightGray)) << cx << ", " << cy;
            else if (c == kWhite)
                EXPECT_TRUE(HasStar(cx, cy, kWhite)) << cx << ", " << cy;
            else if (c == kDarkGray)
                EXPECT_TRUE(HasStar(cx, cy, kDarkGray)) << cx << ", " << cy;
            else
                EXPECT_TRUE(c == kBlack || c == kBlue) << "colour " << c << " at " << cx << ", " << cy;
        }
}

TEST(DrawStarField, FigureLinesAreDottedBlue) {
    const auto g = DrawnField();
    const StarPixels px;
    // Every line begins with a set pixel of its pattern.
    for (std::size_t i = 0; i < kFigureLines.size(); ++i) {
        const FigureLine& l = kFigureLines[i];
        if (!px.Covered(Sx(l.x1), Sy(l.y1))) {
            EXPECT_EQ(g->ScreenPixel(Sx(l.x1), Sy(l.y1)), kBlue) << "line " << i + 1;
        }
    }
    // Along the straight lines the pixels alternate: blue at even steps from
    // the start, not blue at odd steps (where nothing else is drawn).
    const auto inside_other = [&](std::size_t skip, int x, int y) {
        for (std::size_t j = 0; j < kFigureLines.size(); ++j) {
            const FigureLine& o = kFigureLines[j];
            if (j != skip && x >= std::min(o.x1, o.x2) && x <= std::max(o.x1, o.x2) &&
                y >= std::min(o.y1, o.y2) && y <= std::max(o.y1, o.y2))
                return true;
        }
        return false;
    };
    int straight = 0, blue = 0, gaps = 0;
    for (std::size_t i = 0; i < kFigureLines.size(); ++i) {
        const FigureLine& l = kFigureLines[i];
        if (l.x1 != l.x2 && l.y1 != l.y2) continue;
        ++straight;
        const int n = std::max(std::abs(l.x2 - l.x1), std::abs(l.y2 - l.y1));
        const int step_x = l.x2 > l.x1 ? 1 : l.x2 < l.x1 ? -1 : 0;
        const int step_y = l.y2 > l.y1 ? 1 : l.y2 < l.y1 ? -1 : 0;
        for (int k = 0; k <= n; ++k) {
            const int x = l.x1 + k * step_x, y = l.y1 + k * step_y;
            if (px.Covered(Sx(x), Sy(y))) continue;
            const int c = g->ScreenPixel(Sx(x), Sy(y));
            if (k % 2 == 0) {
                EXPECT_EQ(c, kBlue) << "line " << i + 1 << " step " << k;
                ++blue;
            } else if (!inside_other(i, x, y)) {
                EXPECT_EQ(c, kBlack) << "line " << i + 1 << " step " << k;
                ++gaps;
            }
        }
    }
    EXPECT_EQ(straight, 11);
    EXPECT_GT(blue, 20);
    EXPECT_GT(gaps, 20);
}

TEST(DrawStarField, NamesInBlueSmallFontAtTheirChartPoints) {
    const auto g = DrawnField();
    const std::vector<DrawnText>& log = g->TextLog();
    ASSERT_EQ(log.size(), kConstellationNames.size());
    for (std::size_t i = 0; i < log.size(); ++i) {
        const ConstellationName& n = kConstellationNames[i];
        const DrawnText& t = log[i];
        EXPECT_EQ(t.text, n.text);
        EXPECT_EQ(t.x, Sx(n.x)) << n.text;
        EXPECT_EQ(t.y, Sy(n.y)) << n.text;
        EXPECT_EQ(t.font, kSmallFont) << n.text;
        EXPECT_EQ(t.size, 4) << n.text;
        EXPECT_EQ(t.colour, kBlue) << n.text;
        EXPECT_EQ(t.horizontal, kLeftText) << n.text;
        EXPECT_EQ(t.vertical, kTopText) << n.text;
        // Blue ink where the text stands.
        const int w = g->TextWidth(n.text), h = g->TextHeight(n.text);
        EXPECT_GT(CountColour(*g, kBlue, t.x, t.y, t.x + w - 1, t.y + h - 1), 3 * static_cast<int>(t.text.size()))
            << n.text;
    }
}

TEST(DrawStarField, CapricornusStartsAtChartX5AndIsNotCut) {
    const auto g = DrawnField();
    const auto t = testing::FindText(*g, "Capricornus");
    ASSERT_TRUE(t.has_value());
    EXPECT_EQ(t->x, Sx(5));
    EXPECT_EQ(t->y, Sy(145));

    // The same text drawn on an unclipped screen at the same place.
    Graphics ref;
    ref.SetTextStyle(kSmallFont, 0, 4);
    ref.SetTextJustify(kLeftText, kTopText);
    ref.SetColor(kBlue);
    ref.OutTextXY(Sx(5), Sy(145), "Capricornus");
    const StarPixels px;
    int ink = 0, left = kScreenWidth;
    for (int sy = 0; sy < kScreenHeight; ++sy)
        for (int sx = 0; sx < kScreenWidth; ++sx) {
            if (ref.ScreenPixel(sx, sy) != kBlue) continue;
            ++ink;
            left = std::min(left, sx);
            if (!px.Covered(sx, sy)) {
                EXPECT_EQ(g->ScreenPixel(sx, sy), kBlue) << sx << ", " << sy;
            }
        }
    EXPECT_GT(ink, 40);
    // Its first stroke is inside the chart, right of the viewport's edge.
    EXPECT_GE(left, 38);
    EXPECT_LE(left, 45);
}

TEST(DrawStarField, StaysInsideTheFrameWithTheBottomRowOnScreenRow235) {
    const auto g = DrawnField();
    // The frame is untouched: the top star's ring is cut by the viewport,
    // and no star on the bottom row is white.
    for (int x = 37; x <= 639; ++x) {
        ASSERT_EQ(g->ScreenPixel(x, 34), kWhite) << x;
        ASSERT_EQ(g->ScreenPixel(x, 236), kWhite) << x;
    }
    for (int y = 34; y <= 236; ++y) {
        ASSERT_EQ(g->ScreenPixel(37, y), kWhite) << y;
        ASSERT_EQ(g->ScreenPixel(639, y), kWhite) << y;
    }
    EXPECT_EQ(CountColour(*g, kWhite, 0, 0, 639, 33) + CountColour(*g, kWhite, 0, 237, 639, 479), 0);
    EXPECT_EQ(testing::CountInk(*g, 0, 237, 639, 479), 0);

    int bottom = 0;
    for (const StarRecord& s : kStars) {
        if (s.y != 200) continue;
        ++bottom;
        EXPECT_EQ(g->ScreenPixel(Sx(s.x), 235), s.colour) << s.x;
    }
    EXPECT_EQ(bottom, 3);
    EXPECT_EQ(g->ScreenPixel(Sx(515), 35), kWhite);   // alpha Per, top row
    EXPECT_EQ(g->ScreenPixel(Sx(514), 35), kLightGray);
    EXPECT_EQ(g->ScreenPixel(Sx(516), 36), kLightGray);
}

// Renders the star field in its frame to star_field.png in the build
// directory, to be looked at.
TEST(DrawStarField, RendersToPng) {
    Graphics g;
    g.SetRGBPalette(0, 0, 0, 14);
    g.SetRGBPalette(20, 55, 45, 35);
    g.SetColor(kWhite);
    g.Rectangle(37, 34, 639, 236);
    g.SetViewPort(38, 35, 638, 479, true);
    DrawStarField(g);
    const std::string path = std::string(ORBELIA_BINARY_DIR) + "/star_field.png";
    EXPECT_TRUE(WritePng(g, path, 2)) << path;
}

}  // namespace
}  // namespace orbelia
