/*
 * Places the framebuffer's picture in an area of a given size, maps points of that area back to
 * framebuffer pixels, and keeps a copy of the last picture taken so that an unchanged one can be
 * skipped. PlacePicture makes the rectangle that NeedsSmoothScaling and FramebufferPoint read.
 * TakeNewPicture fills the copy that PictureArgb and PictureRgba convert, so it comes before them.
 */
#include "platform/scaling.hpp"

#include <algorithm>

namespace orbelia {

PicturePlace PlacePicture(int width, int height, PictureScaling scaling) {
    PicturePlace place;
    if (width <= 0 || height <= 0) {
        place.width = place.height = place.factor = 0;
        return place;
    }
    // Zero when the area is smaller than the screen either way, which leads to the fractional
    // branch below.
    const int factor = std::min(width / kScreenWidth, height / kScreenHeight);
    // The factor's share of the filling size min(width / 640, height / 480),
    // compared in whole numbers: 10 factor >= 9 min(...).
    const bool near_fill = 10 * factor * kScreenWidth >= 9 * width || 10 * factor * kScreenHeight >= 9 * height;
    // For 1280 x 1024 the factor 2 gives 12800 >= 11520, so the picture is 1280 x 960. For 1920 x
    // 1080 both tests fail (12800 < 17280, 9600 < 9720), and unless whole factors are asked for it
    // fills 1440 x 1080.
    if (factor >= 1 && (scaling == PictureScaling::kWholeFactors || near_fill)) {
        place.width = kScreenWidth * factor;
        place.height = kScreenHeight * factor;
        place.factor = factor;
    } else {
        // The largest 4:3 rectangle that fits.
        if (static_cast<long>(width) * kScreenHeight <= static_cast<long>(height) * kScreenWidth) {
            place.width = width;
            // A very thin area would round to zero here (width 1 gives 480 / 640 = 0), so one
            // pixel is kept.
            place.height = std::max(1, static_cast<int>(static_cast<long>(width) * kScreenHeight / kScreenWidth));
        } else {
            place.height = height;
            place.width = std::max(1, static_cast<int>(static_cast<long>(height) * kScreenWidth / kScreenHeight));
        }
        place.factor = place.width % kScreenWidth == 0 && place.height == place.width / kScreenWidth * kScreenHeight
                           ? place.width / kScreenWidth
                           : 0;
    }
    place.x = (width - place.width) / 2;
    place.y = (height - place.height) / 2;
    return place;
}

bool NeedsSmoothScaling(const PicturePlace& place) {
    return place.width < kScreenWidth || place.height < kScreenHeight;
}

bool FramebufferPoint(const PicturePlace& place, double x, double y, int& fx, int& fy) {
    if (place.width <= 0 || place.height <= 0) return false;
    const double u = (x - place.x) * kScreenWidth / place.width;
    const double v = (y - place.y) * kScreenHeight / place.height;
    // Tested before the casts, since -0.5 would truncate to 0 and pass as inside. The negated form
    // also rejects NaN; fx and fy then stay as they were.
    if (!(u >= 0 && u < kScreenWidth && v >= 0 && v < kScreenHeight)) return false;
    fx = static_cast<int>(u);
    fy = static_cast<int>(v);
    return true;
}

bool TakeNewPicture(ShownPicture& shown, const Graphics& g) {
    std::array<Rgb, 16> palette{};
    for (int i = 0; i < 16; ++i) palette[static_cast<std::size_t>(i)] = g.ColourRgb(i);
    const auto same_colour = [](const Rgb& a, const Rgb& b) {
        return a.red == b.red && a.green == b.green && a.blue == b.blue;
    };
    // The palette is compared too, because the same pixel indices can show different colours.
    // Until valid is set, the first call always copies.
    if (shown.valid && std::equal(palette.begin(), palette.end(), shown.palette.begin(), same_colour) &&
        g.Pixels() == shown.pixels && g.TapAreas() == shown.taps) {
        return false;
    }
    shown.pixels = g.Pixels();
    shown.palette = palette;
    shown.taps = g.TapAreas();
    shown.valid = true;
    return true;
}

void PictureArgb(const ShownPicture& shown, std::uint32_t* out) {
    std::array<std::uint32_t, 16> colour{};
    for (std::size_t i = 0; i < colour.size(); ++i) {
        const Rgb& c = shown.palette[i];
        colour[i] = 0xFF000000u | (std::uint32_t{c.red} << 16) | (std::uint32_t{c.green} << 8) | std::uint32_t{c.blue};
    }
    for (std::size_t i = 0; i < shown.pixels.size(); ++i) out[i] = colour[shown.pixels[i] & 15];
}

// Stored byte by byte, so the order in memory is the same on any machine, unlike PictureArgb's
// whole words. out needs four bytes a pixel.
void PictureRgba(const ShownPicture& shown, std::uint8_t* out) {
    for (std::size_t i = 0; i < shown.pixels.size(); ++i) {
        const Rgb& c = shown.palette[shown.pixels[i] & 15];
        out[4 * i] = c.red;
        out[4 * i + 1] = c.green;
        out[4 * i + 2] = c.blue;
        out[4 * i + 3] = 255;
    }
}

// Keys B, kTapField, A, B give '#', 'B', 'A': the field mark first, then capitals in order of
// first appearance, without repeats.
std::vector<char> TapLetters(const std::vector<TapArea>& taps) {
    std::vector<char> letters;
    const auto add = [&](char c) {
        if (std::find(letters.begin(), letters.end(), c) == letters.end()) letters.push_back(c);
    };
    for (const TapArea& a : taps) {
        if (a.key == kTapField) add('#');
    }
    for (const TapArea& a : taps) {
        if (a.key >= 'A' && a.key <= 'Z') add(static_cast<char>(a.key));
    }
    return letters;
}

}  // namespace orbelia
