/*
 * Turns key states into per-key frame counts and answers button questions from them. A press is a
 * count of exactly 1, so a second refresh within one frame would hide it.
 */
#include "core/input.h"

#include <algorithm>

#include "core/settings.h"

namespace bw {

void Input::refresh(const pf::KeyStates& keys) {
    // A key down for three frames and then released counts 1, 2, 3, 0.
    for (size_t k = 0; k < held_.size(); ++k) held_[k] = keys[k] ? held_[k] + 1 : 0;
}

namespace {
pf::Key keyOf(Button button) {
    switch (button) {
        case Button::Up: return pf::Key::Up;
        case Button::Down: return pf::Key::Down;
        case Button::Left: return pf::Key::Left;
        case Button::Right: return pf::Key::Right;
        case Button::Cancel: return pf::Key::X;
        case Button::Menu: return pf::Key::A;
        case Button::Fast: return pf::Key::Fast;
        // pressed() and held() deal with Decide before they call this.
        case Button::Decide: break;
    }
    return pf::Key::Z;
}
}  // namespace

bool Input::pressed(Button button) const {
    if (button != Button::Decide) return keyPressed(keyOf(button));
    switch (settings_->decideButton) {
        case 0: return keyPressed(pf::Key::Z) || keyPressed(pf::Key::Enter);
        case 1: return keyPressed(pf::Key::Z);
        case 2: return keyPressed(pf::Key::Enter);
        default: return false;
    }
}

int Input::held(Button button) const {
    if (button != Button::Decide) return keyHeld(keyOf(button));
    switch (settings_->decideButton) {
        // The longer hold wins: Z at 10 frames and Enter at 1 gives 10, although pressed() is true
        // for that fresh Enter.
        case 0: return std::max(keyHeld(pf::Key::Z), keyHeld(pf::Key::Enter));
        case 1: return keyHeld(pf::Key::Z);
        case 2: return keyHeld(pf::Key::Enter);
        default: return 0;
    }
}

}  // namespace bw
