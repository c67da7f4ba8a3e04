// The palette as the PNG shows it, and the sample screen render.
#include <gtest/gtest.h>

#include <png.h>

#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/graphics.hpp"
#include "platform/png.hpp"

namespace orbelia {
namespace {

// Pixels are stored row by row without padding. At does no bounds check, so callers must keep x
// below width and y below height.
struct Image {
    int width = 0, height = 0;
    std::vector<Rgb> pixels;
    Rgb At(int x, int y) const { return pixels[static_cast<std::size_t>(y) * width + x]; }
};

// Reads an 8-bit RGB PNG back with libpng.
bool ReadPng(const std::string& path, Image& out) {
    // libpng's simplified reader wants a zeroed struct with the version set. Reading the header
    // fills in width and height, and the format chosen after that decides what the second call
    // delivers.
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_file(&image, path.c_str())) return false;
    image.format = PNG_FORMAT_RGB;
    // The size macro works from width, height and format, so the buffer can be sized only after
    // the format is set.
    std::vector<png_byte> buffer(PNG_IMAGE_SIZE(image));
    // A row stride of 0 means tightly packed rows, so pixel i starts at byte 3 * i. The output is
    // filled in after this succeeds, and a failed read leaves it as it was.
    if (!png_image_finish_read(&image, nullptr, buffer.data(), 0, nullptr)) return false;
    out.width = static_cast<int>(image.width);
    out.height = static_cast<int>(image.height);
    out.pixels.resize(static_cast<std::size_t>(out.width) * out.height);
    for (std::size_t i = 0; i < out.pixels.size(); ++i)
        out.pixels[i] = Rgb{buffer[3 * i], buffer[3 * i + 1], buffer[3 * i + 2]};
    return true;
}

bool Same(Rgb a, Rgb b) { return a.red == b.red && a.green == b.green && a.blue == b.blue; }

// ORBELIA_BINARY_DIR has to be defined by the build as a string; the tests write their pictures
// there.
std::string OutPath(const std::string& name) {
    return std::string(ORBELIA_BINARY_DIR) + "/" + name;
}

TEST(Palette, DefaultsAreTheSixteenEgaColours) {
    const Graphics g;
    // Turns a 6-bit level, 0 to 63, into 8 bits; adding 31 before the division rounds to the
    // nearest value. Level 42 gives (10710 + 31) / 63 = 170, level 21 gives 85 and level 63 gives
    // 255.
    const auto eight = [](int level) { return static_cast<std::uint8_t>((level * 255 + 31) / 63); };
    struct Case { int index, r, g, b; };
    const Case cases[] = {{0, 0, 0, 0},     {1, 0, 0, 42},    {6, 42, 21, 0},   {7, 42, 42, 42},
                          {8, 21, 21, 21},  {9, 21, 21, 63},  {12, 63, 21, 21}, {14, 63, 63, 21},
                          {15, 63, 63, 63}, {3, 0, 42, 42},   {13, 63, 21, 63}};
    for (const Case& c : cases) {
        const Rgb rgb = g.ColourRgb(c.index);
        EXPECT_TRUE(Same(rgb, Rgb{eight(c.r), eight(c.g), eight(c.b)})) << c.index;
    }
    EXPECT_EQ(g.ColourRgb(15).red, 255);
    EXPECT_EQ(g.ColourRgb(8).red, 85);
}

TEST(Palette, RegistersTwentyAndZeroRecolourTheStartUpColours) {
    Graphics g;
    // Colour 6 is displayed through register 20, not register 6. Level 55 becomes (14025 + 31) /
    // 63 = 223, 45 becomes 182 and 35 becomes 142; the blue level 14 in the next line becomes 57.
    g.SetRGBPalette(20, 55, 45, 35);
    g.SetRGBPalette(0, 0, 0, 14);
    EXPECT_TRUE(Same(g.ColourRgb(kBrown), Rgb{223, 182, 142}));
    EXPECT_TRUE(Same(g.ColourRgb(kBlack), Rgb{0, 0, 57}));
    // Register 6 is not what colour 6 shows.
    g.SetRGBPalette(6, 63, 0, 0);
    EXPECT_TRUE(Same(g.ColourRgb(kBrown), Rgb{223, 182, 142}));
}

TEST(Png, ShowsTheFramebufferThroughThePalette) {
    Graphics g;
    g.SetFillStyle(kSolidFill, kBrown);
    g.Bar(10, 10, 19, 19);
    // The last pixel of the screen, to catch a picture that is cut short or shifted.
    g.PutPixel(639, 479, kWhite);
    const std::string path = OutPath("palette_test.png");
    ASSERT_TRUE(WritePng(g, path));
    Image before;
    ASSERT_TRUE(ReadPng(path, before));
    ASSERT_EQ(before.width, 640);
    ASSERT_EQ(before.height, 480);
    // Checked against the palette and then against fixed numbers, so an error shared by ColourRgb
    // and the writer would still show.
    EXPECT_TRUE(Same(before.At(15, 15), g.ColourRgb(kBrown)));
    EXPECT_TRUE(Same(before.At(15, 15), Rgb{170, 85, 0}));
    EXPECT_TRUE(Same(before.At(639, 479), Rgb{255, 255, 255}));
    EXPECT_TRUE(Same(before.At(0, 0), Rgb{0, 0, 0}));

    // Nothing is redrawn after this: the framebuffer holds colour numbers, so the new palette
    // alone must change the picture.
    g.SetRGBPalette(20, 55, 45, 35);
    g.SetRGBPalette(0, 0, 0, 14);
    // Replaces the first file at twice the size. Framebuffer pixel (x, y) becomes the 2 x 2 block
    // from (2x, 2y), so the bar from 10 to 19 covers 20 to 39 and (40, 40) is background.
    ASSERT_TRUE(WritePng(g, path, 2));
    Image after;
    ASSERT_TRUE(ReadPng(path, after));
    ASSERT_EQ(after.width, 1280);
    ASSERT_EQ(after.height, 960);
    for (auto [x, y] : {std::pair{20, 20}, {39, 39}, {30, 25}})
        EXPECT_TRUE(Same(after.At(x, y), Rgb{223, 182, 142})) << x << "," << y;
    EXPECT_TRUE(Same(after.At(40, 40), Rgb{0, 0, 57}));
    EXPECT_TRUE(Same(after.At(1279, 959), Rgb{255, 255, 255}));
    // The white pixel (639, 479) fills columns 1278 and 1279, so column 1277 still belongs to its
    // left neighbour.
    EXPECT_TRUE(Same(after.At(1277, 958), Rgb{0, 0, 57}));
    // The temporary file must be gone once the picture is in place.
    EXPECT_FALSE(std::filesystem::exists(path + ".tmp"));
}

TEST(Png, FailsCleanlyOnAnUnwritablePath) {
    const Graphics g;
    const std::string dir = OutPath("no_such_directory");
    // Clears what an earlier run may have left, so that the check below shows WritePng did not
    // create the directory.
    std::filesystem::remove_all(dir);
    EXPECT_FALSE(WritePng(g, dir + "/x.png"));
    EXPECT_FALSE(std::filesystem::exists(dir));
    // A directory in the way of the final name: the temporary file is removed.
    const std::string blocked = OutPath("png_blocked");
    // The inner directory keeps the blocked one from being empty, so a file cannot take its place.
    std::filesystem::create_directories(blocked + "/inner");
    EXPECT_FALSE(WritePng(g, blocked));
    EXPECT_FALSE(std::filesystem::exists(blocked + ".tmp"));
    // A scale of 0 is refused, and no file may appear for it.
    EXPECT_FALSE(WritePng(g, OutPath("bad_scale.png"), 0));
    EXPECT_FALSE(std::filesystem::exists(OutPath("bad_scale.png")));
}

// A sample screen of every font, colour and operation, written for people to
// look at (sample_screen.png and a 3x zoom); the test checks what it can.
TEST(SampleScreen, RendersEveryFontColourAndOperation) {
    Graphics g;
    g.SetRGBPalette(0, 0, 0, 14);
    g.SetRGBPalette(20, 55, 45, 35);
    // Clearing comes after the palette calls, and the check of pixel (0, 479) at the end expects
    // the dark blue to survive it.
    g.ClearDevice();

    g.SetColor(kLightRed);
    g.SetTextStyle(kTriplexFont, 0, 4);
    g.SetTextJustify(kCenterText, kCenterText);
    g.OutTextXY(320, 10, "Orbelia");
    // Justification stays in force until changed, and the texts that follow are placed by their
    // top left corner.
    g.SetTextJustify(kLeftText, kTopText);

    std::string printable;
    for (int c = 32; c < 127; ++c) printable.push_back(static_cast<char>(c));
    // Takes the characters from `from` up to but not including `to`: line(32, 80) holds 48 of
    // them, and line(80, 127) the other 47. The arguments must lie between 32 and 127.
    const auto line = [&](int from, int to) { return printable.substr(from - 32, to - from); };

    // Triplex, all of it.
    g.SetColor(kYellow);
    g.OutTextXY(4, 28, line(32, 80));
    g.OutTextXY(4, 50, line(80, 127));

    // Small, all of it with the degree sign, and table-like texts.
    g.SetColor(kLightCyan);
    g.SetTextStyle(kSmallFont, 0, 4);
    g.OutTextXY(4, 78, line(32, 127) + "\xF8");
    g.SetColor(kWhite);
    // A hex escape swallows all hex digits that follow it. The underscores and the space after
    // \xF8 end the escape, where a digit would have become part of it.
    g.OutTextXY(4, 92, "Azimuth_(Deg_&_Sector)  23h 59.9m  +23\xF8_26'  245.41\xF8_SW  384399_Km  Waxing Gibbous");
    g.SetColor(kBrown);
    g.OutTextXY(4, 106, "Geocentric_Diameter  Right_Ascension  Julian Date: 2446470.5  Sidereal Time: 12h 3.5m");

    // Bitmap, all of it with the degree sign.
    g.SetTextStyle(kBitmapFont, 0, 1);
    g.SetColor(kLightGreen);
    g.OutTextXY(4, 124, line(32, 96));
    g.OutTextXY(4, 134, line(96, 127) + " 23\xF8 45' \xB0\xB1\xB2\xDB \xC9\xCD\xBB \x82\x8A\x81");
    g.SetTextStyle(kBitmapFont, 0, 2);
    g.SetColor(kWhite);
    g.OutTextXY(4, 146, "Size 2: 12.5\xF8");

    // The sixteen colours, with their numbers.
    g.SetTextStyle(kBitmapFont, 0, 1);
    for (int c = 0; c < 16; ++c) {
        g.SetFillStyle(kSolidFill, c);
        // Swatches are 35 pixels wide and start 39 apart, so the last one covers x 589 to 623.
        g.Bar(4 + c * 39, 166, 38 + c * 39, 186);
        // White and yellow are too light for a white number.
        g.SetColor(c == kWhite || c == kYellow ? kBlack : kWhite);
        g.OutTextXY(8 + c * 39, 172, std::to_string(c));
    }
    g.SetColor(kWhite);
    g.Rectangle(4, 166, 38 + 15 * 39, 186);

    // Operations: a table grid with hatched cells, dotted and solid lines,
    // circles, filled ellipses.
    g.SetColor(kDarkGray);
    for (int i = 0; i <= 6; ++i) g.Line(4, 196 + 14 * i, 304, 196 + 14 * i);
    for (int x = 4; x <= 304; x += 60) g.Line(x, 196, x, 280);
    g.SetFillStyle(kCrossHatchFill, kDarkGray);
    // Seeds in the first cell of the first row and the third cell of the third. The hatch has the
    // colour of the grid lines, so these fills also meet their own border colour.
    g.FloodFill(34, 203, kDarkGray);
    g.FloodFill(154, 231, kDarkGray);
    g.SetColor(kLightGray);
    g.SetTextStyle(kSmallFont, 0, 4);
    g.OutTextXY(66, 198, "Sun");
    g.SetTextJustify(kCenterText, kCenterText);
    g.OutTextXY(154, 203, "12.34\xF8");
    g.SetTextJustify(kLeftText, kTopText);

    g.SetColor(kLightBlue);
    g.SetLineStyle(kUserBitLine, 0x5555, 1);
    g.Line(320, 196, 630, 196);
    g.Line(320, 196, 630, 280);
    g.Rectangle(320, 204, 420, 280);
    g.SetLineStyle(kSolidLine, 0, 1);
    g.SetColor(kGreen);
    g.Line(320, 280, 630, 204);
    // Colours 9 to 15 go with radii 1 to 7. Centres 22 pixels apart keep even the two largest
    // circles from touching.
    for (int r = 1; r <= 7; ++r) {
        g.SetColor(r + 8);
        g.Circle(440 + r * 22, 240, r);
    }
    g.SetColor(kWhite);
    g.SetFillStyle(kSolidFill, kBrown);
    g.FillEllipse(380, 242, 30, 18);
    g.SetFillStyle(kCrossHatchFill, kRed);
    g.FillEllipse(560, 265, 12, 12);
    g.SetFillStyle(kEmptyFill, kRed);
    g.FillEllipse(600, 265, 6, 6);

    // Through the chart's clipping viewport.
    g.SetViewPort(38, 300, 600, 470, true);
    g.SetColor(kCyan);
    // In viewport coordinates the area is 0 to 562 by 0 to 170, so this frame runs exactly along
    // the clip edge and must be fully visible.
    g.Rectangle(0, 0, 562, 170);
    g.SetColor(kYellow);
    g.Circle(0, 85, 40);
    g.Circle(562, 85, 40);
    g.SetTextStyle(kSmallFont, 0, 4);
    g.SetTextJustify(kCenterText, kCenterText);
    g.OutTextXY(281, 85, "Clipped viewport: circles cut at the edges");
    g.OutTextXY(0, 140, "cut");
    // Goes back to the full, unclipped screen that a new Graphics starts with.
    g.SetViewPort(0, 0, 639, 479, false);

    ASSERT_TRUE(WritePng(g, OutPath("sample_screen.png")));
    ASSERT_TRUE(WritePng(g, OutPath("sample_screen_3x.png"), 3));
    Image img;
    ASSERT_TRUE(ReadPng(OutPath("sample_screen.png"), img));
    EXPECT_TRUE(Same(img.At(0, 479), Rgb{0, 0, 57}));
    // A point near the bottom of the brown swatch, which must show the colour set through register
    // 20.
    EXPECT_TRUE(Same(img.At(20 + 6 * 39, 180), Rgb{223, 182, 142}));
    // The circles at the viewport edges stayed inside it.
    EXPECT_EQ(g.ScreenPixel(37, 385), 0);
    // The top of the left circle: its centre is on screen at (38, 385) and its radius is 40, so
    // the clip edge column itself is still drawn.
    EXPECT_EQ(g.ScreenPixel(38, 345), kYellow);
}

}  // namespace
}  // namespace orbelia
