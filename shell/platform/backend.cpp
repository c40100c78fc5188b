// Start-up, the window (or its headless stand-in), frame pacing, keyboard
// and clocks.
#include <algorithm>
#include <array>
#include <cstdlib>
#include <cstring>
#include <ctime>

#include <SDL.h>
#include <SDL_image.h>

#include "shell/platform/internal.h"

namespace pf {
namespace {

struct State {
    bool initialized = false;
    Backend backend = Backend::Window;
    bool quit = false;
    std::string titleCp932 = "Brasswillow";

    // Window backend.
    SDL_Window* window = nullptr;
    SDL_Renderer* renderer = nullptr;
    SDL_Texture* texture = nullptr;
    Uint32 startTicks = 0;
    Uint64 paceBase = 0;   // performance counter at frame paceFrame == 0
    Uint64 paceFrame = 0;  // frames shown since paceBase
    std::array<bool, 256> latched{};  // keys that went down since the last read
    // Alt+Enter toggled the window: Enter is not the game's until released,
    // so the toggle never also decides something.
    bool enterSwallowed = false;

    // Headless backend.
    int64_t frames = 0;
    int64_t clockBase = 0;       // wall clock (Unix seconds) ...
    int64_t clockBaseFrame = 0;  // ... at this frame
    std::vector<int> keys;
};

State& state() {
    static State s;
    return s;
}

// SDL scan codes to the game's scan codes (0 where the game has none).
const std::array<uint8_t, SDL_NUM_SCANCODES>& keyMap() {
    static const std::array<uint8_t, SDL_NUM_SCANCODES> map = [] {
        std::array<uint8_t, SDL_NUM_SCANCODES> m{};
        const std::pair<SDL_Scancode, uint8_t> pairs[] = {
            {SDL_SCANCODE_ESCAPE, 0x01}, {SDL_SCANCODE_1, 0x02}, {SDL_SCANCODE_2, 0x03},
            {SDL_SCANCODE_3, 0x04}, {SDL_SCANCODE_4, 0x05}, {SDL_SCANCODE_5, 0x06},
            {SDL_SCANCODE_6, 0x07}, {SDL_SCANCODE_7, 0x08}, {SDL_SCANCODE_8, 0x09},
            {SDL_SCANCODE_9, 0x0A}, {SDL_SCANCODE_0, 0x0B}, {SDL_SCANCODE_MINUS, 0x0C},
            {SDL_SCANCODE_EQUALS, 0x0D}, {SDL_SCANCODE_BACKSPACE, 0x0E}, {SDL_SCANCODE_TAB, 0x0F},
            {SDL_SCANCODE_Q, 0x10}, {SDL_SCANCODE_W, 0x11}, {SDL_SCANCODE_E, 0x12},
            {SDL_SCANCODE_R, 0x13}, {SDL_SCANCODE_T, 0x14}, {SDL_SCANCODE_Y, 0x15},
            {SDL_SCANCODE_U, 0x16}, {SDL_SCANCODE_I, 0x17}, {SDL_SCANCODE_O, 0x18},
            {SDL_SCANCODE_P, 0x19}, {SDL_SCANCODE_LEFTBRACKET, 0x1A},
            {SDL_SCANCODE_RIGHTBRACKET, 0x1B}, {SDL_SCANCODE_RETURN, 0x1C},
            {SDL_SCANCODE_LCTRL, 0x1D}, {SDL_SCANCODE_A, 0x1E}, {SDL_SCANCODE_S, 0x1F},
            {SDL_SCANCODE_D, 0x20}, {SDL_SCANCODE_F, 0x21}, {SDL_SCANCODE_G, 0x22},
            {SDL_SCANCODE_H, 0x23}, {SDL_SCANCODE_J, 0x24}, {SDL_SCANCODE_K, 0x25},
            {SDL_SCANCODE_L, 0x26}, {SDL_SCANCODE_SEMICOLON, 0x27},
            {SDL_SCANCODE_APOSTROPHE, 0x28}, {SDL_SCANCODE_GRAVE, 0x29},
            {SDL_SCANCODE_LSHIFT, 0x2A}, {SDL_SCANCODE_BACKSLASH, 0x2B}, {SDL_SCANCODE_Z, 0x2C},
            {SDL_SCANCODE_X, 0x2D}, {SDL_SCANCODE_C, 0x2E}, {SDL_SCANCODE_V, 0x2F},
            {SDL_SCANCODE_B, 0x30}, {SDL_SCANCODE_N, 0x31}, {SDL_SCANCODE_M, 0x32},
            {SDL_SCANCODE_COMMA, 0x33}, {SDL_SCANCODE_PERIOD, 0x34}, {SDL_SCANCODE_SLASH, 0x35},
            {SDL_SCANCODE_RSHIFT, 0x36}, {SDL_SCANCODE_KP_MULTIPLY, 0x37},
            {SDL_SCANCODE_LALT, 0x38}, {SDL_SCANCODE_SPACE, 0x39}, {SDL_SCANCODE_CAPSLOCK, 0x3A},
            {SDL_SCANCODE_F1, 0x3B}, {SDL_SCANCODE_F2, 0x3C}, {SDL_SCANCODE_F3, 0x3D},
            {SDL_SCANCODE_F4, 0x3E}, {SDL_SCANCODE_F5, 0x3F}, {SDL_SCANCODE_F6, 0x40},
            {SDL_SCANCODE_F7, 0x41}, {SDL_SCANCODE_F8, 0x42}, {SDL_SCANCODE_F9, 0x43},
            {SDL_SCANCODE_F10, 0x44}, {SDL_SCANCODE_NUMLOCKCLEAR, 0x45},
            {SDL_SCANCODE_SCROLLLOCK, 0x46}, {SDL_SCANCODE_KP_7, 0x47}, {SDL_SCANCODE_KP_8, 0x48},
            {SDL_SCANCODE_KP_9, 0x49}, {SDL_SCANCODE_KP_MINUS, 0x4A}, {SDL_SCANCODE_KP_4, 0x4B},
            {SDL_SCANCODE_KP_5, 0x4C}, {SDL_SCANCODE_KP_6, 0x4D}, {SDL_SCANCODE_KP_PLUS, 0x4E},
            {SDL_SCANCODE_KP_1, 0x4F}, {SDL_SCANCODE_KP_2, 0x50}, {SDL_SCANCODE_KP_3, 0x51},
            {SDL_SCANCODE_KP_0, 0x52}, {SDL_SCANCODE_KP_PERIOD, 0x53}, {SDL_SCANCODE_F11, 0x57},
            {SDL_SCANCODE_F12, 0x58}, {SDL_SCANCODE_KP_ENTER, 0x9C}, {SDL_SCANCODE_RCTRL, 0x9D},
            {SDL_SCANCODE_KP_DIVIDE, 0xB5}, {SDL_SCANCODE_PRINTSCREEN, 0xB7},
            {SDL_SCANCODE_RALT, 0xB8}, {SDL_SCANCODE_PAUSE, 0xC5}, {SDL_SCANCODE_HOME, 0xC7},
            {SDL_SCANCODE_UP, 0xC8}, {SDL_SCANCODE_PAGEUP, 0xC9}, {SDL_SCANCODE_LEFT, 0xCB},
            {SDL_SCANCODE_RIGHT, 0xCD}, {SDL_SCANCODE_END, 0xCF}, {SDL_SCANCODE_DOWN, 0xD0},
            {SDL_SCANCODE_PAGEDOWN, 0xD1}, {SDL_SCANCODE_INSERT, 0xD2},
            {SDL_SCANCODE_DELETE, 0xD3}, {SDL_SCANCODE_LGUI, 0xDB}, {SDL_SCANCODE_RGUI, 0xDC},
        };
        for (const auto& [sdl, game] : pairs) m[sdl] = game;
        return m;
    }();
    return map;
}

void toggleFullscreen() {
    State& s = state();
    if (!s.window) return;
    const Uint32 flags = SDL_GetWindowFlags(s.window);
    const bool full = (flags & SDL_WINDOW_FULLSCREEN_DESKTOP) == SDL_WINDOW_FULLSCREEN_DESKTOP;
    SDL_SetWindowFullscreen(s.window, full ? 0 : SDL_WINDOW_FULLSCREEN_DESKTOP);
}

// Waits for the next 1/60 s boundary: sleeps most of the wait, then spins.
// After a stall of more than 200 ms the schedule restarts from now instead
// of racing to catch up.
void pace() {
    State& s = state();
    const Uint64 freq = SDL_GetPerformanceFrequency();
    Uint64 now = SDL_GetPerformanceCounter();
    if (s.paceBase == 0) {
        s.paceBase = now;
        s.paceFrame = 0;
    }
    const Uint64 deadline = s.paceBase + (s.paceFrame + 1) * freq / 60;
    if (now > deadline + freq / 5) {
        s.paceBase = now;
        s.paceFrame = 0;
        return;
    }
    while (now < deadline) {
        const Uint64 leftMs = (deadline - now) * 1000 / freq;
        if (leftMs >= 3)
            SDL_Delay(static_cast<Uint32>(leftMs - 2));
        now = SDL_GetPerformanceCounter();
    }
    ++s.paceFrame;
}

// Largest integer scale that fits, else the largest fractional one; centred.
SDL_Rect fitRect(int outW, int outH) {
    SDL_Rect r{0, 0, kScreenWidth, kScreenHeight};
    const int factor = std::min(outW / kScreenWidth, outH / kScreenHeight);
    if (factor >= 1) {
        r.w = kScreenWidth * factor;
        r.h = kScreenHeight * factor;
    } else {
        const double scale = std::min(static_cast<double>(outW) / kScreenWidth,
                                      static_cast<double>(outH) / kScreenHeight);
        r.w = std::max(1, static_cast<int>(kScreenWidth * scale));
        r.h = std::max(1, static_cast<int>(kScreenHeight * scale));
    }
    r.x = (outW - r.w) / 2;
    r.y = (outH - r.h) / 2;
    return r;
}

bool createWindow() {
    State& s = state();
    SDL_SetHint(SDL_HINT_RENDER_VSYNC, "0");  // pacing is ours
    s.window = SDL_CreateWindow(cp932ToUtf8(s.titleCp932).c_str(), SDL_WINDOWPOS_CENTERED,
                                SDL_WINDOWPOS_CENTERED, kScreenWidth, kScreenHeight,
                                SDL_WINDOW_RESIZABLE);
    if (!s.window) {
        logError("Cannot create the window: " + std::string(SDL_GetError()));
        return false;
    }
    s.renderer = SDL_CreateRenderer(s.window, -1, SDL_RENDERER_ACCELERATED);
    if (!s.renderer) s.renderer = SDL_CreateRenderer(s.window, -1, SDL_RENDERER_SOFTWARE);
    if (!s.renderer) {
        logError("Cannot create a renderer: " + std::string(SDL_GetError()));
        return false;
    }
    s.texture = SDL_CreateTexture(s.renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STREAMING,
                                  kScreenWidth, kScreenHeight);
    if (!s.texture) {
        logError("Cannot create the screen texture: " + std::string(SDL_GetError()));
        return false;
    }
    SDL_SetTextureScaleMode(s.texture, SDL_ScaleModeNearest);
    SDL_SetWindowMinimumSize(s.window, kScreenWidth / 2, kScreenHeight / 2);
    return true;
}

void destroyWindow() {
    State& s = state();
    if (s.texture) SDL_DestroyTexture(s.texture);
    if (s.renderer) SDL_DestroyRenderer(s.renderer);
    if (s.window) SDL_DestroyWindow(s.window);
    s.texture = nullptr;
    s.renderer = nullptr;
    s.window = nullptr;
}

}  // namespace

bool detail::initialized() { return state().initialized; }
Backend detail::backend() { return state().backend; }

// ---- start-up and shut-down ------------------------------------------------------

int init(const Options& options) {
    if (state().initialized) shutdown();
    State& s = state();
    s.backend = options.backend;
    s.quit = false;
    s.frames = 0;
    s.clockBase = options.headlessStartTime;
    s.clockBaseFrame = 0;
    s.keys.clear();
    s.latched.fill(false);
    s.paceBase = 0;
    const bool headless = s.backend == Backend::Headless;
    if (headless) {
        setenv("SDL_VIDEODRIVER", "dummy", 1);
        setenv("SDL_AUDIODRIVER", "dummy", 1);
        unsetenv("DISPLAY");
    }
    // No timer subsystem: SDL_GetTicks and SDL_Delay work without it, and it
    // would start a thread of its own.
    if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
        // Pictures, text files and the clocks still work without video.
        logError("SDL_Init failed: " + std::string(SDL_GetError()));
    }
    s.initialized = true;
    s.startTicks = SDL_GetTicks();
    IMG_Init(IMG_INIT_PNG | IMG_INIT_JPG);
    detail::openFont();
    if (headless) return 0;
    detail::openAudio();
    return createWindow() ? 0 : -1;
}

