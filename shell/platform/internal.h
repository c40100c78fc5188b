// Private to the platform layer: state shared between its source files.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "shell/platform/platform.h"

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

// ---- text (text.cpp) -------------------------------------------------------
void openFont();
void closeFont();

// ---- sound (sound.cpp) -----------------------------------------------------
// Opens the audio device (window backend). False when none could be opened.
bool openAudio();
void closeAudio();

// ---- text files (files.cpp) --------------------------------------------------
void closeAllTextFiles();

}  // namespace pf::detail
