#include "platform/web/web_platform.hpp"

#include <emscripten.h>

#include <algorithm>

#include "platform/web/browser_keys.hpp"

// The page's side of each service lives in Module.orbelia (page.js).

// The next key press the page holds: its key value into key (terminated),
// the modifiers as bits (1 Ctrl, 2 Alt, 4 Meta); -1 when there is none.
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

EM_JS(void, orbelia_present, (const unsigned char* rgba, int border), {
    Module.orbelia.present(rgba, border);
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

EM_JS(void, orbelia_ended, (), {
    Module.orbelia.ended();
});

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
        const BrowserModifiers modifiers{(bits & 1) != 0, (bits & 2) != 0, (bits & 4) != 0};
        for (int code : BrowserKeyCodes(key, modifiers)) keys_.push_back(code);
    }
}

void WebPlatform::Refresh() {
    std::array<Rgb, 16> palette{};
    for (int i = 0; i < 16; ++i) palette[static_cast<std::size_t>(i)] = g_.ColourRgb(i);
    const auto& pixels = g_.Pixels();
    const auto same_palette = [&] {
        for (std::size_t i = 0; i < palette.size(); ++i) {
            const Rgb& a = palette[i];
            const Rgb& b = shown_palette_[i];
            if (a.red != b.red || a.green != b.green || a.blue != b.blue) return false;
        }
        return true;
    };
    if (shown_ && pixels == shown_pixels_ && same_palette()) return;
    for (std::size_t i = 0; i < pixels.size(); ++i) {
        const Rgb& c = palette[pixels[i] & 15];
        rgba_[4 * i] = c.red;
        rgba_[4 * i + 1] = c.green;
        rgba_[4 * i + 2] = c.blue;
        rgba_[4 * i + 3] = 255;
    }
    shown_pixels_ = pixels;
    shown_palette_ = palette;
    shown_ = true;
    // The page around the picture shows colour 0, as the window's border does.
    const Rgb& border = palette[0];
    orbelia_present(rgba_.data(), (border.red << 16) | (border.green << 8) | border.blue);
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

void WebPlatform::Ended() {
    Refresh();
    orbelia_ended();
}

}  // namespace orbelia
