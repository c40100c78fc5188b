// The game's keys: the key map from physical keys to game keys (with the
// player's "KeyConfig.txt"), and game controllers, hot-plugged.
#include <algorithm>
#include <array>
#include <cstdint>
#include <fstream>
#include <iostream>
#include <map>

#include <SDL.h>

#include "platform/internal.h"

namespace pf {
namespace {

// Per SDL scan code: the game keys it acts as (bit k for Key k).
using KeyBits = uint16_t;
// A game key past the sixteenth would have its bit cut off by the cast in bit(), so more keys need
// a wider KeyBits first.
static_assert(kKeyCount <= 16, "a key map entry holds a bit per game key");
using KeyMap = std::array<KeyBits, SDL_NUM_SCANCODES>;

constexpr KeyBits bit(Key key) { return static_cast<KeyBits>(1u << static_cast<int>(key)); }

// Entries not set here stay 0 and press nothing. Several physical keys may share a game key, as
// Escape does with X.
KeyMap defaultKeyMap() {
    KeyMap m{};
    m[SDL_SCANCODE_Z] = bit(Key::Z);
    m[SDL_SCANCODE_X] = bit(Key::X);
    m[SDL_SCANCODE_ESCAPE] = bit(Key::X);
    m[SDL_SCANCODE_A] = bit(Key::A);
    m[SDL_SCANCODE_RETURN] = bit(Key::Enter);
    m[SDL_SCANCODE_KP_ENTER] = bit(Key::Enter);
    m[SDL_SCANCODE_UP] = bit(Key::Up);
    m[SDL_SCANCODE_DOWN] = bit(Key::Down);
    m[SDL_SCANCODE_LEFT] = bit(Key::Left);
    m[SDL_SCANCODE_RIGHT] = bit(Key::Right);
    m[SDL_SCANCODE_TAB] = bit(Key::Fast);
    return m;
}

// Built on first use, so it doesn't depend on the order in which source files set up their
// globals. The reference lets resetKeyMap and loadKeyMap swap the whole map.
KeyMap& keyMap() {
    static KeyMap map = defaultKeyMap();
    return map;
}

// CR counts as blank because loadKeyMap reads in binary mode, where a CRLF line still ends in CR
// after getline. A line of blanks gives an empty string.
std::string trim(const std::string& t) {
    const size_t first = t.find_first_not_of(" \t\r");
    if (first == std::string::npos) return {};
    const size_t last = t.find_last_not_of(" \t\r");
    return t.substr(first, last - first + 1);
}

// ---- game controllers ---------------------------------------------------------

struct Pad {
    // Opened by openPad and closed by closePad or stopPads. Copying or destroying a Pad doesn't
    // close it.
    SDL_GameController* controller = nullptr;
    // Filled from the controller in openPad, then kept current by padEvent. addPadKeys reads this
    // copy and doesn't ask SDL.
    PadState state;
};

struct Pads {
    bool on = false;
    // Keyed by instance id, which stays the same while a controller is connected; device indexes
    // shift as others come and go.
    std::map<SDL_JoystickID, Pad> open;
    std::map<int, SDL_Joystick*> virtualPads;  // by instance id (tests)
};

Pads& pads() {
    static Pads p;
    return p;
}

// Returns a pointer into `s`, so one table serves both reading and writing a button. The result is
// null for buttons the game doesn't track.
bool* buttonOf(PadState& s, int button) {
    switch (button) {
        case SDL_CONTROLLER_BUTTON_DPAD_UP: return &s.up;
        case SDL_CONTROLLER_BUTTON_DPAD_DOWN: return &s.down;
        case SDL_CONTROLLER_BUTTON_DPAD_LEFT: return &s.left;
        case SDL_CONTROLLER_BUTTON_DPAD_RIGHT: return &s.right;
        case SDL_CONTROLLER_BUTTON_A: return &s.south;
        case SDL_CONTROLLER_BUTTON_B: return &s.east;
        case SDL_CONTROLLER_BUTTON_X: return &s.west;
        case SDL_CONTROLLER_BUTTON_Y: return &s.north;
        case SDL_CONTROLLER_BUTTON_START: return &s.start;
        case SDL_CONTROLLER_BUTTON_BACK: return &s.back;
        case SDL_CONTROLLER_BUTTON_RIGHTSHOULDER: return &s.rightShoulder;
        default: return nullptr;
    }
}

// Each entry needs a case in buttonOf: openPad and setVirtualPad dereference its result without a
// check.
constexpr SDL_GameControllerButton kButtons[] = {
    SDL_CONTROLLER_BUTTON_DPAD_UP, SDL_CONTROLLER_BUTTON_DPAD_DOWN, SDL_CONTROLLER_BUTTON_DPAD_LEFT,
    SDL_CONTROLLER_BUTTON_DPAD_RIGHT, SDL_CONTROLLER_BUTTON_A, SDL_CONTROLLER_BUTTON_B,
    SDL_CONTROLLER_BUTTON_X, SDL_CONTROLLER_BUTTON_Y, SDL_CONTROLLER_BUTTON_START,
    SDL_CONTROLLER_BUTTON_BACK, SDL_CONTROLLER_BUTTON_RIGHTSHOULDER};

// Takes a device index, good only for now, and files the controller under its instance id. A
// controller that is already open is left alone, so a repeated "added" event doesn't open it
// twice.
void openPad(int deviceIndex) {
    Pads& p = pads();
    const SDL_JoystickID id = SDL_JoystickGetDeviceInstanceID(deviceIndex);
    if (id < 0 || p.open.count(id)) return;
    SDL_GameController* controller = SDL_GameControllerOpen(deviceIndex);
    if (!controller) return;
    Pad pad;
    pad.controller = controller;
    // Buttons and stick may already be held when the controller arrives, and no event would report
    // them. They count as held from here on but aren't latched as new presses.
    for (SDL_GameControllerButton b : kButtons)
        *buttonOf(pad.state, b) = SDL_GameControllerGetButton(controller, b) != 0;
    pad.state.leftX = SDL_GameControllerGetAxis(controller, SDL_CONTROLLER_AXIS_LEFTX);
    pad.state.leftY = SDL_GameControllerGetAxis(controller, SDL_CONTROLLER_AXIS_LEFTY);
    p.open.emplace(id, pad);
}

// The state goes with the entry, so keys held when the controller is pulled out are released at
// once.
void closePad(SDL_JoystickID id) {
    Pads& p = pads();
    auto found = p.open.find(id);
    if (found == p.open.end()) return;
    SDL_GameControllerClose(found->second.controller);
    p.open.erase(found);
}

// Finds the device's present index, or -1 when it is gone. Don't keep the result across an attach
// or detach.
int virtualDeviceIndex(int instance) {
    for (int i = 0; i < SDL_NumJoysticks(); ++i)
        if (SDL_JoystickGetDeviceInstanceID(i) == instance) return i;
    return -1;
}

void addKeys(KeyStates& keys, const KeyStates& more) {
    for (size_t k = 0; k < keys.size(); ++k) keys[k] = keys[k] || more[k];
}

// Keeps the game keys an event pressed (down after it, not before), so a
// press let go before the next frame still reads as down once, as a key
// press does.
void latchNewKeys(KeyStates& latched, const KeyStates& before, const KeyStates& after) {
    for (size_t k = 0; k < latched.size(); ++k)
        if (after[k] && !before[k]) latched[k] = true;
}

}  // namespace

// ---- key map ----------------------------------------------------------------------

const char* keyName(Key key) {
    // Indexed by the value of Key, so the order must follow the enum. loadKeyMap also matches
    // these names in the player's file.
    static const char* const names[kKeyCount] = {"Z", "X", "A", "Enter", "Up", "Down", "Left", "Right", "Fast"};
    const int k = static_cast<int>(key);
    return k >= 0 && k < kKeyCount ? names[k] : "";
}

// Only sets keys and never clears any, so calls for several held keys add up. Scan code 0 is SDL's
// "unknown" and is turned away with out-of-range values.
void detail::addMappedKeys(KeyStates& keys, int scancode) {
    if (scancode <= 0 || scancode >= SDL_NUM_SCANCODES) return;
    const KeyBits bits = keyMap()[static_cast<size_t>(scancode)];
    for (int k = 0; k < kKeyCount; ++k)
        if (bits & (1u << k)) keys[static_cast<size_t>(k)] = true;
}

// "Enter" and "KpEnter" are extra names beside SDL's own "Return" and "Keypad Enter". The rest
// goes to SDL's lookup, which ignores case too. An empty or unknown name gives -1.
int physicalKey(const std::string& name) {
    std::string lower;
    for (char c : name) lower += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    if (lower == "enter") return SDL_SCANCODE_RETURN;
    if (lower == "kpenter") return SDL_SCANCODE_KP_ENTER;
    const SDL_Scancode sc = SDL_GetScancodeFromName(name.c_str());
    return sc == SDL_SCANCODE_UNKNOWN ? -1 : static_cast<int>(sc);
}

void resetKeyMap() { keyMap() = defaultKeyMap(); }

// Returns the number of lines skipped as bad; a file that can't be opened gives 0 and leaves the
// defaults. Lines for one game key add up: after "Z = Space, C" and "Z = V", Space, C and V all
// act as Z, and the Z key no longer does unless it is listed.
int loadKeyMap(const std::string& pathUtf8) {
    resetKeyMap();
    std::ifstream in(pathUtf8, std::ios::binary);
    if (!in) return 0;
    KeyMap map = defaultKeyMap();
    std::array<bool, kKeyCount> named{};
    int bad = 0;
    int lineNumber = 0;
    std::string line;
    while (std::getline(in, line)) {
        ++lineNumber;
        // A text editor may start the file with a byte order mark.
        if (lineNumber == 1 && line.starts_with("\xEF\xBB\xBF")) line.erase(0, 3);
        // Cut before the line is split, so a key whose SDL name contains '#' can't be named in the
        // file.
        if (const size_t hash = line.find('#'); hash != std::string::npos) line.erase(hash);
        line = trim(line);
        if (line.empty()) continue;
        auto problem = [&](const std::string& what) {
            // The file is UTF-8; the log takes code page 932.
            const std::string message =
                pathUtf8 + " line " + std::to_string(lineNumber) + ": " + what + "; the line is skipped";
            std::cerr << message << std::endl;
            logError(utf8ToCp932(message));
            ++bad;
        };
        // Only the first '=' splits the line, so "Fast = =" gives Fast the key that SDL calls "=".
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
            problem("unknown game key '" + gameName + "' (Z X A Enter Up Down Left Right Fast)");
            continue;
        }
        const std::string rest = trim(line.substr(eq + 1));
        if (rest.empty()) {
            problem("no key given for " + gameName);
            continue;
        }
        // Names are gathered before the map is touched. In "A = Q, Foo" the bad second name drops
        // the whole line, and A keeps the keys it had.
        std::vector<int> physical;
        bool ok = true;
        size_t start = 0;
        for (;;) {
            const size_t comma = rest.find(',', start);
            const std::string name =
                trim(rest.substr(start, comma == std::string::npos ? std::string::npos : comma - start));
            const int sc = physicalKey(name);
            if (sc < 0) {
                problem(name.empty() ? "an empty key name" : "unknown key '" + name + "'");
                ok = false;
                break;
            }
            physical.push_back(sc);
            if (comma == std::string::npos) break;
            start = comma + 1;
        }
        if (!ok) continue;
        const KeyBits b = static_cast<KeyBits>(1u << gameKey);
        // The first good line for a game key replaces its default keys.
        if (!named[static_cast<size_t>(gameKey)]) {
            // Takes this game key off every physical key but leaves their other bits. "X = C" thus
            // frees both X and Escape from their default.
            for (auto& bits : map) bits = static_cast<KeyBits>(bits & ~b);
            named[static_cast<size_t>(gameKey)] = true;
        }
        // OR, not assignment: with "Z = Space" and "A = Space", Space presses both game keys.
        for (int sc : physical) map[static_cast<size_t>(sc)] |= b;
    }
    // The new map takes effect only here, once the whole file has been read.
    keyMap() = map;
    return bad;
}

