// Start-up, the window (or its headless stand-in), frame pacing, keyboard
// and clocks.
#include <algorithm>
#include <array>
#include <cstdlib>
#include <cstring>
#include <fstream>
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
    // Kept while no window exists, so a title set before init() is used by createWindow().
    std::string titleCp932 = "Brasswillow";

    // Window backend.
    SDL_Window* window = nullptr;
    SDL_Renderer* renderer = nullptr;
    SDL_Texture* texture = nullptr;
    Uint32 startTicks = 0;
    Uint64 paceBase = 0;   // performance counter at frame paceFrame == 0
    Uint64 paceFrame = 0;  // frames shown since paceBase
    KeyStates latched{};  // game keys that went down since the last read
    // Alt+Enter toggled the window: Enter is not the game's until released,
    // so the toggle never also decides something.
    bool enterSwallowed = false;

    // Headless backend.
    int64_t frames = 0;
    int64_t clockBase = 0;       // wall clock (Unix seconds) ...
    int64_t clockBaseFrame = 0;  // ... at this frame
    // SDL scan codes from headless::setKeys(); readKeys() passes them through the key map like
    // real keys.
    std::vector<int> keys;
};

// Built on first use, so callers may ask for it before init() has run.
State& state() {
    static State s;
    return s;
}

// Per SDL scan code: the game keys it acts as (bit k for Key k).
using KeyMap = std::array<uint8_t, SDL_NUM_SCANCODES>;

// The mask has eight bits: a key numbered 8 or higher would be cut to 0 and do nothing.
constexpr uint8_t bit(Key key) { return static_cast<uint8_t>(1u << static_cast<int>(key)); }

KeyMap defaultKeyMap() {
    KeyMap m{};
    m[SDL_SCANCODE_Z] = bit(Key::Z);
    m[SDL_SCANCODE_X] = bit(Key::X);
    // Escape and X share a bit, so either one acts as the game's X.
    m[SDL_SCANCODE_ESCAPE] = bit(Key::X);
    m[SDL_SCANCODE_A] = bit(Key::A);
    m[SDL_SCANCODE_RETURN] = bit(Key::Enter);
    m[SDL_SCANCODE_KP_ENTER] = bit(Key::Enter);
    m[SDL_SCANCODE_UP] = bit(Key::Up);
    m[SDL_SCANCODE_DOWN] = bit(Key::Down);
    m[SDL_SCANCODE_LEFT] = bit(Key::Left);
    m[SDL_SCANCODE_RIGHT] = bit(Key::Right);
    return m;
}

KeyMap& keyMap() {
    static KeyMap map = defaultKeyMap();
    return map;
}

// Sets entries and clears none, so when two physical keys map to one game key, holding either is
// enough.
void addKeys(KeyStates& keys, uint8_t bits) {
    for (int k = 0; k < kKeyCount; ++k)
        if (bits & (1u << k)) keys[static_cast<size_t>(k)] = true;
}

void toggleFullscreen() {
    State& s = state();
    if (!s.window) return;
    const Uint32 flags = SDL_GetWindowFlags(s.window);
    // SDL_WINDOW_FULLSCREEN_DESKTOP spans more than one bit and includes the plain fullscreen bit,
    // so the whole mask must be compared.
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
    // Zero means that no schedule exists yet; init() restores it so that a new start does not
    // inherit old deadlines.
    if (s.paceBase == 0) {
        s.paceBase = now;
        s.paceFrame = 0;
    }
    // Counting from the base keeps rounding from adding up: at 1,000,000 ticks per second the
    // first three deadlines are 16666, 33333 and 50000 ticks after it.
    const Uint64 deadline = s.paceBase + (s.paceFrame + 1) * freq / 60;
    if (now > deadline + freq / 5) {
        s.paceBase = now;
        s.paceFrame = 0;
        // The late frame is shown without waiting; the next one is due 1/60 s after the new base.
        return;
    }
    while (now < deadline) {
        const Uint64 leftMs = (deadline - now) * 1000 / freq;
        // SDL_Delay can oversleep, so about 2 ms are kept back for the spin: with 10 ms left it
        // sleeps 8.
        if (leftMs >= 3)
            SDL_Delay(static_cast<Uint32>(leftMs - 2));
        now = SDL_GetPerformanceCounter();
    }
    ++s.paceFrame;
}

