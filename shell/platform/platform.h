// The platform layer: everything the game needs from the machine — window,
// software canvas, pictures, text, sound, keyboard, text files, the log, the
// message box, clocks and the one pseudo-random generator.
//
// Game code never includes SDL; it calls these functions only. Two backends
// share one implementation of the 640 x 480 canvas:
//   - Window:   a real resizable window, 60 frames per second pacing, sound.
//   - Headless: no window, no audio device, a virtual clock that advances
//               1/60 s per presented frame, keys set by a script, screenshots.
//
// Text handed to this layer is code page 932 (as in the data files); it is
// converted to UTF-8 only where it is drawn, shown or used as a file name.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace pf {

// ---- keyboard scan codes the game reads --------------------------------
constexpr int kKeyEnter = 0x1C;
constexpr int kKeyKeypadEnter = 0x9C;
constexpr int kKeyZ = 0x2C;
constexpr int kKeyX = 0x2D;
constexpr int kKeyA = 0x1E;
constexpr int kKeyUp = 0xC8;
constexpr int kKeyDown = 0xD0;
constexpr int kKeyLeft = 0xCB;
constexpr int kKeyRight = 0xCD;

constexpr int kScreenWidth = 640;
constexpr int kScreenHeight = 480;

// ---- start-up and shut-down --------------------------------------------
enum class Backend { Window, Headless };

struct Options {
    Backend backend = Backend::Window;
    // Headless only: Unix time of the virtual wall clock at frame 0.
    int64_t headlessStartTime = 1767225600;  // 2026-01-01 00:00:00 UTC
};

// Brings the layer up. Returns 0 on success. The headless backend sets the
// dummy SDL drivers itself. Never fatal: without a display or audio device
// the parts that can still work keep working.
int init(const Options& options);
void shutdown();
bool isHeadless();
void setWindowTitle(const std::string& titleCp932);

// ---- frame -------------------------------------------------------------
// Shows the canvas (paced to 60 fps on the window backend; advances the
// virtual clock on the headless one). Non-zero on failure.
int present();
// Clears the canvas to black. Non-zero on failure.
int clearScreen();
// Handles window events. Non-zero when the program must end.
int processMessages();

// ---- keyboard ----------------------------------------------------------
// keys[k] is non-zero where the key with scan code k is down. A key that went
// down and up again since the last call still reads as down once.
void readAllKeys(char keys[256]);

// ---- text files ----------------------------------------------------------
// Returns a handle > 0, or 0 when the file cannot be opened.
int openTextFile(const std::string& pathCp932);
// Reads the next line into `line` without its CR/LF. At most bufferSize - 1
// bytes of the line are kept (the rest of a longer line is dropped). Returns
// the length kept, or -1 at end of file (and for an invalid handle).
int readTextLine(std::string& line, int bufferSize, int handle);
void closeTextFile(int handle);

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
// 0: no blending. 1: alpha blending at opacity `param` (0..255).
void setBlendMode(int mode, int param);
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
// -1 on failure (also when the file is missing). Up to three overlapping
// plays of one sound are possible.
int loadSound(const std::string& pathCp932);
// 2: decoded into memory; 3: streamed. Affects later loads only.
void setSoundLoadMode(int mode);
// type 1 once, 3 looped; always from the start; returns at once.
void playSound(int sound, int type);
void stopSound(int sound);
// 0..255.
void setSoundVolume(int volume, int sound);
// Whether any play of the sound is still sounding (virtual time on the
// headless backend).
bool isSoundPlaying(int sound);
// Every sound handle becomes invalid.
void releaseAllSounds();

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
std::string utf8ToCp932(const std::string& text);

// ---- headless control (replay driver and tests) ----------------------------
namespace headless {
// Keys that read as down from the next readAllKeys on, until changed.
void setKeys(const std::vector<int>& scanCodes);
// Sets the virtual wall clock (Unix seconds) at the current frame.
void setClock(int64_t unixSeconds);
// Frames presented so far.
int64_t frameCount();
// Saves the canvas as it is now as PNG. False on failure.
bool saveScreenshot(const std::string& path);
// Reads one canvas pixel as 0xRRGGBB (tests).
unsigned pixel(int x, int y);
// Makes a picture from ARGB8888 pixels (row-major, width * height of them),
// as if it had been loaded from a file (tests). -1 on bad sizes.
int createImage(int width, int height, const std::vector<uint32_t>& argb);
}  // namespace headless

}  // namespace pf
