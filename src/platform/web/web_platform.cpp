#include "platform/web/web_platform.hpp"

#include <emscripten.h>

#include <algorithm>
#include <cstdio>
#include <string>

#include "platform/scaling.hpp"
#include "platform/web/browser_keys.hpp"

// The page's side of each service lives in Module.orbelia (page.js).

// The next key press the page holds: its key value into key (terminated),
// the modifiers as bits (1 Ctrl, 2 Alt, 4 Meta); -1 when there is none. A
// tap on the picture has bit 8 and "x y", the framebuffer pixel, as its key.
EM_JS(int, orbelia_take_key, (char* key, int size), {
    return Module.orbelia.takeKey(key, size);
});

// Waits until a key press is waiting or milliseconds have passed.
EM_ASYNC_JS(void, orbelia_wait_key, (int milliseconds), {
    await Module.orbelia.waitKey(milliseconds);
});

EM_ASYNC_JS(void, orbelia_sleep, (int milliseconds), {
    await new Promise(resolve => setTimeout(resolve, milliseconds));
});

// The picture, the colour around it and the letters of its tap areas
// ('#' first while a number field is open).
EM_JS(void, orbelia_present, (const unsigned char* rgba, int border, const char* letters), {
    Module.orbelia.present(rgba, border, UTF8ToString(letters));
});

EM_JS(void, orbelia_clock, (int* fields), {
    Module.orbelia.clock(fields);
});

// The browser's zone now: getTimezoneOffset() is the minutes local time is
// behind UT (300 in New York in winter), so its negative is the offset ahead.
EM_JS(int, orbelia_utc_offset_minutes, (), {
    return -new Date().getTimezoneOffset();
});

EM_JS(void, orbelia_bell, (), {
    Module.orbelia.bell();
});

// 1 when the files reached the browser's storage, else 0.
EM_ASYNC_JS(int, orbelia_persist, (), {
    return await Module.orbelia.persist();
});

EM_JS(void, orbelia_sky, (const char* query), {
    Module.orbelia.sky(UTF8ToString(query));
});

EM_JS(void, orbelia_note, (const char* text), {
    Module.orbelia.note(UTF8ToString(text));
});

EM_JS(void, orbelia_ended, (), {
    Module.orbelia.ended();
});

// Where the page puts the picture in its space of width x height device
// pixels: the picture's width and height, as (width << 16) | height.
extern "C" EMSCRIPTEN_KEEPALIVE int orbelia_place_picture(int width, int height, int whole_factors) {
    using namespace orbelia;
    const PicturePlace place =
        PlacePicture(width, height, whole_factors ? PictureScaling::kWholeFactors : PictureScaling::kFill);
    return (place.width << 16) | place.height;
}

namespace orbelia {

namespace {

// How long one wait for a key lasts before the picture is looked at again.
constexpr int kIdleWaitMs = 500;

}  // namespace

WebPlatform::WebPlatform(const Graphics& g) : g_(g), rgba_(kScreenWidth * kScreenHeight * 4) {}

void WebPlatform::TakeKeys() {
    char key[64];
    for (;;) {
        const int bits = orbelia_take_key(key, sizeof key);
        if (bits < 0) return;
        if ((bits & 8) != 0) {
            // A tap: the key of the command line under it, in the picture shown.
            int x = -1, y = -1;
            if (std::sscanf(key, "%d %d", &x, &y) != 2) continue;
            const int code = TapKeyAt(shown_.taps, x, y);
            if (code > 0 && code < 256) keys_.push_back(code);
            continue;
        }
        const BrowserModifiers modifiers{(bits & 1) != 0, (bits & 2) != 0, (bits & 4) != 0};
        for (int code : BrowserKeyCodes(key, modifiers)) keys_.push_back(code);
    }
}

void WebPlatform::Refresh() {
    if (!TakeNewPicture(shown_, g_)) return;
    PictureRgba(shown_, rgba_.data());
    const std::vector<char> letters = TapLetters(shown_.taps);
    const std::string text(letters.begin(), letters.end());
    // The page around the picture shows colour 0, as the window's border does.
    const Rgb& border = shown_.palette[0];
    orbelia_present(rgba_.data(), (border.red << 16) | (border.green << 8) | border.blue, text.c_str());
}

int WebPlatform::ReadKey() {
    for (;;) {
        TakeKeys();
        if (!keys_.empty()) {
            const int key = keys_.front();
            keys_.pop_front();
            return key;
        }
        Refresh();
        orbelia_wait_key(kIdleWaitMs);
    }
}

bool WebPlatform::KeyPressed() {
    TakeKeys();
    Refresh();
    if (keys_.empty()) {
        // Lets the browser deliver what was typed meanwhile.
        orbelia_sleep(0);
        TakeKeys();
    }
    return !keys_.empty();
}

ClockReading WebPlatform::Now() {
    int f[7] = {};
    orbelia_clock(f);
    ClockReading c;
    c.year = f[0];
    c.month = f[1];
    c.day = f[2];
    c.hour = f[3];
    c.minute = f[4];
    c.second = std::min(f[5], 59);
    c.hundredths = std::clamp(f[6] / 10, 0, 99);
    return c;
}

long long WebPlatform::UtcOffsetSeconds() { return 60LL * orbelia_utc_offset_minutes(); }

void WebPlatform::Pause(int milliseconds) {
    Refresh();
    orbelia_sleep(std::max(milliseconds, 0));
}

void WebPlatform::Bell() { orbelia_bell(); }

bool WebPlatform::PersistFiles() { return orbelia_persist() == 1; }

void WebPlatform::ShowingSky(const std::string& link_query) { orbelia_sky(link_query.c_str()); }

void WebPlatform::Note(const std::string& text) { orbelia_note(text.c_str()); }

void WebPlatform::Ended() {
    Refresh();
    orbelia_ended();
}

}  // namespace orbelia
