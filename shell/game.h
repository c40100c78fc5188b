// The frame loop: the nine scenes, the key counters and the shared fade
// timer. The platform layer must be initialised before a Game is built.
#pragma once

#include <array>
#include <memory>

#include "shell/scene.h"

namespace bw {

class Game {
public:
    // Builds the shared state and the scenes and makes the title current.
    Game();
    // Releases the sounds and destroys the scenes in reverse order.
    ~Game();
    Game(const Game&) = delete;
    Game& operator=(const Game&) = delete;

    // One pass of the loop: present, clear, keys, scene, fade timer,
    // messages. Returns false once the loop must end.
    bool frame();
    // Runs frames until the window is closed.
    void run();

    int currentScene() const { return current_; }
    // Makes another scene current from the next frame (tests and tools).
    void setCurrentScene(int id) { current_ = id; }
    long long framesRun() const { return frames_; }
    GameScene& scene(int id) { return *scenes_[id]; }

private:
    std::array<std::unique_ptr<GameScene>, kSceneCount> scenes_;
    int current_ = kSceneTitle;
    int fadeFrameCounter_ = 0;
    long long frames_ = 0;
    bool ended_ = false;
};

// Start-up of the platform as the game expects it (windowed, back buffer,
// sounds released, the window title).
int startPlatform(bool headless);

}  // namespace bw