void shutdown() {
    State& s = state();
    if (!s.initialized) return;
    detail::closeAudio();
    detail::releaseAllImages();
    detail::closeFont();
    detail::closeAllTextFiles();
    destroyWindow();
    IMG_Quit();
    SDL_Quit();
    s.initialized = false;
}

bool isHeadless() { return state().initialized && state().backend == Backend::Headless; }

void setWindowTitle(const std::string& titleCp932) {
    State& s = state();
    s.titleCp932 = titleCp932;
    if (s.window) SDL_SetWindowTitle(s.window, cp932ToUtf8(titleCp932).c_str());
}

// ---- frame ------------------------------------------------------------------------

int present() {
    State& s = state();
    if (!s.initialized) return -1;
    if (s.backend == Backend::Headless) {
        ++s.frames;
        return 0;
    }
    if (!s.renderer || !s.texture) return -1;
    pace();
    if (SDL_UpdateTexture(s.texture, nullptr, detail::canvas().data(), kScreenWidth * 4) != 0)
        return -1;
    SDL_SetRenderDrawColor(s.renderer, 0, 0, 0, 255);
    SDL_RenderClear(s.renderer);
    int outW = kScreenWidth, outH = kScreenHeight;
    SDL_GetRendererOutputSize(s.renderer, &outW, &outH);
    const SDL_Rect dest = fitRect(outW, outH);
    if (SDL_RenderCopy(s.renderer, s.texture, nullptr, &dest) != 0) return -1;
    SDL_RenderPresent(s.renderer);
    return 0;
}

