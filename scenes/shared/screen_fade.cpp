/*
 * Works out the fade's box from phase and tick, and keeps the clock that drives the tick.
 */
#include "scenes/shared/screen_fade.h"

#include <algorithm>

#include "platform/platform.h"

namespace bw {

namespace {
void fillScreen(FadeColour colour, int opacity) {
    if (opacity <= 0) return;
    const unsigned rgb = colour == FadeColour::White ? pf::makeColor(255, 255, 255) : pf::makeColor(0, 0, 0);
    pf::setBlendMode(pf::Blend::Alpha, opacity);
    pf::drawBox(0, 0, pf::kScreenWidth, pf::kScreenHeight, rgb, true);
    pf::setBlendMode(pf::Blend::None);
}
}  // namespace

// With the default black steps, a fade-in stays at 255 through tick 6, shows 204 at tick 7 and
// ends at tick 11; a fade-out is covered at tick 5.
void ScreenFade::update(int& phase, int tick, const FadeLook& look) {
    opacity_ = 0;
    coats_ = 1;
    if (phase == kFadeIn && look.showFadeIn) {
        const int step = look.in == FadeColour::Black ? steps_.fadeInStepBlack : steps_.fadeInStepWhite;
        const int opacity = 255 - (tick - steps_.fadeInStartTick) * step;
        colour_ = look.in;
        opacity_ = std::clamp(opacity, 0, 255);
        if (opacity <= 0) phase = kFadeNone;
    } else if (phase == kFadeOut || phase == kFadeCovered) {
        const int step = look.out == FadeColour::Black ? steps_.fadeOutStepBlack : steps_.fadeOutStepWhite;
        // A covered screen is also computed from the tick, so a tick that fell back during that
        // phase would thin the box.
        const int opacity = tick * step;
        colour_ = look.out;
        opacity_ = std::clamp(opacity, 0, 255);
        coats_ = look.outCoats;
        if (opacity >= 255) phase = kFadeCovered;
    }
}

void ScreenFade::draw() const { fillScreen(colour_, opacity_); }

void ScreenFade::drawSecondCoat() const {
    if (coats_ >= 2) fillScreen(colour_, opacity_);
}

void FadeClock::step(int phase, int& tick) {
    if (phase != kFadeNone) {
        if (frames_ == 2) {
            frames_ = 0;
            ++tick;
        }
        // The frame that raises the tick already counts towards the next one, hence two frames
        // between ticks after the first.
        ++frames_;
    } else {
        frames_ = 0;
        tick = 0;
    }
}

}  // namespace bw