// Largest integer scale that fits, else the largest fractional one; centred.
SDL_Rect fitRect(int outW, int outH) {
    SDL_Rect r{0, 0, kScreenWidth, kScreenHeight};
    // Integer division rounds down: a 1920 x 1080 output gives min(3, 2) = 2, so the picture is
    // 1280 x 960 at (320, 60).
    const int factor = std::min(outW / kScreenWidth, outH / kScreenHeight);
    if (factor >= 1) {
        r.w = kScreenWidth * factor;
        r.h = kScreenHeight * factor;
    } else {
        // Reached when the output is smaller than the canvas in some direction: 500 x 400 gives a
        // scale of 0.78125 and a 500 x 375 picture at (0, 12).
        const double scale = std::min(static_cast<double>(outW) / kScreenWidth,
                                      static_cast<double>(outH) / kScreenHeight);
        // The lower bound of 1 keeps the rectangle from becoming empty in a tiny output.
        r.w = std::max(1, static_cast<int>(kScreenWidth * scale));
        r.h = std::max(1, static_cast<int>(kScreenHeight * scale));
    }
    r.x = (outW - r.w) / 2;
    r.y = (outH - r.h) / 2;
    return r;
}

// On failure, whatever was already created stays in the state for destroyWindow() to release, and
// present() returns -1 because a renderer or texture is lacking.
bool createWindow() {
    State& s = state();
    // The hint is read when a renderer is created, so it has to be set before that.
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
    // The pixel format and size match the canvas, which lets present() upload it without
    // conversion.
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

// Destroys the texture before its renderer and the renderer before its window. The pointers are
// then nulled, because other functions test them to learn whether a window exists.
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
    // A second init() tears the first down completely, so pictures and sounds loaded before it are
    // gone.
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
    resetKeyMap();
    const bool headless = s.backend == Backend::Headless;
    // SDL picks its video driver inside SDL_Init, so the environment must be changed before that
    // call.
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
    // Set even when SDL_Init failed, so the remaining parts can run and shutdown() does its work.
    s.initialized = true;
    s.startTicks = SDL_GetTicks();
    IMG_Init(IMG_INIT_PNG | IMG_INIT_JPG);
    detail::openFont();
    // Headless start-up skips the audio device and the window and reports success even if SDL_Init
    // failed.
    if (headless) return 0;
    detail::openAudio();
    // A missing audio device does not affect the result; a failed window gives -1 but leaves the
    // layer initialised, so shutdown() is still needed.
    return createWindow() ? 0 : -1;
}

void shutdown() {
    State& s = state();
    if (!s.initialized) return;
    // The mixer, pictures and font are released while their libraries are still running; SDL_Quit
    // comes last among the library calls.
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
        // This counter is the headless time source: without a call to present(), tickMs() and
        // wallClockSeconds() stand still.
        ++s.frames;
        return 0;
    }
    if (!s.renderer || !s.texture) return -1;
    pace();
    if (SDL_UpdateTexture(s.texture, nullptr, detail::canvas().data(), kScreenWidth * 4) != 0)
        return -1;
    SDL_SetRenderDrawColor(s.renderer, 0, 0, 0, 255);
    // Blackens the borders that fitRect() leaves around the picture.
    SDL_RenderClear(s.renderer);
    int outW = kScreenWidth, outH = kScreenHeight;
    // Asked anew at each frame because the user can resize the window or switch to full screen.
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
    // Emptying the queue also updates the key states that readKeys() gets from SDL, so this must
    // run regularly.
    while (SDL_PollEvent(&event)) {
        if (event.type == SDL_QUIT) {
            s.quit = true;
        } else if (event.type == SDL_KEYUP && (event.key.keysym.scancode == SDL_SCANCODE_RETURN ||
                                                event.key.keysym.scancode == SDL_SCANCODE_KP_ENTER)) {
            // Releasing either Enter key ends the swallowing, whichever one was used for the
            // toggle.
            s.enterSwallowed = false;
        } else if (event.type == SDL_KEYDOWN && s.backend == Backend::Window) {
            const SDL_Scancode sc = event.key.keysym.scancode;
            const bool alt = (event.key.keysym.mod & KMOD_ALT) != 0;
            const bool enter = sc == SDL_SCANCODE_RETURN || sc == SDL_SCANCODE_KP_ENTER;
            if (sc == SDL_SCANCODE_F11 || (enter && alt)) {
                // Holding the keys sends repeats; these must not flip the window back and forth,
                // yet they still count as swallowed.
                if (!event.key.repeat) toggleFullscreen();
                if (enter) s.enterSwallowed = true;
                // Skips the latch below, so the toggle key does not reach the game as a tap.
                continue;
            }
            // Remembers a key that goes down and up between two reads, which the current key
            // states alone would miss.
            if (sc >= 0 && sc < SDL_NUM_SCANCODES) addKeys(s.latched, keyMap()[sc]);
        }
    }
    return s.quit ? 1 : 0;
}

