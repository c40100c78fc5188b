// What every scene has in common: the per-frame update, the fade steps and
// the two full-screen fade painters every scene draws last.
#pragma once

namespace bw {

enum SceneId {
    kSceneTitle = 0,
    kSceneWalkMap = 1,
    kSceneMenu = 2,
    kSceneBattle = 3,
    kSceneMovieManager = 4,
    kSceneMapSelector = 5,
    kSceneBattleFinalize = 6,
    kSceneRestRoom = 7,
    kSceneShop = 8,
    kSceneCount = 9,
};

// Opacity steps per fade tick and the tick at which a fade-in starts to clear.
struct FadeSteps {
    int fadeInStepWhite = 85;
    int fadeOutStepWhite = 51;
    int fadeInStepBlack = 51;
    int fadeOutStepBlack = 51;
    int fadeInStartTick = 6;
};

constexpr int kFadeWhite = 0;
constexpr int kFadeBlack = 1;

class GameScene {
public:
    virtual ~GameScene() = default;
    // Called once per frame while the scene is current. A scene switches by
    // storing another scene index in *currentScene.
    virtual void update(int* currentScene) = 0;

    const FadeSteps fadeSteps{};
};

// While phase is 1 or 2: a full-screen box at opacity tick x step; phase
// becomes 2 once that reaches 255. mode 1 black, 0 white.
void drawFadeOut(const FadeSteps& steps, int mode, int& phase, int tick);
// While phase is 3: opacity 255 - (tick - start tick) x step; phase becomes 0
// once that reaches 0.
void drawFadeIn(const FadeSteps& steps, int mode, int& phase, int tick);

// A scene that is not playable yet: it fades in when entered and shows black.
class PlaceholderScene : public GameScene {
public:
    void update(int* currentScene) override;

private:
    bool entered_ = false;
};

}  // namespace bw
