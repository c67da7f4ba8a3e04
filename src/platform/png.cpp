/*
 * Expands the 16-colour framebuffer into an RGB image in memory and encodes it with libpng to an
 * open stream. The path forms pass WriteOutputFile a callback that runs the stream form, so a
 * failed encode travels back as false and becomes a one-line reason there. Pixels are enlarged by
 * plain repetition, without blending.
 */
#include "platform/png.hpp"

#include <png.h>

#include <array>
#include <csetjmp>
#include <cstdio>
#include <vector>

#include "platform/output.hpp"

namespace orbelia {

namespace {

// libpng's errors end the write (Encode returns false); the caller says what
// failed in its own words, so libpng prints nothing.
[[noreturn]] void PngError(png_structp png, png_const_charp) { png_longjmp(png, 1); }
void PngWarning(png_structp, png_const_charp) {}

// Writes the image to an open file; false on any libpng error. Kept apart
// from the caller so that nothing with a destructor lives across setjmp.
bool Encode(std::FILE* file, const std::vector<png_bytep>& rows, int width, int height) {
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, PngError, PngWarning);
    if (png == nullptr) return false;
    png_infop info = png_create_info_struct(png);
    if (info == nullptr) {
        png_destroy_write_struct(&png, nullptr);
        return false;
    }
    // PngError jumps back here, and setjmp then returns nonzero. Both pointers were set before
    // setjmp and stay unchanged while libpng writes, so they still hold good values for the
    // cleanup.
    if (setjmp(png_jmpbuf(png))) {
        png_destroy_write_struct(&png, &info);
        return false;
    }
    png_init_io(png, file);
    png_set_IHDR(png, info, static_cast<png_uint_32>(width), static_cast<png_uint_32>(height), 8,
                 PNG_COLOR_TYPE_RGB, PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT,
                 PNG_FILTER_TYPE_DEFAULT);
    png_write_info(png, info);
    png_write_image(png, const_cast<png_bytepp>(rows.data()));
    png_write_end(png, nullptr);
    png_destroy_write_struct(&png, &info);
    return true;
}

}  // namespace

bool WritePng(const Graphics& g, std::FILE* file, int scale) {
    if (scale < 1 || scale > 16 || file == nullptr) return false;
    const int width = kScreenWidth * scale;
    const int height = kScreenHeight * scale;

    std::array<Rgb, 16> colours{};
    for (int i = 0; i < 16; ++i) colours[static_cast<std::size_t>(i)] = g.ColourRgb(i);

    std::vector<png_byte> image(static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 3);
    std::vector<png_bytep> rows(static_cast<std::size_t>(height));
    for (int y = 0; y < height; ++y) {
        png_bytep row = &image[static_cast<std::size_t>(y) * static_cast<std::size_t>(width) * 3];
        // The row pointers lead into image, which must not be resized before Encode has finished.
        rows[static_cast<std::size_t>(y)] = row;
        for (int x = 0; x < width; ++x) {
            // Whole-number division repeats the pixels: at scale 3, x = 0, 1, 2 read column 0 and
            // x = 3 reads column 1. The mask keeps the index inside the 16 colours.
            const Rgb& c = colours[g.ScreenPixel(x / scale, y / scale) & 15];
            row[3 * x] = c.red;
            row[3 * x + 1] = c.green;
            row[3 * x + 2] = c.blue;
        }
    }
    return Encode(file, rows, width, height);
}

std::string WritePngFile(const Graphics& g, const std::string& path, int scale) {
    // Checked before WriteOutputFile runs, so a bad scale gets its own message and no file is
    // opened.
    if (scale < 1 || scale > 16) return "the scale must be 1 to 16";
    return WriteOutputFile(path, [&](std::FILE* file) { return WritePng(g, file, scale); });
}

bool WritePng(const Graphics& g, const std::string& path, int scale) { return WritePngFile(g, path, scale).empty(); }

}  // namespace orbelia
