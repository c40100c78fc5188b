/*
 * Runs the after-battle scene with scene numbers: update presets the scene's own number, the
 * outcome's handler may overwrite it, and a changed number triggers the switch. The same number
 * goes to the handler after drawing, so it can tell that the scene is being left. The handler and
 * the drawing share the fade phase and tick in the game state.
 */
#include "scenes/battle/battle_finalize.h"

#include "rules/save_store.h"
#include "scenes/shared/game_context.h"

namespace bw {

GameOver::GameOver(GameContext& ctx) : ctx_(ctx), picture_("paint/10title/GAMEOVER.png") {}

void GameOver::enterStep() {
    if (entered_) return;
    ctx_.state.fade.phase = 3;
    entered_ = true;
}

void GameOver::inputStep(int& scene) {
    GameState& st = ctx_.state;
    if (ctx_.input.pressed(Button::Decide)) st.fade.phase = 1;
    if (st.fade.phase == 2) {
        scene = kSceneTitle;
        resetGameData(ctx_);
    }
}

void GameOver::drawStep() {
    GameState& st = ctx_.state;
    pf::drawImage(0, 0, picture_.get(), true);
    const FadeSteps steps;
    drawFadeIn(steps, FadeColour::Black, st.fade.phase, st.fadeTick);
    drawFadeOut(steps, FadeColour::Black, st.fade.phase, st.fadeTick);
}

void GameOver::afterFrame(int scene) {
    // Cleared only on leaving, so the fade-in is started once per visit and again at the next
    // defeat.
    if (scene != kSceneBattleFinalize) entered_ = false;
}

BattleFinalize::BattleFinalize(GameContext& context) : GameScene(context), endBattle_(context), gameOver_(context) {}

AfterBattleHandler& BattleFinalize::handler() {
    if (ctx.state.battleOutcome == 1) return gameOver_;
    return endBattle_;
}

void BattleFinalize::update() {
    // Reset every frame, or the previous visit's target would cause an immediate switch.
    nextScene_ = kSceneBattleFinalize;
    handler().enterStep();
    handler().inputStep(nextScene_);
    if (nextScene_ != kSceneBattleFinalize) switchTo(static_cast<SceneId>(nextScene_));
}

void BattleFinalize::draw() { handler().drawStep(); }

void BattleFinalize::afterDraw() { handler().afterFrame(nextScene_); }

}  // namespace bw
