#include "scenes/shared/scene.h"

#include "scenes/shared/game_context.h"
#include "platform/platform.h"

namespace bw {

namespace {
void fillScreen(FadeColour colour, int opacity) {
    if (opacity > 255) opacity = 255;
    if (opacity <= 0) return;
    const unsigned rgb = colour == FadeColour::White ? pf::makeColor(255, 255, 255) : pf::makeColor(0, 0, 0);
    pf::setBlendMode(pf::Blend::Alpha, opacity);
    pf::drawBox(0, 0, pf::kScreenWidth, pf::kScreenHeight, rgb, true);
    pf::setBlendMode(pf::Blend::None);
}
}  // namespace

void drawFadeOut(const FadeSteps& steps, FadeColour colour, int& phase, int tick) {
    if (phase != 1 && phase != 2) return;
    const int step = colour == FadeColour::Black ? steps.fadeOutStepBlack : steps.fadeOutStepWhite;
    const int opacity = tick * step;
    fillScreen(colour, opacity);
    if (opacity >= 255) phase = 2;
}

void drawFadeIn(const FadeSteps& steps, FadeColour colour, int& phase, int tick) {
    if (phase != 3) return;
    const int step = colour == FadeColour::Black ? steps.fadeInStepBlack : steps.fadeInStepWhite;
    const int opacity = 255 - (tick - steps.fadeInStartTick) * step;
    fillScreen(colour, opacity);
    if (opacity <= 0) phase = 0;
}

std::optional<SceneRequest> GameScene::runFrame() {
    next_.reset();
    if (!entered_) {
        entered_ = true;
        enter();
    }
    update();
    draw();
    afterDraw();
    if (!next_) return std::nullopt;
    leave();
    entered_ = false;
    return std::move(next_);
}

void GameScene::drawFades(FadeColour colour) {
    GameState& state = ctx.state;
    drawFadeIn(fadeSteps, colour, state.fade.phase, state.fadeTick);
    drawFadeOut(fadeSteps, colour, state.fade.phase, state.fadeTick);
}

void PlaceholderScene::enter() {
    if (ctx.state.fade.phase == 2) ctx.state.fade.phase = 3;
}

void PlaceholderScene::draw() { drawFades(FadeColour::Black); }

}  // namespace bw
