// The after-battle scene: every frame goes to the handler of how the battle
// ended — the rewards after a victory or an escape, the game-over picture
// after a defeat.
#pragma once

#include <array>

#include "scenes/battle/after_battle.h"
#include "core/lazy_picture.h"
#include "platform/platform.h"
#include "scenes/shared/scene.h"

namespace bw {

// Defeat: the game-over picture fades in from black, waits for the decide
// key, fades to black, resets the game and returns to the title.
class GameOver : public AfterBattleHandler {
public:
    explicit GameOver(GameContext& ctx);
    void enterStep() override;
    void inputStep(int& scene) override;
    void drawStep() override;
    void afterFrame(int scene) override;

private:
    GameContext& ctx_;
    LazyPicture picture_;
    bool entered_ = false;
};

class BattleFinalize : public GameScene {
public:
    explicit BattleFinalize(GameContext& context);

    const EndBattle& endBattle() const { return endBattle_; }

protected:
    void update() override;
    void draw() override;
    void afterDraw() override;

private:
    // The handler of battleOutcome (0 victory, 1 defeat, 2 escape).
    AfterBattleHandler& handler();

    EndBattle endBattle_;
    GameOver gameOver_;
    int nextScene_ = kSceneBattleFinalize;
};

}  // namespace bw