// ---- game controllers ---------------------------------------------------------

KeyStates padKeys(const PadState& pad) {
    KeyStates keys{};
    auto set = [&](Key k) { keys[static_cast<size_t>(k)] = true; };
    if (pad.up) set(Key::Up);
    if (pad.down) set(Key::Down);
    if (pad.left) set(Key::Left);
    if (pad.right) set(Key::Right);
    if (pad.south) set(Key::Z);
    if (pad.east) set(Key::X);
    if (pad.north || pad.start) set(Key::A);
    if (pad.rightShoulder) set(Key::Fast);
    // The stick: nothing inside a circle of the dead zone; beyond it, eight
    // sectors of 45 degrees, so a lean a little off straight up is still
    // only up. tan(22.5 degrees) = 0.4142.
    const int64_t x = std::clamp(pad.leftX, -32768, 32767);
    const int64_t y = std::clamp(pad.leftY, -32768, 32767);
    // The sum needs 64 bits: both axes at -32768 give 2147483648, one more than a 32-bit int
    // holds. A stick exactly on the circle still counts as inside.
    if (x * x + y * y > static_cast<int64_t>(kStickDeadZone) * kStickDeadZone) {
        const int64_t ax = x < 0 ? -x : x;
        const int64_t ay = y < 0 ? -y : y;
        // Both tests can pass, which makes a diagonal. With x = 10000, y = -20000, 100000000 >
        // 82840000 sets Right and the next line sets Up; with x = 8000, 80000000 falls short and
        // only Up is set. Negative y is up.
        if (ax * 10000 > ay * 4142) set(x < 0 ? Key::Left : Key::Right);
        if (ay * 10000 > ax * 4142) set(y < 0 ? Key::Up : Key::Down);
    }
    return keys;
}

