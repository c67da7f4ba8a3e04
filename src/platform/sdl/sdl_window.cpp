#include "platform/sdl/sdl_window.hpp"

#include <SDL.h>

#include <algorithm>
#include <array>
#include <cstdio>
#include <deque>
#include <string>
#include <vector>

#include "platform/clock.hpp"
#include "platform/graphics.hpp"
#include "platform/typed_text.hpp"

namespace orbelia {

namespace {

constexpr const char* kWindowTitle = "Orbelia";
constexpr int kKeyTab = 9;

// Room a window frame and title bar take around the picture, so that the
// doubled picture is only chosen when it fits on the display as a whole.
constexpr int kFrameAllowance = 64;

// How long one wait for events may last before the window is looked at
// again; it only bounds the idle loop, the picture cannot change meanwhile.
constexpr Uint32 kIdleWaitMs = 500;

// The PC scan code of a key that has no character, or 0 when the key is
// not one the program knows.
int ScanCodeOf(const SDL_Keysym& key) {
    switch (key.sym) {
    case SDLK_F1: case SDLK_F2: case SDLK_F3: case SDLK_F4: case SDLK_F5:
    case SDLK_F6: case SDLK_F7: case SDLK_F8: case SDLK_F9: case SDLK_F10:
        return kScanF1 + static_cast<int>(key.sym - SDLK_F1);
    case SDLK_HOME: return kScanHome;
    case SDLK_UP: return kScanUp;
    case SDLK_PAGEUP: return kScanPageUp;
    case SDLK_LEFT: return kScanLeft;
    case SDLK_RIGHT: return kScanRight;
    case SDLK_END: return kScanEnd;
    case SDLK_DOWN: return kScanDown;
    case SDLK_PAGEDOWN: return kScanPageDown;
    case SDLK_INSERT: return kScanInsert;
    case SDLK_DELETE: return kScanDelete;
    default: break;
    }
    // The keypad with Num Lock off is the cursor block; with Num Lock on
    // its digits arrive as typed text.
    if ((key.mod & KMOD_NUM) == 0) {
        switch (key.scancode) {
        case SDL_SCANCODE_KP_7: return kScanHome;
        case SDL_SCANCODE_KP_8: return kScanUp;
        case SDL_SCANCODE_KP_9: return kScanPageUp;
        case SDL_SCANCODE_KP_4: return kScanLeft;
        case SDL_SCANCODE_KP_6: return kScanRight;
        case SDL_SCANCODE_KP_1: return kScanEnd;
        case SDL_SCANCODE_KP_2: return kScanDown;
        case SDL_SCANCODE_KP_3: return kScanPageDown;
        case SDL_SCANCODE_KP_0: return kScanInsert;
        case SDL_SCANCODE_KP_PERIOD: return kScanDelete;
        default: break;
        }
    }
    return 0;
}

bool IsHeadlessDriver(const char* name) {
    if (!name) return true;
    const std::string driver = name;
    return driver == "offscreen" || driver == "dummy" || driver == "evdev";
}

}  // namespace

struct SdlWindow::Impl {
    explicit Impl(const Graphics& graphics) : g(graphics) {}
    ~Impl() {
        // While SDL waits for events on X11, every event that arrives makes
        // it send a wake-up message to its own window over a second
        // connection. If the window is destroyed before the server has
        // handled the last of these, the server answers with an error that
        // Xlib's default handler turns into exit(1) when SDL shuts the
        // connection down: closing the window or typing Q at the wrong
        // moment would end the program with 1 instead of 0. Once a wait has
        // happened the program is at its end, so the window and the
        // connections are left to the process exit, where the server takes
        // them down without a word. Before any wait nothing can be in
        // flight and everything is released in order.
        if (waited) return;
        if (texture) SDL_DestroyTexture(texture);
        if (renderer) SDL_DestroyRenderer(renderer);
        if (window) SDL_DestroyWindow(window);
        if (video_started) SDL_QuitSubSystem(SDL_INIT_VIDEO);
        SDL_Quit();
    }