// ---- keyboard ----------------------------------------------------------------------

const char* keyName(Key key) {
    // The order must follow the numbering of Key; loadKeyMap() also matches game key names against
    // this table.
    static const char* const names[kKeyCount] = {"Z", "X", "A", "Enter", "Up", "Down", "Left", "Right"};
    const int k = static_cast<int>(key);
    return k >= 0 && k < kKeyCount ? names[k] : "";
}

// Combines the keys down now with those latched since the last read, then empties the latch. A
// second read in the same frame can therefore miss a short tap.
KeyStates readKeys() {
    KeyStates keys{};
    State& s = state();
    if (!s.initialized) return keys;
    const KeyMap& map = keyMap();
    if (s.backend == Backend::Headless) {
        for (int sc : s.keys)
            if (sc > 0 && sc < SDL_NUM_SCANCODES) addKeys(keys, map[static_cast<size_t>(sc)]);
        return keys;
    }
    int count = 0;
    const Uint8* down = SDL_GetKeyboardState(&count);
    for (int sc = 0; sc < count && sc < SDL_NUM_SCANCODES; ++sc)
        if (down[sc]) addKeys(keys, map[static_cast<size_t>(sc)]);
    for (int k = 0; k < kKeyCount; ++k)
        if (s.latched[static_cast<size_t>(k)]) keys[static_cast<size_t>(k)] = true;
    s.latched.fill(false);
    // Comes after the latch is merged, so it removes Enter whether it was held or only tapped.
    if (s.enterSwallowed) keys[static_cast<size_t>(Key::Enter)] = false;
    return keys;
}

// SDL calls these keys "Return" and "Keypad Enter", so the two short names are handled first; an
// unknown name gives -1.
int physicalKey(const std::string& name) {
    std::string lower;
    for (char c : name) lower += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    if (lower == "enter") return SDL_SCANCODE_RETURN;
    if (lower == "kpenter") return SDL_SCANCODE_KP_ENTER;
    const SDL_Scancode sc = SDL_GetScancodeFromName(name.c_str());
    return sc == SDL_SCANCODE_UNKNOWN ? -1 : static_cast<int>(sc);
}

void resetKeyMap() { keyMap() = defaultKeyMap(); }