int processMessages() {
    State& s = state();
    if (!s.initialized) return 0;
    SDL_Event event;
    while (SDL_PollEvent(&event)) {
        if (event.type == SDL_QUIT) {
            s.quit = true;
        } else if (event.type == SDL_KEYUP && (event.key.keysym.scancode == SDL_SCANCODE_RETURN ||
                                                event.key.keysym.scancode == SDL_SCANCODE_KP_ENTER)) {
            s.enterSwallowed = false;
        } else if (event.type == SDL_KEYDOWN && s.backend == Backend::Window) {
            const SDL_Scancode sc = event.key.keysym.scancode;
            const bool alt = (event.key.keysym.mod & KMOD_ALT) != 0;
            const bool enter = sc == SDL_SCANCODE_RETURN || sc == SDL_SCANCODE_KP_ENTER;
            if (sc == SDL_SCANCODE_F11 || (enter && alt)) {
                if (!event.key.repeat) toggleFullscreen();
                if (enter) s.enterSwallowed = true;
                continue;
            }
            if (sc >= 0 && sc < SDL_NUM_SCANCODES && keyMap()[sc] != 0) s.latched[keyMap()[sc]] = true;
        }
    }
    return s.quit ? 1 : 0;
}

// ---- keyboard ----------------------------------------------------------------------