bool detail::padsOn() { return pads().on; }

void detail::startPads() {
    Pads& p = pads();
    // SDL counts the starts of a subsystem, so a second one would need a second quit, and stopPads
    // makes just one.
    if (p.on) return;
    if (SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) != 0) {
        logError("No game controllers: " + std::string(SDL_GetError()));
        return;
    }
    p.on = true;
    // Controllers already plugged in arrive as "added" events too.
}

// Controllers and joysticks are closed before the subsystem that owns them is shut down. After
// this, startPads can begin afresh.
void detail::stopPads() {
    Pads& p = pads();
    if (!p.on) return;
    for (auto& [id, pad] : p.open) SDL_GameControllerClose(pad.controller);
    p.open.clear();
    for (auto& [instance, joystick] : p.virtualPads) {
        SDL_JoystickClose(joystick);
        // Looked up anew for each pad, since every detach can shift the indexes of the rest.
        if (const int index = virtualDeviceIndex(instance); index >= 0) SDL_JoystickDetachVirtual(index);
    }
    p.virtualPads.clear();
    SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
    p.on = false;
}

bool detail::padEvent(const SDL_Event& event, KeyStates& latched) {
    Pads& p = pads();
    if (!p.on) return false;
    switch (event.type) {
        // In an "added" event `which` is a device index; in the "removed" event below, and in
        // button and axis events, it is an instance id.
        case SDL_CONTROLLERDEVICEADDED: openPad(event.cdevice.which); return true;
        case SDL_CONTROLLERDEVICEREMOVED: closePad(event.cdevice.which); return true;
        case SDL_CONTROLLERBUTTONDOWN:
        case SDL_CONTROLLERBUTTONUP: {
            auto found = p.open.find(event.cbutton.which);
            // Still true for a controller that isn't open: the event is of a kind handled here,
            // even though it changes nothing.
            if (found == p.open.end()) return true;
            PadState& state = found->second.state;
            // Game keys are compared, not buttons. Pressing Start while north is held latches
            // nothing, because A was already down.
            const KeyStates before = padKeys(state);
            if (bool* b = buttonOf(state, event.cbutton.button)) *b = event.type == SDL_CONTROLLERBUTTONDOWN;
            latchNewKeys(latched, before, padKeys(state));
            return true;
        }
        case SDL_CONTROLLERAXISMOTION: {
            auto found = p.open.find(event.caxis.which);
            if (found == p.open.end()) return true;
            PadState& state = found->second.state;
            const KeyStates before = padKeys(state);
            // Other axes leave the state as it was, so before and after match and nothing is
            // latched.
            if (event.caxis.axis == SDL_CONTROLLER_AXIS_LEFTX) state.leftX = event.caxis.value;
            if (event.caxis.axis == SDL_CONTROLLER_AXIS_LEFTY) state.leftY = event.caxis.value;
            latchNewKeys(latched, before, padKeys(state));
            return true;
        }
        default: return false;
    }
}