// Returns the number of skipped lines. A file that cannot be opened counts as none and leaves the
// default map in force.
int loadKeyMap(const std::string& pathUtf8) {
    resetKeyMap();
    std::ifstream in(pathUtf8);
    if (!in) return 0;
    auto trim = [](std::string t) {
        // Removing "\r" lets files with CR/LF line ends parse the same way.
        const size_t first = t.find_first_not_of(" \t\r");
        if (first == std::string::npos) return std::string();
        const size_t last = t.find_last_not_of(" \t\r");
        return t.substr(first, last - first + 1);
    };
    // Changes collect in a local copy and take effect together at the end.
    KeyMap map = defaultKeyMap();
    std::array<bool, kKeyCount> named{};
    int bad = 0;
    int lineNumber = 0;
    std::string line;
    while (std::getline(in, line)) {
        ++lineNumber;
        if (const size_t hash = line.find('#'); hash != std::string::npos) line.erase(hash);
        line = trim(line);
        if (line.empty()) continue;
        auto problem = [&](const std::string& what) {
            logError(pathUtf8 + " line " + std::to_string(lineNumber) + ": " + what + "; the line is skipped");
            ++bad;
        };
        const size_t eq = line.find('=');
        if (eq == std::string::npos) {
            problem("expected GAMEKEY = KEY, KEY ...");
            continue;
        }
        const std::string gameName = trim(line.substr(0, eq));
        int gameKey = -1;
        for (int k = 0; k < kKeyCount; ++k)
            if (SDL_strcasecmp(gameName.c_str(), keyName(static_cast<Key>(k))) == 0) gameKey = k;
        if (gameKey < 0) {
            problem("unknown game key '" + gameName + "' (Z X A Enter Up Down Left Right)");
            continue;
        }
        std::vector<int> physical;
        std::string rest = line.substr(eq + 1);
        bool ok = true;
        size_t start = 0;
        // The <= gives a trailing comma one more pass with an empty name, which is unknown, so "Z
        // = C," is rejected as a whole.
        while (start <= rest.size()) {
            const size_t comma = rest.find(',', start);
            const std::string name = trim(rest.substr(start, comma == std::string::npos ? std::string::npos : comma - start));
            const int sc = physicalKey(name);
            if (sc < 0) {
                problem("unknown key '" + name + "'");
                ok = false;
                break;
            }
            physical.push_back(sc);
            if (comma == std::string::npos) break;
            start = comma + 1;
        }
        // Leaving before the map is touched means that a line with one bad name changes nothing.
        if (!ok) continue;
        const uint8_t b = static_cast<uint8_t>(1u << gameKey);
        // The first valid line for a game key drops its default keys and later ones add to it: "Z
        // = C" then "Z = V" gives C and V. Game keys that are not named keep their defaults.
        if (!named[static_cast<size_t>(gameKey)]) {
            for (auto& bits : map) bits = static_cast<uint8_t>(bits & ~b);
            named[static_cast<size_t>(gameKey)] = true;
        }
        // Other bits stay, so one physical key can serve two game keys: with "Z = A" alone, A acts
        // as both Z and A.
        for (int sc : physical) map[static_cast<size_t>(sc)] |= b;
    }
    keyMap() = map;
    return bad;
}

// ---- clocks -------------------------------------------------------------------------

int64_t wallClockSeconds() {
    const State& s = state();
    // Whole seconds only: 150 frames after the clock was set, 2 seconds have been added.
    if (s.initialized && s.backend == Backend::Headless)
        return s.clockBase + (s.frames - s.clockBaseFrame) / 60;
    return static_cast<int64_t>(std::time(nullptr));
}

int localSecond() {
    const State& s = state();
    // The second modulus keeps times before 1970 in range: a remainder of -5 becomes 55.
    if (s.initialized && s.backend == Backend::Headless) {
        // The virtual clock ignores the time zone; whole-minute offsets do
        // not change the second anyway.
        return static_cast<int>(((wallClockSeconds() % 60) + 60) % 60);
    }
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    // tm_sec may be 60 in a leap second, which is brought down to 59.
    return std::clamp(local.tm_sec, 0, 59);
}

int tickMs() {
    const State& s = state();
    if (!s.initialized) return 0;
    // Multiplying first keeps the fraction from piling up: frame 1 gives 16 ms, frame 3 gives 50.
    if (s.backend == Backend::Headless) return static_cast<int>(s.frames * 1000 / 60);
    return static_cast<int>(SDL_GetTicks() - s.startTicks);
}

// ---- headless control -------------------------------------------------------------------

namespace headless {

// Replaces the whole set, which stays down until the next call or init(); an empty list releases
// everything.
void setKeys(const std::vector<int>& physicalKeys) { state().keys = physicalKeys; }

void setClock(int64_t unixSeconds) {
    State& s = state();
    s.clockBase = unixSeconds;
    // Moving the base to the current frame keeps frames already shown from being added to the new
    // time.
    s.clockBaseFrame = s.frames;
}

// Counts headless frames since init(); the window backend does not advance it.
int64_t frameCount() { return state().frames; }

}  // namespace headless

}  // namespace pf
