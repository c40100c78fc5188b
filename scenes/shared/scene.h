// What every scene has in common: the lifecycle the frame loop drives
// (entering, one update and one drawing per frame, leaving), the one call
// that asks for another scene, and the shared full-screen fade, which every
// scene moves on after its update and paints last.
#pragma once

#include <optional>
#include <utility>

#include "scenes/shared/scene_request.h"
#include "scenes/shared/screen_fade.h"

namespace bw {

struct GameContext;

class GameScene {
public:
    explicit GameScene(GameContext& context) : ctx(context) {}
    virtual ~GameScene() = default;
    GameScene(const GameScene&) = delete;
    GameScene& operator=(const GameScene&) = delete;

    // One frame while the scene is current, as the frame loop runs it: the
    // entering step on the first frame after the scene became current, then
    // update, the shared fade's step (fadeLook), settle, draw, which changes
    // nothing, and afterPicture. Returns the request made in the frame, if any; then
    // the leaving step has run, and the scene the request names is current
    // from the next frame on. Without `drawn` the drawing is left out (a
    // frame of fast-forward whose picture is never shown); the frame's
    // state comes out the same, as drawing changes nothing.
    std::optional<SceneRequest> runFrame(bool drawn = true);
    // Paints the frame again as the last runFrame left it (tests: the same
    // picture, and nothing changes).
    void redraw() const { draw(); }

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
    // How the shared fade shows in this frame (asked after update): black
    // by default.
    virtual FadeLook fadeLook() const { return {}; }
    // After the shared fade's step in the same frame: for what acts on where
    // the fade has got to (switching once the screen is covered).
    virtual void settle() {}
    // Everything the scene shows, ending with the shared fade (drawFade).
    virtual void draw() const = 0;
    // After drawing, still in the frame: only for changes the player must
    // first see in the next picture, though the frame itself makes them (a
    // state dump after the frame holds them). It never switches scenes.
    virtual void afterPicture() {}
    // The frame the scene hands over to another one.
    virtual void leave() {}

    // Asks to go elsewhere: the scene the request names is current from the
    // next frame on.
    void switchTo(SceneRequest next) { next_ = std::move(next); }
    // A switch was asked for in this frame.
    bool switching() const { return next_.has_value(); }

    // The shared fade's box as this frame's step decided it.
    const ScreenFade& fade() const { return fade_; }
    void drawFade() const { fade_.draw(); }

    GameContext& ctx;

private:
    bool entered_ = false;
    std::optional<SceneRequest> next_;
    ScreenFade fade_;
};

// A scene that is not playable yet: it fades in when entered and shows black.
class PlaceholderScene : public GameScene {
public:
    using GameScene::GameScene;

protected:
    void enter() override;
    void update() override {}
    void draw() const override;
};

}  // namespace bw
