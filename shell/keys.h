// Edge-triggered keyboard input by scan code.
#pragma once

#include <array>

#include "shell/platform/platform.h"

namespace bw {

struct SystemFile;

// Entry k: consecutive frames (this one included) that key k has been down.
struct KeyHoldCounters {
    std::array<int, 256> count{};
    // Refreshes from the key states of this frame.
    void refresh(const char keys[256]);
};

// The counters the frame loop refreshes and every scene reads.
KeyHoldCounters& keyCounters();

// The key went down in this frame.
bool isPressed(int scanCode);
// The decide keys chosen in the settings went down in this frame.
bool isDecide(const SystemFile& settings);
bool isCancel();

}  // namespace bw
