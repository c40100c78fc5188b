// The after-battle scene: every frame goes to the handler of how the battle
// ended — the rewards after a victory or an escape, the game-over picture
// after a defeat.
#pragma once

#include <array>

#include "scenes/battle/after_battle.h"
#include "core/lazy_picture.h"
#include "platform/platform.h"
#include "rules/save_store.h"
#include "scenes/shared/scene.h"

namespace bw {

// Defeat: the game-over picture fades in from black, waits for the decide
// key, fades to black, resets the game and returns to the title.
class GameOver : public AfterBattleHandler {
public:
    // The reset works on the session; its state holds the shared fade.
    GameOver(GameSession session, const Input& input);
    void enterStep() override;
    std::optional<SceneRequest> inputStep() override;
    FadeLook fadeLook() const override { return {}; }
    void drawStep(const ScreenFade& fade) const override;

private:
    GameSession session_;
    const Input& input_;
    LazyPicture picture_;
    bool entered_ = false;
};

class AfterBattle : public GameScene {
public:
    explicit AfterBattle(GameContext& context);

    const EndBattle& endBattle() const { return endBattle_; }
    // How the battle ended, for the scene's next visit.
    void open(const ToBattleEnd& request) { outcome_ = request.outcome; }

protected:
    void update() override;
    FadeLook fadeLook() const override { return handler().fadeLook(); }
    void draw() const override { handler().drawStep(fade()); }

private:
    // The handler of the outcome.
    AfterBattleHandler& handler();
    const AfterBattleHandler& handler() const;

    EndBattle endBattle_;
    GameOver gameOver_;
    BattleOutcome outcome_ = BattleOutcome::Victory;
};

}  // namespace bw
