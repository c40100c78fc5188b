/*
 * Paints the full-screen fades and moves their phase on: 1 is fading out, 2 covered, 3 fading in
 * and 0 clear. The caller owns both phase and tick; the painters work out the opacity from the
 * tick and never advance it.
 */
#include "shell/scene.h"

#include "shell/game_state.h"
#include "shell/platform/platform.h"

namespace bw {

namespace {
void fillScreen(int mode, int opacity) {
    if (opacity > 255) opacity = 255;
    if (opacity <= 0) return;
    const unsigned colour = mode == kFadeWhite ? pf::makeColor(255, 255, 255) : pf::makeColor(0, 0, 0);
    pf::setBlendMode(1, opacity);
    pf::drawBox(0, 0, pf::kScreenWidth, pf::kScreenHeight, colour, true);
    // The blend mode outlasts the box, so it is put back for whatever is drawn next.
    pf::setBlendMode(0, 0);
}
}  // namespace

void drawFadeOut(const FadeSteps& steps, int mode, int& phase, int tick) {
    if (phase != 1 && phase != 2) return;
    const int step = mode == kFadeBlack ? steps.fadeOutStepBlack : mode == kFadeWhite ? steps.fadeOutStepWhite : 0;
    const int opacity = tick * step;
    fillScreen(mode, opacity);
    // With the black step of 51, tick 5 gives 255 and completes the cover.
    if (opacity >= 255) phase = 2;
}

void drawFadeIn(const FadeSteps& steps, int mode, int& phase, int tick) {
    if (phase != 3) return;
    const int step = mode == kFadeBlack ? steps.fadeInStepBlack : mode == kFadeWhite ? steps.fadeInStepWhite : 0;
    // For black, ticks before 6 give more than 255 and are capped, tick 6 gives 255 and tick 11
    // gives 0.
    const int opacity = 255 - (tick - steps.fadeInStartTick) * step;
    fillScreen(mode, opacity);
    if (opacity <= 0) phase = 0;
}

void PlaceholderScene::update(int* currentScene) {
    GameState& state = gameState();
    if (!entered_) {
        if (state.fade.phase == 2) state.fade.phase = 3;
        entered_ = true;
    }
    drawFadeIn(fadeSteps, kFadeBlack, state.fade.phase, state.fadeTick);
    drawFadeOut(fadeSteps, kFadeBlack, state.fade.phase, state.fadeTick);
    (void)currentScene;
}

}  // namespace bw
