// The player's input for one frame: the game keys from the platform, counted
// in frames held, and read as the buttons the scenes ask for. The decide-key
// setting is applied here and nowhere else.
#pragma once

#include <array>

#include "platform/platform.h"

namespace bw {

struct SystemFile;

enum class Button { Up, Down, Left, Right, Decide, Cancel, Menu, Fast };

// Fast-forward: while Fast is held, the game runs this many frames of its
// logic for each picture shown.
constexpr int kFastForwardFrames = 4;

// A held direction moves a cursor on its first frame, again kRepeatDelay
// frames later, then every kRepeatInterval frames.
constexpr int kRepeatDelay = 24;
constexpr int kRepeatInterval = 6;
// Whether a key held for `heldFrames` frames (this one included) moves a
// cursor in this frame.
constexpr bool repeatsAt(int heldFrames) {
    if (heldFrames == 1) return true;
    return heldFrames > kRepeatDelay && (heldFrames - 1 - kRepeatDelay) % kRepeatInterval == 0;
}

class Input {
public:
    // Decide follows the settings' decide keys as they are at each question.
    explicit Input(const SystemFile& settings) : settings_(&settings) {}

    // Once per frame, before the scene runs: a key down counts one more
    // frame, a key up goes back to 0.
    void refresh(const pf::KeyStates& keys);
    // Every key up (a new frame loop, tests).
    void clear() { held_.fill(0); }

    // The button went down in this frame. Decide: by the settings' decide
    // keys (0 Z or Enter, 1 Z only, 2 Enter only; anything else never).
    bool pressed(Button button) const;
    // Frames the button has been down, this one included; 0 when up.
    int held(Button button) const;
    // The button moves a cursor in this frame: pressed, or held long enough
    // to repeat (repeatsAt).
    bool repeated(Button button) const { return repeatsAt(held(button)); }
    // Frames of game logic for this frame's picture: kFastForwardFrames
    // while Fast is held, else 1.
    int logicFrames() const { return held(Button::Fast) > 0 ? kFastForwardFrames : 1; }
    // Frames one game key has been down.
    int keyHeld(pf::Key key) const { return held_[static_cast<size_t>(key)]; }

private:
    bool keyPressed(pf::Key key) const { return keyHeld(key) == 1; }

    const SystemFile* settings_;
    std::array<int, pf::kKeyCount> held_{};
};

}  // namespace bw
