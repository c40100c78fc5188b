// Start-up, the window (or its headless stand-in), frame pacing, reading
// the keys and clocks.
#include <algorithm>
#include <array>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <ctime>

#include <SDL.h>
#include <SDL_image.h>

#include "platform/internal.h"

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
    detail::FrameSchedule schedule;
    KeyStates latched{};  // game keys that went down since the last read
    bool screenshotAsked = false;  // F12 went down since the last take
    // Alt+Enter toggled the window: Enter is not the game's until released,
    // so the toggle never also decides something.
    bool enterSwallowed = false;
    // Where the window stood before full screen, and its frame's left and
    // top edges then.
    SDL_Rect windowed{};
    int frameLeft = 0;
    int frameTop = 0;

    // The physical keys the last readKeys saw (sorted), and those that went
    // down since it (a key pressed and let go within one frame).
    std::vector<int> keysRead;
    std::vector<int> latchedScancodes;
    // The clocks follow the frames (headless, or a recorded window run).
    bool frameClock = false;

    // Headless backend.
    int64_t frames = 0;
    int64_t startTime = 0;       // the clock at frame 0
    int64_t clockBase = 0;       // wall clock (Unix seconds) ...
    int64_t clockBaseFrame = 0;  // ... at this frame
    std::vector<int> keys;
};

State& state() {
    static State s;
    return s;
}

// Frame 0 of a run: the clock back at its start, no key held or latched,
// the default key map.
void resetRun(State& s) {
    s.frames = 0;
    s.clockBase = s.startTime;
    s.clockBaseFrame = 0;
    s.keys.clear();
    s.keysRead.clear();
    s.latchedScancodes.clear();
    s.latched.fill(false);
    s.screenshotAsked = false;
    s.enterSwallowed = false;
    resetKeyMap();
}

// Full screen over the whole display, and back. A window manager acts on
// SDL's full-screen request; with none (a bare X server) nobody does, yet
// SDL takes the window to be display-sized from then on and even after
// coming back, so the picture was drawn for a size the window never had.
// The window is therefore also made to cover the display by itself
// (borderless, moved and sized) and put back the same way: the sizes SDL
// reports are then the real ones, with a window manager or without.
void toggleFullscreen() {
    State& s = state();
    if (!s.window) return;
    const Uint32 flags = SDL_GetWindowFlags(s.window);
    const bool full = (flags & SDL_WINDOW_FULLSCREEN_DESKTOP) == SDL_WINDOW_FULLSCREEN_DESKTOP;
    if (!full) {
        SDL_Rect bounds{};
        const int display = SDL_GetWindowDisplayIndex(s.window);
        if (display < 0 || SDL_GetDisplayBounds(display, &bounds) != 0) return;
        SDL_GetWindowPosition(s.window, &s.windowed.x, &s.windowed.y);
        SDL_GetWindowSize(s.window, &s.windowed.w, &s.windowed.h);
        s.frameTop = s.frameLeft = 0;
        SDL_GetWindowBordersSize(s.window, &s.frameTop, &s.frameLeft, nullptr, nullptr);
        SDL_SetWindowBordered(s.window, SDL_FALSE);
        SDL_SetWindowPosition(s.window, bounds.x, bounds.y);
        SDL_SetWindowSize(s.window, bounds.w, bounds.h);
        SDL_SetWindowFullscreen(s.window, SDL_WINDOW_FULLSCREEN_DESKTOP);
    } else {
        SDL_SetWindowFullscreen(s.window, 0);
        SDL_SetWindowBordered(s.window, SDL_TRUE);
        if (s.windowed.w > 0 && s.windowed.h > 0) {
            SDL_SetWindowSize(s.window, s.windowed.w, s.windowed.h);
            // SDL places the window by its inside, taking off the frame it
            // knows of; the frame comes back only after this, so the
            // frame's edges of before are taken off here.
            SDL_SetWindowPosition(s.window, s.windowed.x - s.frameLeft, s.windowed.y - s.frameTop);
        }
    }
}

