/*
 * Runs a scene's frame in its fixed order, and lets a placeholder scene clear a covered screen.
 */
#include "scenes/shared/scene.h"

#include "scenes/shared/game_context.h"

namespace bw {

std::optional<SceneRequest> GameScene::runFrame(bool drawn) {
    // Moving from an optional leaves it engaged, so the request returned by an earlier frame has
    // to be cleared here.
    next_.reset();
    if (!entered_) {
        entered_ = true;
        enter();
    }
    update();
    GameState& state = ctx.state;
    fade_.update(state.fade.phase, state.fadeTick, fadeLook());
    settle();
    if (drawn) draw();
    afterPicture();
    if (!next_) return std::nullopt;
    leave();
    entered_ = false;
    return std::move(next_);
}

void PlaceholderScene::enter() {
    if (ctx.state.fade.phase == kFadeCovered) ctx.state.fade.phase = kFadeIn;
}

void PlaceholderScene::draw() const { drawFade(); }

}  // namespace bw