    const Graphics& g;
    bool video_started = false;
    bool waited = false;   // SDL_WaitEventTimeout has been used
    SDL_Window* window = nullptr;
    SDL_Renderer* renderer = nullptr;
    SDL_Texture* texture = nullptr;

    // What the window shows now: the framebuffer and the sixteen colours it
    // was converted with. texture_current is false until the first upload.
    std::array<std::uint8_t, kScreenWidth * kScreenHeight> shown_pixels{};
    std::array<Rgb, 16> shown_palette{};
    bool texture_current = false;
    bool needs_present = true;
    std::vector<Uint32> argb = std::vector<Uint32>(kScreenWidth * kScreenHeight);

    std::deque<int> keys;
    bool closed = false;

    bool CreateTexture() {
        texture = SDL_CreateTexture(renderer, SDL_PIXELFORMAT_ARGB8888,
                                    SDL_TEXTUREACCESS_STREAMING, kScreenWidth, kScreenHeight);
        if (!texture) return false;
        SDL_SetTextureScaleMode(texture, SDL_ScaleModeNearest);
        texture_current = false;
        return true;
    }

    std::array<Rgb, 16> Palette() const {
        std::array<Rgb, 16> p{};
        for (int i = 0; i < 16; ++i) p[static_cast<std::size_t>(i)] = g.ColourRgb(i);
        return p;
    }

    static bool SamePalette(const std::array<Rgb, 16>& a, const std::array<Rgb, 16>& b) {
        for (std::size_t i = 0; i < a.size(); ++i) {
            if (a[i].red != b[i].red || a[i].green != b[i].green || a[i].blue != b[i].blue) return false;
        }
        return true;
    }

    // Uploads the framebuffer when it or the palette changed, and presents
    // when anything new is to be seen.
    void Refresh() {
        const auto palette = Palette();
        const auto& pixels = g.Pixels();
        if (!texture_current || pixels != shown_pixels || !SamePalette(palette, shown_palette)) {
            std::array<Uint32, 16> colour{};
            for (std::size_t i = 0; i < colour.size(); ++i) {
                colour[i] = 0xFF000000u | (Uint32{palette[i].red} << 16) |
                            (Uint32{palette[i].green} << 8) | Uint32{palette[i].blue};
            }
            for (std::size_t i = 0; i < pixels.size(); ++i) argb[i] = colour[pixels[i] & 15];
            if (texture) {
                SDL_UpdateTexture(texture, nullptr, argb.data(), kScreenWidth * 4);
            }
            shown_pixels = pixels;
            shown_palette = palette;
            texture_current = true;
            needs_present = true;
        }
        if (needs_present) Present();
    }

    // The picture at the largest whole multiple of its size that fits the
    // window, centred; a window smaller than the picture gets it shrunk to
    // fit. The rest of the window shows colour 0.
    void Present() {
        needs_present = false;
        int w = 0, h = 0;
        if (SDL_GetRendererOutputSize(renderer, &w, &h) != 0 || w <= 0 || h <= 0) return;
        const Rgb border = shown_palette[0];
        SDL_SetRenderDrawColor(renderer, border.red, border.green, border.blue, 255);
        SDL_RenderClear(renderer);
        const int factor = std::min(w / kScreenWidth, h / kScreenHeight);
        SDL_Rect dst{};
        if (factor >= 1) {
            dst.w = kScreenWidth * factor;
            dst.h = kScreenHeight * factor;
        } else if (w * kScreenHeight <= h * kScreenWidth) {
            dst.w = w;
            dst.h = std::max(1, w * kScreenHeight / kScreenWidth);
        } else {
            dst.h = h;
            dst.w = std::max(1, h * kScreenWidth / kScreenHeight);
        }
        dst.x = (w - dst.w) / 2;
        dst.y = (h - dst.h) / 2;
        SDL_RenderCopy(renderer, texture, nullptr, &dst);
        SDL_RenderPresent(renderer);
    }

