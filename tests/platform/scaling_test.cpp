/*
 * Checks the way from the 640 x 480 framebuffer to a window and back. PlacePicture chooses where
 * and how large the picture appears in an output, and FramebufferPoint uses that place to turn an
 * output position into a framebuffer pixel. TakeNewPicture keeps a copy of what was last shown and
 * reports whether pixels, palette or tap areas differ from it; that copy is then converted to
 * 32-bit colours. The last test covers how tap areas map a point to a key.
 */
#include "platform/scaling.hpp"

#include <gtest/gtest.h>

#include <vector>

namespace orbelia {
namespace {

// The expected place reads x, y, width, height, factor. A factor of 0 means that the size is not a
// whole multiple of 640 x 480.
struct PlaceCase {
    int width, height;
    PictureScaling scaling;
    PicturePlace want;
};

// Outputs in device pixels: the common laptop and desktop screens (less a
// browser's bars), a phone held both ways at 3 device pixels a CSS pixel,
// and windows smaller than the picture.
const PlaceCase kPlaceCases[] = {
    // Whole factors that nearly fill the space stay whole.
    {640, 480, PictureScaling::kFill, {0, 0, 640, 480, 1}},
    {1400, 1076, PictureScaling::kFill, {60, 58, 1280, 960, 2}},
    {1930, 1450, PictureScaling::kFill, {5, 5, 1920, 1440, 3}},
    {700, 536, PictureScaling::kFill, {30, 28, 640, 480, 1}},
    // Between whole factors: the largest size that fits.
    {1280, 776, PictureScaling::kFill, {123, 0, 1034, 776, 0}},
    {1366, 744, PictureScaling::kFill, {187, 0, 992, 744, 0}},
    {1024, 744, PictureScaling::kFill, {16, 0, 992, 744, 0}},
    {1170, 2300, PictureScaling::kFill, {0, 711, 1170, 877, 0}},   // a phone upright: its width
    {2532, 900, PictureScaling::kFill, {666, 0, 1200, 900, 0}},    // on its side: its height
    {400, 306, PictureScaling::kFill, {0, 3, 400, 300, 0}},
    {1280, 960, PictureScaling::kFill, {0, 0, 1280, 960, 2}},
    // Whole factors only.
    {1280, 776, PictureScaling::kWholeFactors, {320, 148, 640, 480, 1}},
    {1366, 744, PictureScaling::kWholeFactors, {363, 132, 640, 480, 1}},
    {1400, 1076, PictureScaling::kWholeFactors, {60, 58, 1280, 960, 2}},
    {400, 306, PictureScaling::kWholeFactors, {0, 3, 400, 300, 0}},
};

TEST(PlacePicture, FillsTheSpaceOrKeepsAWholeFactor) {
    for (const PlaceCase& c : kPlaceCases) {
        // For 1400 x 1076 the factor 2 leaves margins of (1400 - 1280) / 2 = 60 and (1076 - 960) /
        // 2 = 58. For 1280 x 776 filling gives a width of 776 * 4 / 3 = 1034 and x = (1280 - 1034)
        // / 2 = 123. An output smaller than the picture gets a shrunken one even with whole
        // factors requested.
        const PicturePlace got = PlacePicture(c.width, c.height, c.scaling);
        SCOPED_TRACE(std::to_string(c.width) + " x " + std::to_string(c.height) +
                     (c.scaling == PictureScaling::kFill ? " fill" : " whole"));
        EXPECT_EQ(got.x, c.want.x);
        EXPECT_EQ(got.y, c.want.y);
        EXPECT_EQ(got.width, c.want.width);
        EXPECT_EQ(got.height, c.want.height);
        EXPECT_EQ(got.factor, c.want.factor);
        // Smoothing is wanted just when the picture is shrunk, as in the 400 x 306 cases.
        EXPECT_EQ(NeedsSmoothScaling(got), got.width < 640);
    }
}

TEST(PlacePicture, TakesAtLeastNinetyPercentOfTheHeightOnLaptopScreens) {
    // 1366 x 768 and 1280 x 800, in a window and in full screen.
    for (const auto& [w, h] : std::vector<std::pair<int, int>>{{1366, 768}, {1280, 800}, {1366, 700}, {1280, 720}}) {
        const PicturePlace got = PlacePicture(w, h, PictureScaling::kFill);
        // Nine tenths in whole numbers, without rounding.
        EXPECT_GE(got.height * 10, h * 9) << w << " x " << h;
        EXPECT_LE(got.width, w);
        // Four by three to within a pixel.
        EXPECT_LE(std::abs(got.width * 3 - got.height * 4), 4) << w << " x " << h;
    }
}

TEST(PlacePicture, AnEmptyOutputShowsNothing) {
    const PicturePlace got = PlacePicture(0, 300, PictureScaling::kFill);
    EXPECT_EQ(got.width, 0);
    int fx = 0, fy = 0;
    // A picture of width 0 covers no point, so even its own corner must be refused.
    EXPECT_FALSE(FramebufferPoint(got, 0, 0, fx, fy));
}

TEST(FramebufferPoint, MapsTheOutputBackToThePicture) {
    const PicturePlace doubled = PlacePicture(1400, 1076, PictureScaling::kFill);   // at (60, 58), x2
    int fx = -1, fy = -1;
    ASSERT_TRUE(FramebufferPoint(doubled, 60, 58, fx, fy));
    EXPECT_EQ(fx, 0);
    EXPECT_EQ(fy, 0);
    // 1279.5 / 2 = 639.75, which is cut down to the last column, 639.
    ASSERT_TRUE(FramebufferPoint(doubled, 60 + 1279.5, 58 + 959.5, fx, fy));
    EXPECT_EQ(fx, 639);
    EXPECT_EQ(fy, 479);
    // The second output pixel of a doubled pair still belongs to framebuffer pixel 220.
    ASSERT_TRUE(FramebufferPoint(doubled, 60 + 2 * 220 + 1, 58 + 2 * 140 + 1, fx, fy));
    EXPECT_EQ(fx, 220);
    EXPECT_EQ(fy, 140);
    // (59.9 - 60) / 2 is -0.05, which plain truncation would turn into column 0, so the test for
    // outside has to come first. The right and lower edges are exclusive: 1280 / 2 would be column
    // 640.
    EXPECT_FALSE(FramebufferPoint(doubled, 59.9, 100, fx, fy));
    EXPECT_FALSE(FramebufferPoint(doubled, 60 + 1280, 100, fx, fy));
    EXPECT_FALSE(FramebufferPoint(doubled, 100, 58 + 960, fx, fy));

    const PicturePlace phone = PlacePicture(1170, 2300, PictureScaling::kFill);   // 1170 x 877 at y 711
    // The scale is fractional here: 1169.9 * 640 / 1170 = 639.9, still column 639.
    ASSERT_TRUE(FramebufferPoint(phone, 1169.9, 711 + 876.9, fx, fy));
    EXPECT_EQ(fx, 639);
    EXPECT_EQ(fy, 479);
}

TEST(TakeNewPicture, SeesChangesOfPixelsPaletteAndTapAreas) {
    Graphics g;
    ShownPicture shown;
    // Each call that returns true also stores the picture, which is why the same call right after
    // it returns false.
    EXPECT_TRUE(TakeNewPicture(shown, g));    // nothing shown yet
    EXPECT_FALSE(TakeNewPicture(shown, g));   // nothing changed
    g.PutPixel(10, 10, kYellow);
    EXPECT_TRUE(TakeNewPicture(shown, g));
    EXPECT_EQ(shown.pixels[10 * 640 + 10], kYellow);
    EXPECT_FALSE(TakeNewPicture(shown, g));
    // The colour numbers in the framebuffer stay the same here, so comparing pixels alone would
    // miss this change.
    g.SetRGBPalette(0, 0, 0, 14);
    EXPECT_TRUE(TakeNewPicture(shown, g));
    EXPECT_FALSE(TakeNewPicture(shown, g));
    g.AddTapArea(1, 2, 3, 4, 'P');
    EXPECT_TRUE(TakeNewPicture(shown, g));
    EXPECT_EQ(shown.taps.size(), 1u);
    EXPECT_FALSE(TakeNewPicture(shown, g));
    g.ClearDevice();   // the pixel and the area go
    EXPECT_TRUE(TakeNewPicture(shown, g));
    EXPECT_TRUE(shown.taps.empty());
}

TEST(TakeNewPicture, ConvertsThroughThePalette) {
    Graphics g;
    g.SetRGBPalette(0, 0, 0, 14);   // colour 0 dark blue: 14 of 63
    g.PutPixel(1, 0, kWhite);
    ShownPicture shown;
    ASSERT_TRUE(TakeNewPicture(shown, g));
    std::vector<std::uint32_t> argb(640 * 480);
    std::vector<std::uint8_t> rgba(640 * 480 * 4);
    PictureArgb(shown, argb.data());
    PictureRgba(shown, rgba.data());
    const Rgb blue = g.ColourRgb(0), white = g.ColourRgb(kWhite);
    // Alpha is in the top byte, then red, green and blue: the background (0, 0, 57) becomes
    // 0xFF000039.
    EXPECT_EQ(argb[0], 0xFF000000u | (std::uint32_t{blue.red} << 16) | (std::uint32_t{blue.green} << 8) | blue.blue);
    EXPECT_EQ(argb[1], 0xFF000000u | (std::uint32_t{white.red} << 16) | (std::uint32_t{white.green} << 8) | white.blue);
    // Four bytes a pixel in the order red, green, blue, alpha, so pixel 1 takes bytes 4 to 7 and
    // byte 2 is the blue of pixel 0.
    EXPECT_EQ(rgba[4], white.red);
    EXPECT_EQ(rgba[6], white.blue);
    EXPECT_EQ(rgba[7], 255);
    EXPECT_EQ(rgba[2], blue.blue);
    // Makes sure that the blue comparisons above were not met by plain zeros.
    EXPECT_NE(blue.blue, 0);
}

TEST(TapAreas, TheLastAreaAddedWinsAndRemovalTakesOnlyItsKey) {
    Graphics g;
    g.AddTapArea(0, 0, 100, 100, 'A');
    g.AddTapArea(50, 50, 60, 60, 'M');
    g.AddTapArea(200, 0, 639, 10, kTapField);
    EXPECT_EQ(g.TapKey(55, 55), 'M');
    // Corners are inclusive: (100, 100) still hits the area and (101, 100) misses it. A point in
    // no area gives -1.
    EXPECT_EQ(g.TapKey(100, 100), 'A');
    EXPECT_EQ(g.TapKey(101, 100), -1);
    EXPECT_EQ(g.TapKey(639, 10), kTapField);
    // The letters come back sorted, not in the order added, and kTapField is listed as '#'.
    EXPECT_EQ(TapLetters(g.TapAreas()), (std::vector<char>{'#', 'A', 'M'}));
    g.RemoveTapAreas(kTapField);
    EXPECT_EQ(g.TapKey(639, 10), -1);
    EXPECT_EQ(TapLetters(g.TapAreas()), (std::vector<char>{'A', 'M'}));
}

}  // namespace
}  // namespace orbelia
