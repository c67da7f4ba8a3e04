// An angle drawn as text: the mode's font, the colour and the place.
#include <gtest/gtest.h>

#include "chart/format_angle.hpp"
#include "platform/graphics.hpp"
#include "timeangle/format.hpp"

namespace orbelia {
namespace {

// Draws the same angle once in each listed mode and reads back the single log entry, checking that
// the font and size follow the mode while the place and colour follow the arguments.
TEST(FormatAngle, SetsColourFontAndPositionThenDrawsWithOutText) {
    struct Case { char mode; int font; int size; };
    const Case cases[] = {{'R', kSmallFont, 4}, {'D', kSmallFont, 4}, {'T', kSmallFont, 4},
                          {'A', kBitmapFont, 1}, {'L', kBitmapFont, 1}, {'S', kSmallFont, 4}};
    for (const Case& c : cases) {
        // A fresh screen for each mode keeps the log to one entry and lets no font carry over from
        // the mode before.
        Graphics g;
        g.SetTextLogging(true);
        g.SetTextJustify(kCenterText, kTopText);   // the caller's justification is kept
        FormatAngle(g, 12.5125, 300, 200, c.mode, kLightCyan);
        ASSERT_EQ(g.TextLog().size(), 1u) << c.mode;
        const DrawnText& t = g.TextLog().front();
        // The wanted text comes from FormatAngleText, so this checks that the two functions agree,
        // not the digits themselves.
        EXPECT_EQ(t.text, FormatAngleText(12.5125, c.mode));
        EXPECT_EQ(t.x, 300);
        EXPECT_EQ(t.y, 200);
        EXPECT_EQ(t.font, c.font) << c.mode;
        EXPECT_EQ(t.size, c.size) << c.mode;
        EXPECT_EQ(t.colour, kLightCyan);
        EXPECT_EQ(t.horizontal, kCenterText);
        EXPECT_EQ(g.GetColor(), kLightCyan);
    }
}

}  // namespace
}  // namespace orbelia
