// What the window and the web page share in showing the framebuffer: where
// the 640 x 480 picture goes in the space they have and how it is scaled,
// where a click or a tap lands in it, and whether anything changed since it
// was last shown (so each draws only then). Pure, so it is tested natively.
#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "platform/graphics.hpp"

namespace orbelia {

enum class PictureScaling {
    kFill,           // whole factors where they nearly fill the space, else the largest size that fits
    kWholeFactors,   // whole factors only (shrunk to fit below 640 x 480)
};

// The picture's rectangle in the output, in device pixels.
struct PicturePlace {
    int x = 0, y = 0, width = kScreenWidth, height = kScreenHeight;
    int factor = 1;   // the whole factor, or 0 when the size is not a whole multiple
};

// A whole factor is kept while it gives at least this share of the size that
// fills the space: between 1280 x 960 and a filled 1400 x 1050 the crisp
// doubled picture is the better one, between 640 x 480 and 1024 x 768 not.
inline constexpr double kWholeFactorShare = 0.9;

// The picture centred in an output of width x height device pixels.
PicturePlace PlacePicture(int width, int height, PictureScaling scaling);

// True when the picture is shown smaller than 640 x 480: it must then be
// scaled smoothly, as nearest-neighbour scaling would drop whole rows and
// columns (and letters lose strokes). At or above its size nearest-neighbour
// keeps it sharp: every picture pixel is shown whole, and the pixels of a
// size between whole factors differ by at most one device pixel.
bool NeedsSmoothScaling(const PicturePlace& place);

// The framebuffer pixel under the output point (x, y); false outside the picture.
bool FramebufferPoint(const PicturePlace& place, double x, double y, int& fx, int& fy);

// What the output shows now: the framebuffer, the sixteen colours it was
// converted with and the tap areas that go with it.
struct ShownPicture {
    std::array<std::uint8_t, kScreenWidth * kScreenHeight> pixels{};
    std::array<Rgb, 16> palette{};
    std::vector<TapArea> taps;
    bool valid = false;   // false until something was shown
};

// True when g's picture (pixels, palette or tap areas) is not the one shown;
// `shown` then becomes it.
bool TakeNewPicture(ShownPicture& shown, const Graphics& g);

// The shown picture through its palette: 0xAARRGGBB words, or R, G, B, A bytes.
void PictureArgb(const ShownPicture& shown, std::uint32_t* out);
void PictureRgba(const ShownPicture& shown, std::uint8_t* out);

// The letters of the shown tap areas, each once, in the order they were
// added (a screen's command letters); with '#' first when a number field is open.
std::vector<char> TapLetters(const std::vector<TapArea>& taps);

}  // namespace orbelia
