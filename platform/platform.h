// The platform layer: everything the game needs from the machine — window,
// software canvas, pictures, text, sound, keyboard, text files, the log, the
// message box, clocks and the one pseudo-random generator.
//
// Game code never includes SDL; it calls these functions only. Two backends
// share one implementation of the 640 x 480 canvas:
//   - Window:   a real resizable window, 60 frames per second pacing, sound
//               (music streamed from its files), keyboard and game controllers.
//   - Headless: no window, no audio device, a virtual clock that advances
//               1/60 s per presented frame, keys set by a script, screenshots.
//
// Text handed to this layer is code page 932 (as in the data files); it is
// converted to UTF-8 only where it is drawn, shown or used as a file name.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

namespace pf {

// ---- the game's keys --------------------------------------------------------
// The nine keys the game knows. Physical keys (keyboard keys, game
// controller buttons) reach the game only through these, by the key map.
// Fast runs the game faster while it is held (Tab by default).
enum class Key { Z, X, A, Enter, Up, Down, Left, Right, Fast };
constexpr int kKeyCount = 9;
using KeyStates = std::array<bool, kKeyCount>;
// "Z", "X", "A", "Enter", "Up", "Down", "Left", "Right", "Fast".
const char* keyName(Key key);

constexpr int kScreenWidth = 640;
constexpr int kScreenHeight = 480;

// ---- start-up and shut-down --------------------------------------------
enum class Backend { Window, Headless };

// The game's font as the data directory ships it, and VL Gothic where its
// system package puts it.
inline constexpr const char* kShippedFont = "Brasswillow/font/VL-Gothic-Regular.ttf";
inline constexpr const char* kSystemFont = "/usr/share/fonts/truetype/vlgothic/VL-Gothic-Regular.ttf";

struct Options {
    Backend backend = Backend::Window;
    // Headless, or with frameClock: Unix time of the virtual wall clock at
    // frame 0.
    int64_t headlessStartTime = 1767225600;  // 2026-01-01 00:00:00 UTC
    // Window: the wall clock and the millisecond tick follow the frames
    // presented (1/60 s each) from headlessStartTime, as headless, so that
    // a recorded run plays back the same (the window keeps 60 frames a
    // second, so they keep time with the real clock).
    bool frameClock = false;
    // Where the 16 px font is looked for: these files in order (UTF-8; a
    // path in "Brasswillow/" is in the data directory), then, with
    // askFontconfig, any Japanese font the system's font configuration knows.
    std::vector<std::string> fontFiles = {kShippedFont, kSystemFont};
    bool askFontconfig = true;
};

// Brings the layer up. Returns 0 on success. The headless backend sets the
// dummy SDL drivers itself. Never fatal: without a display or audio device
// the parts that can still work keep working.
int init(const Options& options);
void shutdown();
bool isHeadless();
void setWindowTitle(const std::string& titleCp932);
// The font file text is drawn with (as found by init); "" when none was
// found and no text can be drawn.
std::string fontFile();

// ---- where things are --------------------------------------------------------
// The data directory: every path handed to this layer that starts with
// "Brasswillow/" is read from it. "" (the default) is "Brasswillow/" in the
// working directory. Set before init (the font may be in it).
void setDataDirectory(const std::string& pathUtf8);
// "Brasswillow" unless set.
std::string dataDirectory();
// A path as handed to this layer (code page 932) as the file system takes it:
// UTF-8, in the data directory when it starts with "Brasswillow/".
std::string hostPath(const std::string& pathCp932);
// The running program's own file (UTF-8); "" when it cannot be told.
std::string programFile();
// The data directory of a game installed with its program at
// PREFIX/bin/NAME: PREFIX/share/brasswillow, when that holds a data
// directory ("data/" in it); "" for any other program (a build's game/).
std::string installedDataDirectory(const std::string& programFileUtf8);
// Where an installed game keeps the player's files: "brasswillow" in
// xdgDataHome when that is an absolute path, else in homeDir's
// ".local/share"; "" when neither is usable. Null pointers count as unset.
std::string userFolder(const char* xdgDataHome, const char* homeDir);
// The same from the environment (XDG_DATA_HOME, HOME).
std::string userFolder();
// Makes the folder (and the folders above it) when missing and makes it the
// working directory. False when either fails.
bool enterFolder(const std::string& pathUtf8);

// ---- frame -------------------------------------------------------------
// Shows the canvas (paced to 60 fps on the window backend; advances the
// virtual clock on the headless one). Non-zero on failure.
int present();
// Clears the canvas to black. Non-zero on failure.
int clearScreen();
// Handles window events. Non-zero when the program must end.
int processMessages();

// ---- keyboard and game controllers ----------------------------------------------
// Keys of the program rather than of the game, which no scene reads: the
// application acts on them between frames.
enum class ProgramKey { Screenshot };  // F12
// Whether the key went down since the last call (window backend; always
// false headless); the press is then forgotten.
bool takeProgramKey(ProgramKey key);

// The game keys that are down now: the keyboard through the key map and every
// connected game controller. A key that went down and up again since the last
// call still reads as down once.
KeyStates readKeys();

// The physical keys the last readKeys saw down (sorted): those acting as
// game keys through the key map, including one pressed and let go within
// the frame. Game controllers are not among them.
std::vector<int> physicalKeysRead();
// The name physicalKey takes for a key, spaces written as underscores
// ("Z", "Down", "Left_Shift", "Keypad_Enter"); "" for no key.
std::string physicalKeyName(int key);

// A physical key: an SDL scan code. -1 for a name no key has. Takes SDL's key
// names ("Space", "Escape", "W", "Keypad Enter", "Return" ...) in any letter
// case, and the game's own "Enter" (Return) and "KPEnter" (Keypad Enter).
int physicalKey(const std::string& name);

// The key map: which physical keys act as which game key. The default map
// gives each game key its own key, keypad Enter acts as Enter, Escape as X
// and Tab as Fast.
void resetKeyMap();
// Reads a key map file (UTF-8): lines "GAMEKEY = KEY, KEY ..." (GAMEKEY one of
// the game keys' names, KEY a physical key name), "#" starts a comment. A
// game key named in the file takes exactly the keys given there; the others
// keep their default keys. A bad line is reported with its line number (on
// standard error and in the log) and skipped. A missing file leaves the
// default map. Returns the number of bad lines.
int loadKeyMap(const std::string& pathUtf8);

// ---- game controllers ---------------------------------------------------------
// A game controller as the game keys see it, in SDL's standard layout (south
// is A / cross, east B / circle, west X / square, north Y / triangle).
struct PadState {
    bool up = false, down = false, left = false, right = false;  // D-pad
    bool south = false, east = false, west = false, north = false;
    bool start = false, back = false;
    bool rightShoulder = false;
    int leftX = 0, leftY = 0;  // left stick, -32768..32767; y grows downwards
};
// How far the left stick must lean (of 32767) before it counts.
constexpr int kStickDeadZone = 10000;
// The game keys a controller holds down: D-pad and left stick as the arrow
// keys (the stick beyond the dead zone, in eight 45-degree sectors), south
// as Z, east as X, north and Start as A, the right shoulder button as Fast.
KeyStates padKeys(const PadState& pad);

// ---- text files ----------------------------------------------------------
// Returns a handle > 0, or 0 when the file cannot be opened.
int openTextFile(const std::string& pathCp932);
// Reads the next line into `line` without its CR/LF. At most bufferSize - 1
// bytes of the line are kept (the rest of a longer line is dropped). Returns
// the length kept, or -1 at end of file (and for an invalid handle).
int readTextLine(std::string& line, int bufferSize, int handle);
void closeTextFile(int handle);
// Whether the path names a regular file (a picture looked for before it is
// decoded).
bool fileExists(const std::string& pathCp932);

// ---- pictures -------------------------------------------------------------
// PNG or JPEG. -1 on failure; drawing -1 does nothing.
int loadImage(const std::string& pathCp932);
// Cuts a picture into count tiles (row-major, `across` per row) of w x h
// pixels. out[i] receives each tile's handle (-1 on failure). Returns 0 on
// success, -1 when the picture could not be read.
int loadImageTiles(const std::string& pathCp932, int count, int across, int down, int w, int h,
                   int* out);
void deleteImage(int image);
// Returns false (and 0 x 0) for an invalid image.
bool getImageSize(int image, int* width, int* height);
void drawImage(int x, int y, int image, bool transparent);
void drawImageStretched(int x1, int y1, int x2, int y2, int image, bool transparent);
void drawImageRotated(int cx, int cy, double scale, double angle, int image, bool transparent,
                      bool mirror = false);
// Recolours the image's own pixels once, in HSB: hueMode 0 turns the hue by
// `hue` degrees, 1 sets it to `hue`. Saturation and brightness stay.
void tintImage(int image, int hueMode, int hue);
enum class Blend { None, Alpha };
// The drawing area: every drawing call (pictures, boxes, circles, text)
// changes only canvas pixels with x1 <= x < x2, y1 <= y < y2, until the
// area is set again. It starts as the whole canvas; an area is cut to the
// canvas, and one with no pixels draws nothing. clearScreen clears all.
struct ClipArea {
    int x1 = 0, y1 = 0, x2 = kScreenWidth, y2 = kScreenHeight;
};
void setClipArea(int x1, int y1, int x2, int y2);
void resetClipArea();
ClipArea clipArea();
// Blending of what is drawn next; `opacity` 0..255 for Alpha.
void setBlendMode(Blend mode, int opacity = 0);
unsigned makeColor(int red, int green, int blue);
// Covers x1 <= x < x2, y1 <= y < y2.
void drawBox(int x1, int y1, int x2, int y2, unsigned color, bool filled);
void drawCircle(int x, int y, int radius, unsigned color, bool filled);
// printf-style; the format and the result are code page 932. 16 px font,
// top left at (x, y).
void drawText(int x, int y, unsigned color, const char* format, ...)
    __attribute__((format(printf, 4, 5)));
// Draws the text as it stands (no format directives interpreted).
void drawString(int x, int y, unsigned color, const std::string& textCp932);
// Width in pixels that drawString would cover.
int textWidth(const std::string& textCp932);

// ---- sound --------------------------------------------------------------
// Memory: decoded into memory at load (short effects). Stream: read from the
// file while it plays (music); loops stay seamless.
enum class SoundLoad { Memory, Stream };
enum class PlayMode { Once, Loop };
// -1 on failure (also when the file is missing). Up to three overlapping
// plays of one sound are possible.
int loadSound(const std::string& pathCp932, SoundLoad load = SoundLoad::Memory);
// Always from the start; returns at once.
void playSound(int sound, PlayMode mode);
void stopSound(int sound);
// 0..255.
void setSoundVolume(int volume, int sound);
// Whether any play of the sound is still sounding (virtual time on the
// headless backend).
bool isSoundPlaying(int sound);
// Frees one sound (stopping its plays); the handle becomes invalid.
void deleteSound(int sound);
// Every sound handle becomes invalid.
void releaseAllSounds();

// ---- owners ------------------------------------------------------------------------
// Owns one picture handle and deletes it when it goes away.
class OwnedImage {
public:
    OwnedImage() = default;
    explicit OwnedImage(int handle) : handle_(handle) {}
    ~OwnedImage() { reset(); }
    OwnedImage(OwnedImage&& other) noexcept : handle_(other.release()) {}
    OwnedImage& operator=(OwnedImage&& other) noexcept {
        if (this != &other) reset(other.release());
        return *this;
    }
    OwnedImage(const OwnedImage&) = delete;
    OwnedImage& operator=(const OwnedImage&) = delete;

