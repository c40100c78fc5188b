/*
 * Turns each frame's key states into hold counters and reads a press as a counter of exactly 1.
 */
#include "shell/keys.h"

#include "shell/settings.h"

namespace bw {

void KeyHoldCounters::refresh(const char keys[256]) {
    // A key held for three frames counts 1, 2, 3; release resets it, so the next press registers
    // again.
    for (int k = 0; k < 256; ++k) count[k] = keys[k] ? count[k] + 1 : 0;
}

KeyHoldCounters& keyCounters() {
    static KeyHoldCounters counters;
    return counters;
}

bool isPressed(int scanCode) { return keyCounters().count[scanCode & 0xFF] == 1; }

bool isDecide(const SystemFile& settings) {
    const bool enter = isPressed(pf::kKeyEnter) || isPressed(pf::kKeyKeypadEnter);
    switch (settings.decideButton) {
        case 0: return isPressed(pf::kKeyZ) || enter;
        case 1: return isPressed(pf::kKeyZ);
        case 2: return enter;
        default: return false;
    }
}

bool isCancel() { return isPressed(pf::kKeyX); }

}  // namespace bw