    // Full screen at the desktop's own resolution, so nothing changes mode;
    // the window's state is asked each time, as the window manager may have
    // changed it meanwhile.
    void ToggleFullScreen() {
        const bool full = (SDL_GetWindowFlags(window) & SDL_WINDOW_FULLSCREEN) != 0;
        SDL_SetWindowFullscreen(window, full ? 0 : SDL_WINDOW_FULLSCREEN_DESKTOP);
        needs_present = true;
    }

    void OnKeyDown(const SDL_Keysym& key) {
        const bool alt = (key.mod & KMOD_ALT) != 0;
        const bool ctrl = (key.mod & KMOD_CTRL) != 0;
        if (key.sym == SDLK_F11 || (alt && (key.sym == SDLK_RETURN || key.sym == SDLK_KP_ENTER))) {
            ToggleFullScreen();
            return;
        }
        switch (key.sym) {
        case SDLK_RETURN: case SDLK_KP_ENTER: keys.push_back(kKeyEnter); return;
        case SDLK_BACKSPACE: keys.push_back(kKeyBackspace); return;
        case SDLK_ESCAPE: keys.push_back(kKeyEscape); return;
        case SDLK_TAB: keys.push_back(kKeyTab); return;
        default: break;
        }
        // Ctrl with a letter gives the control characters 1 to 26 (Ctrl+C
        // is 3, an ordinary key here). Ctrl with Alt is AltGr on some
        // layouts, which types text instead.
        if (ctrl && !alt && key.sym >= SDLK_a && key.sym <= SDLK_z) {
            keys.push_back(static_cast<int>(key.sym - SDLK_a) + 1);
            return;
        }
        const int scan = ScanCodeOf(key);
        if (scan != 0) {
            keys.push_back(0);
            keys.push_back(scan);
        }
        // Everything else either types text (handled as SDL_TEXTINPUT) or
        // is not a key the program reads (Shift, Ctrl+Break, F12 and the like).
    }

    void Handle(const SDL_Event& e) {
        switch (e.type) {
        case SDL_QUIT:
            closed = true;
            break;
        case SDL_WINDOWEVENT:
            switch (e.window.event) {
            case SDL_WINDOWEVENT_CLOSE: closed = true; break;
            case SDL_WINDOWEVENT_EXPOSED:
            case SDL_WINDOWEVENT_SHOWN:
            case SDL_WINDOWEVENT_RESIZED:
            case SDL_WINDOWEVENT_SIZE_CHANGED:
            case SDL_WINDOWEVENT_MAXIMIZED:
            case SDL_WINDOWEVENT_RESTORED:
                needs_present = true;
                break;
            default: break;
            }
            break;
        case SDL_KEYDOWN:
            OnKeyDown(e.key.keysym);
            break;
        case SDL_TEXTINPUT:
            for (char c : TypedTextToCp437(e.text.text)) keys.push_back(static_cast<unsigned char>(c));
            break;
        case SDL_RENDER_TARGETS_RESET:
            texture_current = false;
            needs_present = true;
            break;
        case SDL_RENDER_DEVICE_RESET:
            // The renderer lost its textures: make the picture's again.
            if (texture) SDL_DestroyTexture(texture);
            texture = nullptr;
            CreateTexture();
            needs_present = true;
            break;
        default: break;
        }
    }

    void ThrowIfClosed() const {
        if (closed) throw WindowClosed{};
    }

    // Handles every event that is waiting, without waiting.
    void Pump() {
        SDL_Event e;
        while (SDL_PollEvent(&e)) Handle(e);
        ThrowIfClosed();
    }