int64_t monotonicNs() {
    timespec t{};
    clock_gettime(CLOCK_MONOTONIC, &t);
    return static_cast<int64_t>(t.tv_sec) * 1'000'000'000 + t.tv_nsec;
}

// Sleeps until the monotonic clock reads `deadlineNs`. The kernel wakes an
// absolute-time sleep within well under a millisecond, so there is no need
// to spin for the last stretch.
void sleepUntil(int64_t deadlineNs) {
    timespec t{};
    t.tv_sec = static_cast<time_t>(deadlineNs / 1'000'000'000);
    t.tv_nsec = static_cast<long>(deadlineNs % 1'000'000'000);
    while (clock_nanosleep(CLOCK_MONOTONIC, TIMER_ABSTIME, &t, nullptr) == EINTR) {
    }
}

// Waits until the next frame is due.
void pace() {
    const int64_t now = monotonicNs();
    const int64_t due = state().schedule.next(now);
    if (due > now) sleepUntil(due);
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

// Whether the renderer is OpenGL drawn by the processor (llvmpipe and its
// kin, as on virtual machines and virtual or remote displays). Showing one
// 640 x 480 frame through it costs about a fifth of a core at 60 frames per
// second; SDL's own software renderer does the same for a few percent.
bool openGlInSoftware(SDL_Renderer* renderer) {
    SDL_RendererInfo info{};
    if (SDL_GetRendererInfo(renderer, &info) != 0 || !info.name || std::strncmp(info.name, "opengl", 6) != 0)
        return false;
    using GetString = const unsigned char* (*)(unsigned);
    const auto getString = reinterpret_cast<GetString>(SDL_GL_GetProcAddress("glGetString"));
    if (!getString) return false;
    const unsigned char* name = getString(0x1F01);  // GL_RENDERER
    if (!name) return false;
    std::string lower;
    for (const unsigned char* c = name; *c; ++c) lower += static_cast<char>(std::tolower(*c));
    for (const char* soft : {"llvmpipe", "softpipe", "software rasterizer", "swrast", "swiftshader"})
        if (lower.find(soft) != std::string::npos) return true;
    return false;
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
    if (s.renderer && openGlInSoftware(s.renderer) && !SDL_GetHint(SDL_HINT_RENDER_DRIVER)) {
        // Straight to the window's own frame buffer, not through OpenGL again.
        SDL_DestroyRenderer(s.renderer);
        SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
        s.renderer = nullptr;
    }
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

// Whether a physical key acts as any game key through the key map.
static bool mapsToGameKey(int scancode) {
    KeyStates keys{};
    detail::addMappedKeys(keys, scancode);
    return std::find(keys.begin(), keys.end(), true) != keys.end();
}

bool detail::initialized() { return state().initialized; }
Backend detail::backend() { return state().backend; }

// ---- start-up and shut-down ------------------------------------------------------

int init(const Options& options) {
    if (state().initialized) shutdown();
    State& s = state();
    s.backend = options.backend;
    s.quit = false;
    s.startTime = options.headlessStartTime;
    s.frameClock = options.backend == Backend::Headless || options.frameClock;
    resetRun(s);
    s.schedule = detail::FrameSchedule{};
    const bool headless = s.backend == Backend::Headless;
    if (headless) {
        setenv("SDL_VIDEODRIVER", "dummy", 1);
        setenv("SDL_AUDIODRIVER", "dummy", 1);
        unsetenv("DISPLAY");
        // No window to close: an interrupt or a termination signal ends the
        // run at once, as for any other program, instead of becoming a quit
        // request that a test or a replay would read as the player's.
        SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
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
    detail::openFont(options);
    if (headless) return 0;
    detail::startPads();
    detail::openAudio();
    return createWindow() ? 0 : -1;
}

void shutdown() {
    State& s = state();
    if (!s.initialized) return;
    detail::closeAudio();
    detail::stopPads();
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
    ++s.frames;
    if (s.backend == Backend::Headless) return 0;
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
        if (detail::padEvent(event, s.latched)) continue;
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
            if (sc == SDL_SCANCODE_F12 && !event.key.repeat) s.screenshotAsked = true;
            detail::addMappedKeys(s.latched, sc);
            if (mapsToGameKey(sc) &&
                std::find(s.latchedScancodes.begin(), s.latchedScancodes.end(), sc) == s.latchedScancodes.end())
                s.latchedScancodes.push_back(sc);
        }
    }
    return s.quit ? 1 : 0;
}

// ---- keys ---------------------------------------------------------------------------

KeyStates readKeys() {
    KeyStates keys{};
    State& s = state();
    if (!s.initialized) return keys;
    s.keysRead.clear();
    if (s.backend == Backend::Headless) {
        for (int sc : s.keys) detail::addMappedKeys(keys, sc);
        s.keysRead = s.keys;
    } else {
        int count = 0;
        const Uint8* down = SDL_GetKeyboardState(&count);
        for (int sc = 0; sc < count && sc < SDL_NUM_SCANCODES; ++sc) {
            if (!down[sc]) continue;
            detail::addMappedKeys(keys, sc);
            if (mapsToGameKey(sc)) s.keysRead.push_back(sc);
        }
        s.keysRead.insert(s.keysRead.end(), s.latchedScancodes.begin(), s.latchedScancodes.end());
        s.latchedScancodes.clear();
    }
    std::sort(s.keysRead.begin(), s.keysRead.end());
    s.keysRead.erase(std::unique(s.keysRead.begin(), s.keysRead.end()), s.keysRead.end());
    detail::addPadKeys(keys);
    for (int k = 0; k < kKeyCount; ++k)
        if (s.latched[static_cast<size_t>(k)]) keys[static_cast<size_t>(k)] = true;
    s.latched.fill(false);
    if (s.enterSwallowed) keys[static_cast<size_t>(Key::Enter)] = false;
    return keys;
}

std::vector<int> physicalKeysRead() { return state().keysRead; }

std::string physicalKeyName(int key) {
    if (key < 0 || key >= SDL_NUM_SCANCODES) return {};
    std::string name = SDL_GetScancodeName(static_cast<SDL_Scancode>(key));
    for (char& c : name)
        if (c == ' ') c = '_';
    return name;
}

bool takeProgramKey(ProgramKey key) {
    State& s = state();
    switch (key) {
        case ProgramKey::Screenshot: {
            const bool asked = s.screenshotAsked;
            s.screenshotAsked = false;
            return asked;
        }
    }
    return false;
}

// ---- clocks -------------------------------------------------------------------------

int64_t wallClockSeconds() {
    const State& s = state();
    if (s.initialized && s.frameClock)
        return s.clockBase + (s.frames - s.clockBaseFrame) / 60;
    return static_cast<int64_t>(std::time(nullptr));
}

int localSecond() {
    const State& s = state();
    if (s.initialized && s.frameClock) {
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
    if (s.frameClock) return static_cast<int>(s.frames * 1000 / 60);
    return static_cast<int>(SDL_GetTicks() - s.startTicks);
}

// ---- headless control -------------------------------------------------------------------

namespace headless {

void setKeys(const std::vector<int>& physicalKeys) { state().keys = physicalKeys; }

void setClock(int64_t unixSeconds) {
    State& s = state();
    s.clockBase = unixSeconds;
    s.clockBaseFrame = s.frames;
}

int64_t frameCount() { return state().frames; }

void restart() {
    resetRun(state());
    setDrawing(true);
    setBlendMode(Blend::None);
    resetClipArea();
    detail::stopAllPlays();
    seedRandom(1);
}

}  // namespace headless

}  // namespace pf