void readAllKeys(char keys[256]) {
    if (!keys) return;
    std::memset(keys, 0, 256);
    State& s = state();
    if (!s.initialized) return;
    if (s.backend == Backend::Headless) {
        for (int k : s.keys)
            if (k >= 0 && k < 256) keys[k] = 1;
        return;
    }
    int count = 0;
    const Uint8* down = SDL_GetKeyboardState(&count);
    const auto& map = keyMap();
    for (int sc = 0; sc < count && sc < SDL_NUM_SCANCODES; ++sc)
        if (down[sc] && map[static_cast<size_t>(sc)] != 0) keys[map[static_cast<size_t>(sc)]] = 1;
    for (int k = 0; k < 256; ++k)
        if (s.latched[static_cast<size_t>(k)]) keys[k] = 1;
    s.latched.fill(false);
    if (s.enterSwallowed) keys[kKeyEnter] = keys[kKeyKeypadEnter] = 0;
}

// ---- clocks -------------------------------------------------------------------------

int64_t wallClockSeconds() {
    const State& s = state();
    if (s.initialized && s.backend == Backend::Headless)
        return s.clockBase + (s.frames - s.clockBaseFrame) / 60;
    return static_cast<int64_t>(std::time(nullptr));
}

int localSecond() {
    const State& s = state();
    if (s.initialized && s.backend == Backend::Headless) {
        // The virtual clock ignores the time zone; whole-minute offsets do
        // not change the second anyway.
        return static_cast<int>(((wallClockSeconds() % 60) + 60) % 60);
    }
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    return std::clamp(local.tm_sec, 0, 59);
}

int tickMs() {
    const State& s = state();
    if (!s.initialized) return 0;
    if (s.backend == Backend::Headless) return static_cast<int>(s.frames * 1000 / 60);
    return static_cast<int>(SDL_GetTicks() - s.startTicks);
}

// ---- headless control -------------------------------------------------------------------

namespace headless {

void setKeys(const std::vector<int>& scanCodes) { state().keys = scanCodes; }

void setClock(int64_t unixSeconds) {
    State& s = state();
    s.clockBase = unixSeconds;
    s.clockBaseFrame = s.frames;
}

int64_t frameCount() { return state().frames; }

}  // namespace headless

}  // namespace pf
