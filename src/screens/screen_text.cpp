/*
 * Text is drawn through state kept in Graphics: TextAt sets font, colour and position, and later
 * TextOn calls continue that line, changing only the colour.
 */
#include "screens/screen_text.hpp"

#include "platform/graphics.hpp"
#include "platform/platform.hpp"

namespace orbelia {

void TextAt(Graphics& g, int x, int y, int colour, std::string_view text) {
    g.SetTextStyle(kBitmapFont, 0, 1);
    g.SetColor(colour);
    g.MoveTo(x, y);
    g.OutText(text);
}

void TextOn(Graphics& g, int colour, std::string_view text) {
    g.SetColor(colour);
    g.OutText(text);
}

// Eight characters at (220, 455) with margin 5 give an area from x 216 to 287 and y 450 to 467.
void TapText(Graphics& g, int x, int y, int chars, int key, int margin) {
    g.AddTapArea(x - 4, y - margin, x + 8 * chars + 3, y + 7 + margin, key);
}

int UpperKey(int key) {
    if (key >= 'a' && key <= 'z') return key - 'a' + 'A';
    return key;
}

int ReadCommandKey(Platform& platform) {
    const int key = platform.ReadKey();
    if (key == 0) {
        platform.ReadKey();
        return 0;
    }
    return UpperKey(key);
}

}  // namespace orbelia
