#include "platform/sdl/sdl_window.hpp"

#include <SDL.h>
#include <SDL_syswm.h>
#include <stdlib.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cstdio>
#include <deque>
#include <string>
#include <vector>

#include "platform/clock.hpp"
#include "platform/graphics.hpp"
#include "platform/scaling.hpp"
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

// What the window system does with the window's size, where SDL cannot
// know it. On an X server with no window manager nobody carries out a
// full-screen request or holds the window to its minimum size: SDL then
// takes the window to have the display's size while it keeps its own, and
// a user can shrink it at will.
struct WindowManagerSupport {
    bool present = true;       // a window manager runs (it keeps the minimum size)
    bool full_screen = true;   // it carries out full-screen requests
};

#if defined(SDL_VIDEO_DRIVER_X11)

int IgnoreXError(Display*, XErrorEvent*) { return 0; }

// The window a window manager names in a property of `from` (the
// EWMH check window), or 0.
Window WindowIn(Display* d, Window from, Atom property) {
    Atom type = 0;
    int format = 0;
    unsigned long count = 0, after = 0;
    unsigned char* data = nullptr;
    Window found = 0;
    if (XGetWindowProperty(d, from, property, 0, 1, False, XA_WINDOW, &type, &format, &count, &after, &data) ==
            Success &&
        data && type == XA_WINDOW && format == 32 && count == 1) {
        found = *reinterpret_cast<Window*>(data);
    }
    if (data) XFree(data);
    return found;
}

bool ListsAtom(Display* d, Window w, Atom property, Atom wanted) {
    Atom type = 0;
    int format = 0;
    unsigned long count = 0, after = 0;
    unsigned char* data = nullptr;
    bool found = false;
    if (XGetWindowProperty(d, w, property, 0, 4096, False, XA_ATOM, &type, &format, &count, &after, &data) ==
            Success &&
        data && type == XA_ATOM && format == 32) {
        const Atom* atoms = reinterpret_cast<const Atom*>(data);
        for (unsigned long i = 0; i < count; ++i) found = found || atoms[i] == wanted;
    }
    if (data) XFree(data);
    return found;
}

WindowManagerSupport AskWindowManager(SDL_Window* window) {
    SDL_SysWMinfo info;
    SDL_VERSION(&info.version);
    if (!SDL_GetWindowWMInfo(window, &info) || info.subsystem != SDL_SYSWM_X11) return {};
    Display* d = info.info.x11.display;
    const Window root = DefaultRootWindow(d);
    // A window manager that follows the EWMH names a check window of its own
    // on the root, which names itself again; one that was there and has gone
    // leaves the root's property naming a window that no longer exists, so
    // X errors are expected here and ignored.
    XSync(d, False);
    int (*previous)(Display*, XErrorEvent*) = XSetErrorHandler(IgnoreXError);
    const Atom check = XInternAtom(d, "_NET_SUPPORTING_WM_CHECK", False);
    const Window child = WindowIn(d, root, check);
    const bool ewmh = child != 0 && WindowIn(d, child, check) == child;
    WindowManagerSupport support;
    support.full_screen = ewmh && ListsAtom(d, root, XInternAtom(d, "_NET_SUPPORTED", False),
                                            XInternAtom(d, "_NET_WM_STATE_FULLSCREEN", False));
    // An older window manager owns the manager selection of its screen.
    const std::string selection = "WM_S" + std::to_string(DefaultScreen(d));
    support.present = ewmh || XGetSelectionOwner(d, XInternAtom(d, selection.c_str(), False)) != 0;
    XSync(d, False);
    XSetErrorHandler(previous);
    return support;
}

#else

WindowManagerSupport AskWindowManager(SDL_Window*) { return {}; }

#endif

