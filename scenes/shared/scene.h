// What every scene has in common: the lifecycle the frame loop drives
// (entering, one update and one drawing per frame, leaving), the one call
// that asks for another scene, and the full-screen fades every scene draws last.
#pragma once

#include <optional>
#include <utility>

#include "scenes/shared/scene_request.h"

namespace bw {

struct GameContext;
struct FadeState;

// Opacity steps per fade tick and the tick at which a fade-in starts to clear.
struct FadeSteps {
    int fadeInStepWhite = 85;
    int fadeOutStepWhite = 51;
    int fadeInStepBlack = 51;
    int fadeOutStepBlack = 51;
    int fadeInStartTick = 6;
};

enum class FadeColour { White, Black };

// While phase is 1 or 2: a full-screen box at opacity tick x step; phase
// becomes 2 once that reaches 255.
void drawFadeOut(const FadeSteps& steps, FadeColour colour, int& phase, int tick);
// While phase is 3: opacity 255 - (tick - start tick) x step; phase becomes 0
// once that reaches 0.
void drawFadeIn(const FadeSteps& steps, FadeColour colour, int& phase, int tick);

class GameScene {
public:
    explicit GameScene(GameContext& context) : ctx(context) {}
    virtual ~GameScene() = default;
    GameScene(const GameScene&) = delete;
    GameScene& operator=(const GameScene&) = delete;

    // One frame while the scene is current, as the frame loop runs it: the
    // entering step on the first frame after the scene became current, then
    // update, draw and afterDraw. Returns the request made in the frame, if
    // any; then the leaving step has run, and the scene the request names
    // is current from the next frame on.
    std::optional<SceneRequest> runFrame();

    // The scene has been entered and not left since (tests, state dump).
    bool entered() const { return entered_; }
    // Runs the leaving step now, outside the frame loop's own switches
    // (the replay driver's and the tests' scene changes).
    void leaveNow() {
        if (!entered_) return;
        leave();
        entered_ = false;
    }

protected:
    // First frame of a visit, before its update.
    virtual void enter() {}
    // Input and state, once per frame.
    virtual void update() = 0;
    // Everything the scene shows, ending with its fades (drawFades). The
    // fade painters move the shared fade on (covered, cleared): that is the
    // one place where drawing changes state.
    virtual void draw() = 0;
    // After drawing: for scenes that act on what the fade painters decided
    // in this frame (switching once the screen is covered).
    virtual void afterDraw() {}
    // The frame the scene hands over to another one.
    virtual void leave() {}

    // Asks to go elsewhere: the scene the request names is current from the
    // next frame on.
    void switchTo(SceneRequest next) { next_ = std::move(next); }
    // A switch was asked for in this frame.
    bool switching() const { return next_.has_value(); }

    // The shared fade-in and fade-out painters, in this order.
    void drawFades(FadeColour colour);

    GameContext& ctx;
    const FadeSteps fadeSteps{};

private:
    bool entered_ = false;
    std::optional<SceneRequest> next_;
};

// A scene that is not playable yet: it fades in when entered and shows black.
class PlaceholderScene : public GameScene {
public:
    using GameScene::GameScene;

protected:
    void enter() override;
    void update() override {}
    void draw() override;
};

}  // namespace bw
