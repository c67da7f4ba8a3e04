// The graphics layer: a 640 x 480 framebuffer of colour indices 0..15 with a
// VGA-style palette, and the drawing state and operations the screens draw with.
// Everything is in memory: the window (sdl_window) and the PNG writer (png)
// only read the framebuffer and the palette.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/cp437.hpp"

namespace orbelia {

inline constexpr int kScreenWidth = 640;
inline constexpr int kScreenHeight = 480;

// The sixteen colour indices.
enum : int {
    kBlack = 0, kBlue, kGreen, kCyan, kRed, kMagenta, kBrown, kLightGray,
    kDarkGray, kLightBlue, kLightGreen, kLightCyan, kLightRed, kLightMagenta,
    kYellow, kWhite
};

// Fonts: 0 the 8 x 8 bitmap font, 1 Triplex (stroked, titles), 2 Small
// (stroked, chart and table labels).
inline constexpr int kBitmapFont = 0;
inline constexpr int kTriplexFont = 1;
inline constexpr int kSmallFont = 2;

// Justification. Horizontal: left, centre. Vertical: centre, top.
inline constexpr int kLeftText = 0;
inline constexpr int kCenterText = 1;
inline constexpr int kTopText = 2;

// Line styles: solid, or a user bit pattern (0x5555 sets every other pixel).
inline constexpr int kSolidLine = 0;
inline constexpr int kUserBitLine = 4;

// Fill patterns: empty (fills with colour 0), solid, cross-hatch.
inline constexpr int kEmptyFill = 0;
inline constexpr int kSolidFill = 1;
inline constexpr int kCrossHatchFill = 8;

// One text drawn with OutText or OutTextXY, as the screen tests read it back.
// x, y are the screen co-ordinates of the reference point (the viewport
// origin added), before justification is applied.
struct DrawnText {
    std::string text;
    int x = 0;
    int y = 0;
    int font = 0;
    int size = 1;
    int colour = 0;
    int horizontal = kLeftText;
    int vertical = kTopText;
};

// A place on the screen that a tap or a mouse click reads as a key: a
// screen's command line (a menu line, a question's letters). Screen
// co-ordinates, both corners inside.
struct TapArea {
    int left = 0, top = 0, right = 0, bottom = 0;
    int key = 0;
    bool operator==(const TapArea&) const = default;
};

// The key of the last of the areas that holds (x, y), or -1.
int TapKeyAt(const std::vector<TapArea>& areas, int x, int y);

// The key of a number field's area: a tap there types nothing, but while one
// is on the screen the page offers its keypad.
inline constexpr int kTapField = 256;

// A DAC register: red, green and blue levels 0..63.
struct DacLevel {
    std::uint8_t red = 0, green = 0, blue = 0;
};

// 8-bit RGB as shown on a display or stored in a PNG.
struct Rgb {
    std::uint8_t red = 0, green = 0, blue = 0;
};

struct ViewPort {
    int left = 0, top = 0, right = kScreenWidth - 1, bottom = kScreenHeight - 1;
    bool clip = false;
};

class Graphics {
public:
    // The state of a freshly started graphics mode: black screen, default
    // palette, colour 15, solid lines, solid fill in colour 15, bitmap font
    // size 1, left/top justification, the full screen as viewport, position (0, 0).
    Graphics();

    // --- state ---
    void SetColor(int colour);
    int GetColor() const;
    void SetLineStyle(int style, unsigned pattern, int thickness);
    void SetFillStyle(int pattern, int colour);
    void SetTextStyle(int font, int direction, int size);
    void SetTextJustify(int horizontal, int vertical);
    void SetViewPort(int x1, int y1, int x2, int y2, bool clip);
    const ViewPort& GetViewPort() const;
    void MoveTo(int x, int y);
    int GetX() const;
    int GetY() const;
    int GetFont() const;
    int GetTextSize() const;
    int GetHorizontalJustify() const;
    int GetVerticalJustify() const;
    int GetFillPattern() const;
    int GetFillColour() const;
    int GetLineStyle() const;

    // --- drawing; co-ordinates relative to the viewport ---
    void ClearDevice();
    void PutPixel(int x, int y, int colour);
    int GetPixel(int x, int y) const;
    void Line(int x1, int y1, int x2, int y2);
    void Rectangle(int x1, int y1, int x2, int y2);
    void Circle(int x, int y, int radius);
    void FillEllipse(int x, int y, int rx, int ry);
    void FloodFill(int x, int y, int border);
    void Bar(int x1, int y1, int x2, int y2);
    void OutTextXY(int x, int y, std::string_view text);
    void OutText(std::string_view text);
    int TextWidth(std::string_view text) const;   // in the current font and size
    int TextHeight(std::string_view text) const;

    // --- palette ---
    void SetRGBPalette(int reg, int red, int green, int blue);
    Rgb ColourRgb(int index) const;   // what colour index 0..15 looks like now

    // --- framebuffer, screen co-ordinates ---
    std::uint8_t ScreenPixel(int x, int y) const;
    const std::array<std::uint8_t, kScreenWidth * kScreenHeight>& Pixels() const;

    // --- the screen's tap areas, cleared with the screen ---
    void AddTapArea(int left, int top, int right, int bottom, int key);
    void RemoveTapAreas(int key);
    const std::vector<TapArea>& TapAreas() const;
    // The key of the last area added that holds (x, y), or -1.
    int TapKey(int x, int y) const;

    // --- record of drawn texts, for tests ---
    void SetTextLogging(bool on);
    const std::vector<DrawnText>& TextLog() const;
    void ClearTextLog();

private:
    struct Bounds {
        int left, top, right, bottom;
    };
    Bounds ClipBounds() const;   // screen rectangle that may be written
    void Plot(std::int64_t sx, std::int64_t sy, int colour);   // screen co-ordinates, clipped
    int PatternColour(int sx, int sy) const;   // the fill style at a screen pixel
    void FillSpan(std::int64_t sx1, std::int64_t sx2, std::int64_t sy);
    void DrawLine(std::int64_t x1, std::int64_t y1, std::int64_t x2, std::int64_t y2, int colour, unsigned pattern);
    static std::vector<std::pair<int, int>> QuadrantPoints(int rx, int ry);
    void Outline(int x, int y, int rx, int ry, int colour);
    void DrawText(std::int64_t sx, std::int64_t sy, std::string_view text);
    void LogText(std::int64_t sx, std::int64_t sy, std::string_view text);

    std::array<std::uint8_t, kScreenWidth * kScreenHeight> pixels_{};
    std::array<DacLevel, 256> dac_{};
    ViewPort view_{};
    int colour_ = kWhite;
    int line_style_ = kSolidLine;
    unsigned line_pattern_ = 0xFFFF;
    int line_thickness_ = 1;
    int fill_pattern_ = kSolidFill;
    int fill_colour_ = kWhite;
    int font_ = kBitmapFont;
    int text_size_ = 1;
    int direction_ = 0;
    int horizontal_ = kLeftText;
    int vertical_ = kTopText;
    int cur_x_ = 0;
    int cur_y_ = 0;
    bool log_texts_ = false;
    std::vector<DrawnText> text_log_;
    std::vector<TapArea> tap_areas_;
};

// Graphics start-up results, in the manner of the old graphics libraries:
// 0 is success, negative values are errors with a message.
inline constexpr int kGraphOk = 0;
inline constexpr int kGraphNotDetected = -2;
inline constexpr int kGraphInitFailed = -3;
inline constexpr int kGraphInvalidFont = -11;
std::string GraphErrorMsg(int code);

}  // namespace orbelia