    int get() const { return handle_; }
    int release() {
        const int h = handle_;
        handle_ = -1;
        return h;
    }
    void reset(int handle = -1) {
        if (handle_ != -1 && handle_ != handle) deleteImage(handle_);
        handle_ = handle;
    }

private:
    int handle_ = -1;
};

// Owns one sound handle and frees it when it goes away.
class OwnedSound {
public:
    OwnedSound() = default;
    explicit OwnedSound(int handle) : handle_(handle) {}
    ~OwnedSound() { reset(); }
    OwnedSound(OwnedSound&& other) noexcept : handle_(other.release()) {}
    OwnedSound& operator=(OwnedSound&& other) noexcept {
        if (this != &other) reset(other.release());
        return *this;
    }
    OwnedSound(const OwnedSound&) = delete;
    OwnedSound& operator=(const OwnedSound&) = delete;

    int get() const { return handle_; }
    int release() {
        const int h = handle_;
        handle_ = -1;
        return h;
    }
    void reset(int handle = -1);

private:
    int handle_ = -1;
};

// ---- ending the process ----------------------------------------------------
// Ends the process with the exit code. When an exit hook is set it is called
// instead: a test harness turns the game's stop into an exception it catches,
// so a stop with its message is one outcome among others. A hook must not
// return; if it does, the process ends all the same.
[[noreturn]] void exitProcess(int code);
using ExitHook = void (*)(int code);
// nullptr: exitProcess ends the process again.
void setExitHook(ExitHook hook);

// ---- log and message box -------------------------------------------------
// Appends a line to "Log.txt" in the working directory.
void logError(const std::string& textCp932);
// A modal box with one OK button (window backend); the text always also goes
// to standard error.
void messageBox(const std::string& titleCp932, const std::string& textCp932);

// ---- clocks and chance -----------------------------------------------------
int64_t wallClockSeconds();  // Unix seconds
int localSecond();           // 0..59, second of the local time
int tickMs();                // milliseconds since start-up
// The game's one pseudo-random generator, classic srand/rand behaviour:
// values 0..32767, the same sequence on every C library.
void seedRandom(unsigned seed);
int nextRandom();

// ---- text encoding ---------------------------------------------------------
std::string cp932ToUtf8(const std::string& text);
// The first byte of a double-byte code page 932 character.
constexpr bool isCp932LeadByte(unsigned char b) { return (b >= 0x81 && b <= 0x9F) || (b >= 0xE0 && b <= 0xFC); }
std::string utf8ToCp932(const std::string& text);
// UTF-8 text as code page 932, for data files saved in UTF-8: each character
// code page 932 cannot hold, and each byte sequence that is not UTF-8,
// becomes `replacementCp932`. `unheld` (when given) receives their code
// points in order, -1 for a sequence that is not UTF-8.
std::string utf8ToCp932(const std::string& text, const std::string& replacementCp932,
                        std::vector<int32_t>* unheld);

// ---- screenshots --------------------------------------------------------------
// Saves the canvas as it is now (640 x 480) as PNG to the path (UTF-8).
// False on failure.
bool saveCanvasPng(const std::string& pathUtf8);

// ---- headless control (replay driver and tests) ----------------------------
namespace headless {
// Physical keys (see physicalKey) that are down from the next readKeys on,
// until changed. They reach the game through the key map.
void setKeys(const std::vector<int>& physicalKeys);
// Sets the virtual wall clock (Unix seconds) at the current frame.
void setClock(int64_t unixSeconds);
// Frames presented so far.
int64_t frameCount();
// Starts the run over as init left it, for one test after another in the
// same process: frame 0 (so the millisecond tick is 0 again), the clock at
// its start time, no keys held, the default key map, drawing on over the whole canvas with no
// blending, every sound stopped, the generator seeded with 1.
void restart();
// Saves the canvas as it is now as PNG. False on failure.
bool saveScreenshot(const std::string& path);
// Saves ARGB8888 pixels (row-major, width * height of them) as PNG: a
// picture of any size, put together from several canvases (the data
// checker's map pictures). False on failure and on bad sizes.
bool savePng(const std::string& path, int width, int height, const std::vector<uint32_t>& argb);
// Drawing on (the default) or off: while off, clearing and every drawing
// call leave the canvas as it is; pictures, text and sounds still load and
// measure. For harnesses that run a scene for its logic, thousands of
// frames a second.
void setDrawing(bool on);
// Game controllers: on the window backend always; on the headless one only
// once turned on (tests), so a replay never reads a real controller.
void enableGameControllers(bool on);
// Game controllers open now.
int connectedPads();
// Plugs in a virtual game controller (SDL's virtual joystick); it is seen by
// the next processMessages. Returns its number, -1 when none can be made.
int attachVirtualPad();
// What the virtual controller's buttons and stick do from the next
// processMessages on.
void setVirtualPad(int pad, const PadState& state);
// Unplugs it; the next processMessages sees it go.
void detachVirtualPad(int pad);
// Reads one canvas pixel as 0xRRGGBB (tests).
unsigned pixel(int x, int y);
// Makes a picture from ARGB8888 pixels (row-major, width * height of them),
// as if it had been loaded from a file (tests). -1 on bad sizes.
int createImage(int width, int height, const std::vector<uint32_t>& argb);
}  // namespace headless

}  // namespace pf