void detail::addPadKeys(KeyStates& keys) {
    for (const auto& [id, pad] : pads().open) addKeys(keys, padKeys(pad.state));
}

namespace headless {

// Does nothing unless the headless backend is running.
void enableGameControllers(bool on) {
    if (!detail::initialized() || detail::backend() != Backend::Headless) return;
    if (on)
        detail::startPads();
    else
        detail::stopPads();
}

// Counts controllers opened through padEvent, so a newly attached virtual pad shows up only after
// its "added" event has been handled.
int connectedPads() { return static_cast<int>(pads().open.size()); }

// Returns the instance id that setVirtualPad and detachVirtualPad take, or -1 when controllers are
// off or SDL fails.
int attachVirtualPad() {
    Pads& p = pads();
    if (!p.on) return -1;
    SDL_VirtualJoystickDesc desc{};
    desc.version = SDL_VIRTUAL_JOYSTICK_DESC_VERSION;
    desc.type = SDL_JOYSTICK_TYPE_GAMECONTROLLER;
    desc.naxes = SDL_CONTROLLER_AXIS_MAX;
    desc.nbuttons = SDL_CONTROLLER_BUTTON_MAX;
    desc.name = "Brasswillow test pad";
    const int index = SDL_JoystickAttachVirtualEx(&desc);
    if (index < 0) return -1;
    // Held open here so its buttons can be set before the game opens it.
    SDL_Joystick* joystick = SDL_JoystickOpen(index);
    if (!joystick) {
        SDL_JoystickDetachVirtual(index);
        return -1;
    }
    const int instance = SDL_JoystickInstanceID(joystick);
    p.virtualPads[instance] = joystick;
    return instance;
}

// Sets the whole tracked state: a button that is false in `state` is let go. An unknown pad is
// ignored. The copy is there because buttonOf needs a PadState it may change.
void setVirtualPad(int pad, const PadState& state) {
    auto found = pads().virtualPads.find(pad);
    if (found == pads().virtualPads.end()) return;
    SDL_Joystick* j = found->second;
    PadState s = state;
    // A virtual game controller's buttons and axes follow SDL's standard
    // order, so the controller's own numbers address them.
    for (SDL_GameControllerButton b : kButtons) SDL_JoystickSetVirtualButton(j, b, *buttonOf(s, b) ? 1 : 0);
    // Clamped before the cast, since 40000 would wrap to -25536 and turn a push right into one
    // left.
    SDL_JoystickSetVirtualAxis(j, SDL_CONTROLLER_AXIS_LEFTX, static_cast<Sint16>(std::clamp(s.leftX, -32768, 32767)));
    SDL_JoystickSetVirtualAxis(j, SDL_CONTROLLER_AXIS_LEFTY, static_cast<Sint16>(std::clamp(s.leftY, -32768, 32767)));
}

// Drops only the test's own handle and the device. The game's entry in `open` goes when padEvent
// handles the "removed" event.
void detachVirtualPad(int pad) {
    Pads& p = pads();
    auto found = p.virtualPads.find(pad);
    if (found == p.virtualPads.end()) return;
    SDL_JoystickClose(found->second);
    if (const int index = virtualDeviceIndex(pad); index >= 0) SDL_JoystickDetachVirtual(index);
    p.virtualPads.erase(found);
}

}  // namespace headless

}  // namespace pf
