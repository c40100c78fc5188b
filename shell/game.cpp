/*
 * Owns the scenes and drives them one frame at a time: refresh the screen and keys, step the
 * current scene, advance the fade clock, then handle window messages. The scene switches by
 * writing to current_, which takes effect in the next frame.
 */
#include "shell/game.h"

#include "menu/config_screen.h"
#include "shell/game_state.h"
#include "shell/keys.h"
#include "shell/platform/platform.h"
#include "shell/settings.h"
#include "story/movie_manager.h"
#include "story/title.h"

namespace bw {

int startPlatform(bool headless) {
    pf::Options options;
    options.backend = headless ? pf::Backend::Headless : pf::Backend::Window;
    const int result = pf::init(options);
    pf::releaseAllSounds();
    pf::setWindowTitle("Brasswillow Ver1.06");
    return result;
}

// frame dereferences the current scene without a null test, so each index it can reach needs an
// object here.
Game::Game() {
    gameState();
    scenes_[kSceneTitle] = std::make_unique<Title>();
    scenes_[kSceneWalkMap] = std::make_unique<PlaceholderScene>();
    scenes_[kSceneMenu] = std::make_unique<PlaceholderScene>();
    scenes_[kSceneBattle] = std::make_unique<PlaceholderScene>();
    scenes_[kSceneMovieManager] = std::make_unique<MovieManager>();
    scenes_[kSceneMapSelector] = std::make_unique<PlaceholderScene>();
    scenes_[kSceneBattleFinalize] = std::make_unique<PlaceholderScene>();
    scenes_[kSceneRestRoom] = std::make_unique<PlaceholderScene>();
    scenes_[kSceneShop] = std::make_unique<PlaceholderScene>();
    current_ = kSceneTitle;
    systemFile();
}

Game::~Game() {
    pf::releaseAllSounds();
    // Scenes are destroyed from the highest index down.
    for (int i = kSceneCount - 1; i >= 0; --i) scenes_[i].reset();
}

bool Game::frame() {
    if (ended_) return false;
    if (pf::present() != 0 || pf::clearScreen() != 0) {
        ended_ = true;
        return false;
    }
    char keys[256];
    pf::readAllKeys(keys);
    // Must precede the scene's update, which would otherwise act on the previous frame's keys.
    keyCounters().refresh(keys);

    scenes_[current_]->update(&current_);
    // An index out of range leads back to the title.
    if (current_ < 0 || current_ >= kSceneCount) current_ = kSceneTitle;

    GameState& state = gameState();
    if (state.fade.phase != 0) {
        // The tick rises on the third frame of a fade and every second frame after it: the counter
        // runs 1, 2, then resets and is raised to 1 again.
        if (fadeFrameCounter_ == 2) {
            fadeFrameCounter_ = 0;
            ++state.fadeTick;
        }
        ++fadeFrameCounter_;
    } else {
        fadeFrameCounter_ = 0;
        state.fadeTick = 0;
    }
    ++frames_;
    if (pf::processMessages() != 0) ended_ = true;
    return !ended_;
}

void Game::run() {
    if (pf::processMessages() != 0) return;
    while (frame()) {
    }
}

}  // namespace bw