// The variable a Wayland client library looks in for its sockets. Without
// it that library, probed by SDL when there is no X display, prints a line
// of its own ("XDG_RUNTIME_DIR is invalid or not set") before the program
// can say why it cannot start. Unset or not an absolute path, no Wayland
// compositor can be reached through it anyway; for the video start only it
// then names an empty private folder, where the probe finds nothing and
// says nothing. It is put back as it was when the start is over.
class RuntimeDirForVideoStart {
public:
    RuntimeDirForVideoStart() {
        const char* value = getenv(kName);
        if (value && value[0] == '/') return;
        if (value) saved_ = value;
        had_value_ = value != nullptr;
        const char* tmp = getenv("TMPDIR");
        std::string pattern = std::string(tmp && tmp[0] == '/' ? tmp : "/tmp") + "/orbelia-runtime-XXXXXX";
        if (!mkdtemp(pattern.data())) return;
        dir_ = pattern;
        setenv(kName, dir_.c_str(), 1);
    }
    ~RuntimeDirForVideoStart() {
        if (dir_.empty()) return;
        if (had_value_) {
            setenv(kName, saved_.c_str(), 1);
        } else {
            unsetenv(kName);
        }
        rmdir(dir_.c_str());
    }
    RuntimeDirForVideoStart(const RuntimeDirForVideoStart&) = delete;
    RuntimeDirForVideoStart& operator=(const RuntimeDirForVideoStart&) = delete;

private:
    static constexpr const char* kName = "XDG_RUNTIME_DIR";
    std::string dir_, saved_;
    bool had_value_ = false;
};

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

    // What the window shows now; not valid until the first upload, nor after
    // the renderer lost the texture.
    ShownPicture shown;
    bool needs_present = true;
    // Whole factors only (F9), or the size that fills the window.
    PictureScaling scaling = PictureScaling::kFill;
    // Where the picture was last presented, in the renderer's pixels.
    PicturePlace place;
    std::vector<Uint32> argb = std::vector<Uint32>(kScreenWidth * kScreenHeight);

    std::deque<int> keys;
    bool closed = false;

    // Full screen made by the program itself, where no window manager does
    // it: the window moved and sized to cover the display, and where it was.
    bool own_full_screen = false;
    SDL_Rect windowed{};

    bool CreateTexture() {
        texture = SDL_CreateTexture(renderer, SDL_PIXELFORMAT_ARGB8888,
                                    SDL_TEXTUREACCESS_STREAMING, kScreenWidth, kScreenHeight);
        if (!texture) return false;
        shown.valid = false;
        return true;
    }

    // Uploads the framebuffer when it, the palette or the tap areas changed,
    // and presents when anything new is to be seen.
    void Refresh() {
        if (TakeNewPicture(shown, g)) {
            PictureArgb(shown, argb.data());
            if (texture) SDL_UpdateTexture(texture, nullptr, argb.data(), kScreenWidth * 4);
            needs_present = true;
        }
        if (needs_present) Present();
    }

    // The picture placed as PlacePicture says, centred; the rest of the
    // window shows colour 0.
    void Present() {
        needs_present = false;
        int w = 0, h = 0;
        if (SDL_GetRendererOutputSize(renderer, &w, &h) != 0 || w <= 0 || h <= 0) return;
        const Rgb border = shown.palette[0];
        SDL_SetRenderDrawColor(renderer, border.red, border.green, border.blue, 255);
        SDL_RenderClear(renderer);
        place = PlacePicture(w, h, scaling);
        SDL_SetTextureScaleMode(texture, NeedsSmoothScaling(place) ? SDL_ScaleModeLinear : SDL_ScaleModeNearest);
        const SDL_Rect dst{place.x, place.y, place.width, place.height};
        SDL_RenderCopy(renderer, texture, nullptr, &dst);
        SDL_RenderPresent(renderer);
    }

    // A click (or a touch, which SDL also reports as a click) at window
    // co-ordinates (x, y): on a command line of the picture shown, its key.
    void OnClick(int x, int y) {
        int ww = 0, wh = 0, w = 0, h = 0;
        SDL_GetWindowSize(window, &ww, &wh);
        if (ww <= 0 || wh <= 0 || SDL_GetRendererOutputSize(renderer, &w, &h) != 0) return;
        // The window's co-ordinates are points; the picture is placed in pixels.
        const double px = (x + 0.5) * w / ww;
        const double py = (y + 0.5) * h / wh;
        int fx = 0, fy = 0;
        if (!FramebufferPoint(place, px, py, fx, fy)) return;
        const int key = TapKeyAt(shown.taps, fx, fy);
        if (key > 0 && key < 256) keys.push_back(key);
    }

    // Full screen at the desktop's own resolution, so nothing changes mode;
    // the window's state is asked each time, as the window manager may have
    // changed it meanwhile. Where no window manager carries the request out,
    // the window itself is made to cover the display and put back after, so
    // that the picture is drawn for the size the window really has.
    void ToggleFullScreen() {
        needs_present = true;
        if (own_full_screen) {
            SDL_SetWindowSize(window, windowed.w, windowed.h);
            SDL_SetWindowPosition(window, windowed.x, windowed.y);
            SDL_SetWindowBordered(window, SDL_TRUE);
            own_full_screen = false;
            return;
        }
        const bool full = (SDL_GetWindowFlags(window) & SDL_WINDOW_FULLSCREEN) != 0;
        if (full || AskWindowManager(window).full_screen) {
            SDL_SetWindowFullscreen(window, full ? 0 : SDL_WINDOW_FULLSCREEN_DESKTOP);
            return;
        }
        SDL_Rect display{};
        if (SDL_GetDisplayBounds(std::max(SDL_GetWindowDisplayIndex(window), 0), &display) != 0) return;
        SDL_GetWindowPosition(window, &windowed.x, &windowed.y);
        SDL_GetWindowSize(window, &windowed.w, &windowed.h);
        SDL_SetWindowBordered(window, SDL_FALSE);
        SDL_SetWindowPosition(window, display.x, display.y);
        SDL_SetWindowSize(window, display.w, display.h);
        SDL_RaiseWindow(window);
        own_full_screen = true;
    }

    // A window manager keeps the window at its minimum size; on a display
    // without one the window is grown back to it when made smaller.
    void KeepMinimumSize(int w, int h) {
        if (w >= kScreenWidth && h >= kScreenHeight) return;
        if ((SDL_GetWindowFlags(window) & SDL_WINDOW_FULLSCREEN) != 0 || AskWindowManager(window).present) return;
        SDL_SetWindowSize(window, std::max(w, kScreenWidth), std::max(h, kScreenHeight));
    }

    void OnKeyDown(const SDL_Keysym& key) {
        const bool alt = (key.mod & KMOD_ALT) != 0;
        const bool ctrl = (key.mod & KMOD_CTRL) != 0;
        if (key.sym == SDLK_F11 || (alt && (key.sym == SDLK_RETURN || key.sym == SDLK_KP_ENTER))) {
            ToggleFullScreen();
            return;
        }
        if (key.sym == SDLK_F9) {
            scaling = scaling == PictureScaling::kFill ? PictureScaling::kWholeFactors : PictureScaling::kFill;
            needs_present = true;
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
            case SDL_WINDOWEVENT_SIZE_CHANGED:
                KeepMinimumSize(e.window.data1, e.window.data2);
                needs_present = true;
                break;
            case SDL_WINDOWEVENT_EXPOSED:
            case SDL_WINDOWEVENT_SHOWN:
            case SDL_WINDOWEVENT_RESIZED:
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
        case SDL_MOUSEBUTTONDOWN:
            if (e.button.button == SDL_BUTTON_LEFT) OnClick(e.button.x, e.button.y);
            break;
        case SDL_TEXTINPUT:
            for (char c : TypedTextToCp437(e.text.text)) keys.push_back(static_cast<unsigned char>(c));
            break;
        case SDL_RENDER_TARGETS_RESET:
            shown.valid = false;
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

    {
        const RuntimeDirForVideoStart runtime_dir;
        if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) return fail(WindowFailure::kNoDisplay, kGraphNotDetected);
    }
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
    // Smaller than the picture its text could not be read.
    SDL_SetWindowMinimumSize(impl->window, kScreenWidth, kScreenHeight);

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

long long SdlWindow::UtcOffsetSeconds() { return ReadLocalUtcOffset(); }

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
