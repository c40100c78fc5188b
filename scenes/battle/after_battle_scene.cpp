/*
 * Shows what follows a battle. Each frame the scene picks a handler by the battle's outcome, lets
 * it enter and then read input, and switches scene as soon as the input step yields a request. The
 * defeat handler works through the session's shared fade phase: it sets 3 on entry and 1 on the
 * decide key, and waits for 2 before it resets the game.
 */
#include "scenes/battle/after_battle_scene.h"

#include "rules/save_store.h"
#include "scenes/shared/game_context.h"

namespace bw {

GameOver::GameOver(GameSession session, const Input& input)
    : session_(session), input_(input), picture_("paint/10title/GAMEOVER.png") {}

void GameOver::enterStep() {
    if (entered_) return;
    session_.state.fade.phase = 3;
    entered_ = true;
}

std::optional<SceneRequest> GameOver::inputStep() {
    GameState& st = session_.state;
    if (input_.pressed(Button::Decide)) st.fade.phase = 1;
    if (st.fade.phase == 2) {
        // The reset waits for phase 2, so the picture has faded out before the game data changes.
        resetGameData(session_);
        // The next defeat fades the picture in again.
        entered_ = false;
        return ToTitle{};
    }
    return std::nullopt;
}

void GameOver::drawStep(const ScreenFade& fade) const {
    pf::drawImage(0, 0, picture_.get(), true);
    fade.draw();
}

AfterBattle::AfterBattle(GameContext& context)
    : GameScene(context),
      endBattle_(context.data, context.state,
                 SkillDialogParts{context.data.party, context.data.skills, context.input, context.skin,
                                  context.attributeIcons},
                 context.battleClock, context.bgm, context.backgrounds, context.memberPictures),
      gameOver_(context, context.input) {}

AfterBattleHandler& AfterBattle::handler() {
    // Victory and escape share the other handler.
    if (outcome_ == BattleOutcome::Defeat) return gameOver_;
    return endBattle_;
}

const AfterBattleHandler& AfterBattle::handler() const {
    if (outcome_ == BattleOutcome::Defeat) return gameOver_;
    return endBattle_;
}

void AfterBattle::update() {
    handler().enterStep();
    std::optional<SceneRequest> next = handler().inputStep();
    if (next) switchTo(*next);
}

}  // namespace bw