    // Waits up to ms for an event and handles it, and any that follow it.
    void Wait(Uint32 ms) {
        waited = true;
        SDL_Event e;
        if (SDL_WaitEventTimeout(&e, static_cast<int>(ms))) Handle(e);
        Pump();
    }
};

void DisableBreakKey() {
    // Left to itself SDL turns SIGINT into a quit request; keys typed in the
    // window never raise it, and Ctrl+C there is read as the character 3.
    SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
}

std::unique_ptr<SdlWindow> SdlWindow::Open(const Graphics& g, WindowFailure& failure,
                                           std::string& reason) {
    failure = WindowFailure::kNone;
    reason.clear();
    auto impl = std::make_unique<Impl>(g);
    const auto fail = [&](WindowFailure kind, int code) -> std::unique_ptr<SdlWindow> {
        failure = kind;
        reason = GraphErrorMsg(code);
        const char* detail = SDL_GetError();
        if (detail && *detail) reason += std::string(" (") + detail + ")";
        return nullptr;
    };

    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) return fail(WindowFailure::kNoDisplay, kGraphNotDetected);
    impl->video_started = true;
    // With no display at all SDL falls back to a driver that draws nowhere;
    // a program that waits for keys in a window no one can see would hang.
    // Those drivers are only taken when asked for by name.
    if (IsHeadlessDriver(SDL_GetCurrentVideoDriver()) && !SDL_GetHint(SDL_HINT_VIDEODRIVER)) {
        SDL_SetError("no display to open the window on");
        return fail(WindowFailure::kNoDisplay, kGraphNotDetected);
    }

    // The doubled picture when the display has room for it, else 1:1.
    int scale = 1;
    SDL_Rect usable{};
    if (SDL_GetDisplayUsableBounds(0, &usable) == 0 &&
        usable.w >= 2 * kScreenWidth && usable.h >= 2 * kScreenHeight + kFrameAllowance) {
        scale = 2;
    }
    impl->window = SDL_CreateWindow(kWindowTitle, SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                    kScreenWidth * scale, kScreenHeight * scale,
                                    SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
    if (!impl->window) return fail(WindowFailure::kNoDisplay, kGraphNotDetected);
    SDL_SetWindowMinimumSize(impl->window, kScreenWidth / 2, kScreenHeight / 2);

    // A 640 x 480 picture presented only when it changes needs no graphics
    // card: the software renderer draws straight into the window and starts
    // in a fraction of the time an OpenGL driver takes to load (the first
    // frame comes about 80 ms sooner). Where the window system offers no
    // such direct drawing (Wayland), an accelerated renderer is used.
    SDL_SetHintWithPriority(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0", SDL_HINT_DEFAULT);
    impl->renderer = SDL_CreateRenderer(impl->window, -1, SDL_RENDERER_SOFTWARE);
    if (!impl->renderer) impl->renderer = SDL_CreateRenderer(impl->window, -1, SDL_RENDERER_ACCELERATED);
    if (!impl->renderer) return fail(WindowFailure::kSetupFailed, kGraphInitFailed);
    if (!impl->CreateTexture()) return fail(WindowFailure::kSetupFailed, kGraphInitFailed);

    // Printable characters come as text, so that the keyboard layout and
    // Shift are respected.
    SDL_StartTextInput();
    return std::unique_ptr<SdlWindow>(new SdlWindow(std::move(impl)));
}

SdlWindow::SdlWindow(std::unique_ptr<Impl> impl) : impl_(std::move(impl)) {}

SdlWindow::~SdlWindow() = default;

void SdlWindow::Refresh() { impl_->Refresh(); }

int SdlWindow::ReadKey() {
    for (;;) {
        impl_->Pump();
        if (!impl_->keys.empty()) {
            const int key = impl_->keys.front();
            impl_->keys.pop_front();
            return key;
        }
        impl_->Refresh();
        impl_->Wait(kIdleWaitMs);
    }
}

bool SdlWindow::KeyPressed() {
    impl_->Pump();
    impl_->Refresh();
    return !impl_->keys.empty();
}

ClockReading SdlWindow::Now() { return ReadLocalClock(); }

void SdlWindow::Pause(int milliseconds) {
    const Uint64 end = SDL_GetTicks64() + static_cast<Uint64>(std::max(milliseconds, 0));
    for (;;) {
        impl_->Pump();
        impl_->Refresh();
        const Uint64 now = SDL_GetTicks64();
        if (now >= end) return;
        impl_->Wait(static_cast<Uint32>(std::min<Uint64>(end - now, kIdleWaitMs)));
    }
}

void SdlWindow::Bell() {
    std::fputc(7, stdout);
    std::fflush(stdout);
}

}  // namespace orbelia
