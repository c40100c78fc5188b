// The game: the shared context, the nine scenes, the scene flow (what each
// scene request opens), and the frame loop that runs one scene per frame and
// the shared fade timer. The platform layer must be up before a Game is
// built.
#pragma once

#include <array>
#include <functional>
#include <memory>

#include "platform/platform.h"
#include "scenes/shared/game_context.h"
#include "scenes/shared/scene.h"

namespace bw {

// The game's scenes, one object each for the whole run.
enum SceneId {
    kSceneTitle = 0,
    kSceneWalkMap = 1,
    kSceneMenu = 2,
    kSceneBattle = 3,
    kSceneStory = 4,
    kSceneWorldMap = 5,
    kSceneAfterBattle = 6,
    kSceneInn = 7,
    kSceneShop = 8,
    kSceneCount = 9,
};

class Game {
public:
    // Builds the shared context and the scenes and makes the title current.
    Game();
    // Releases the sounds and destroys the scenes in reverse order.
    ~Game();
    Game(const Game&) = delete;
    Game& operator=(const Game&) = delete;

    // One pass of the loop: present, clear, input, scene, fade timer,
    // messages. While the fast-forward key is held, the input, scene and
    // fade timer run kFastForwardFrames times for the one picture, which
    // then shows a mark in its top right corner. Returns false once the
    // loop must end.
    bool frame();
    // Runs frames until the window is closed; `afterEachFrame` (when given)
    // is called after every frame, the last one included.
    void run(const std::function<void()>& afterEachFrame = {});

    GameContext& context() { return *context_; }
    SceneId currentScene() const { return current_; }
    // Makes another scene current from the next frame; the current one
    // leaves first (tests and tools). A battle, a story and the after-battle
    // scene are opened as the field would have asked for them from the game
    // state: the enemy group or story in nextFilePath, a story's battle while
    // a story script runs (scriptState 2), the battle's outcome.
    void setCurrentScene(SceneId id);
    // Pictures presented (passes of the loop), fast-forward or not.
    long long framesRun() const { return frames_; }
    // Clears the canvas and paints the current scene's frame again, as the
    // last frame left it (tests: drawing changes nothing). After a frame
    // that switched scenes, the scene now current has not drawn yet.
    void redraw();
    GameScene& scene(SceneId id) { return *scenes_[static_cast<size_t>(id)]; }
    template <class Scene>
    Scene& scene(SceneId id) {
        return static_cast<Scene&>(scene(id));
    }

private:
    // The scene flow: hands the request to the scene it names and returns
    // that scene.
    SceneId take(const SceneRequest& request);
    // A request outside the frame loop: the current scene leaves first.
    void open(const SceneRequest& request);

    std::unique_ptr<GameContext> context_;
    std::array<std::unique_ptr<GameScene>, kSceneCount> scenes_;
    SceneId current_ = kSceneTitle;
    FadeClock fadeClock_;
    long long frames_ = 0;
    bool ended_ = false;
};

// Start-up of the platform as the game expects it (windowed, back buffer,
// sounds released, the window title). With no font to draw its text with
// (Options::fontFiles) the game stops there (exit code 1) and names what is
// missing.
int startPlatform(bool headless);
int startPlatform(const pf::Options& options);

}  // namespace bw
