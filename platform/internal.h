// Private to the platform layer: state shared between its source files.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/platform.h"

union SDL_Event;

namespace pf::detail {

// A picture in memory: ARGB8888, row-major, no padding.
struct Pixels {
    int width = 0;
    int height = 0;
    std::vector<uint32_t> argb;
};

// ---- backend state (backend.cpp) -----------------------------------------
bool initialized();
Backend backend();

// The window's 60 Hz schedule: frame n is due at base + n/60 s, so waiting
// for each frame never drifts. A frame that comes a little late is followed
// by the next on the old schedule (the lost time is made up); after a stall
// of more than 200 ms the schedule starts again from now instead of racing
// to catch up.
class FrameSchedule {
public:
    // When the next frame is due, given the monotonic time now (ns); a time
    // not after `nowNs` means at once.
    int64_t next(int64_t nowNs) {
        if (!started_) {
            started_ = true;
            base_ = nowNs;
            frame_ = 0;
        }
        const int64_t due = base_ + (frame_ + 1) * kSecondNs / 60;
        if (nowNs > due + kStallNs) {
            base_ = nowNs;
            frame_ = 0;
            return nowNs;
        }
        ++frame_;
        return due;
    }

private:
    static constexpr int64_t kSecondNs = 1'000'000'000;
    static constexpr int64_t kStallNs = 200'000'000;
    bool started_ = false;
    int64_t base_ = 0;
    int64_t frame_ = 0;
};

// ---- canvas (canvas.cpp) -------------------------------------------------
// The 640 x 480 back buffer, ARGB8888 with alpha always 0xFF.
std::vector<uint32_t>& canvas();
// Draws pixels at (x, y), 1:1, clipped, honouring the blend mode.
// useAlpha: take each source pixel's alpha into account.
void blitPixels(const Pixels& src, int x, int y, bool useAlpha);
// Frees every picture (shut-down).
void releaseAllImages();
// Reads a picture file (UTF-8 path) as ARGB8888. False on failure.
bool readPictureFile(const std::string& pathUtf8, Pixels& out);
// False while headless::setDrawing(false) holds.
bool drawing();

// ---- places (places.cpp) -------------------------------------------------
// A UTF-8 path in the data directory when it starts with "Brasswillow/".
std::string inDataDirectory(const std::string& pathUtf8);

// ---- text (text.cpp) -------------------------------------------------------
// Opens the font as the options say (see Options::fontFiles).
void openFont(const Options& options);
void closeFont();

// ---- sound (sound.cpp) -----------------------------------------------------
// Opens the audio device (window backend). False when none could be opened.
bool openAudio();
void closeAudio();
// Stops every play of every sound; the sounds stay loaded.
void stopAllPlays();

// ---- keys and game controllers (keys.cpp) -------------------------------------
// Adds the game keys that the physical key acts as, by the key map.
void addMappedKeys(KeyStates& keys, int scancode);
// Opens the game controller subsystem (controllers plugged in now arrive as
// events) and closes it with every controller.
void startPads();
void stopPads();
bool padsOn();
// Handles a controller event (plugged in, pulled out, button, stick); the
// game keys it presses are added to `latched`. False for other events.
bool padEvent(const SDL_Event& event, KeyStates& latched);
// Adds the game keys every open controller holds down.
void addPadKeys(KeyStates& keys);

// ---- text files (files.cpp) --------------------------------------------------
void closeAllTextFiles();

}  // namespace pf::detail
