// Driving the inn, the shop and the party menu in tests: a whole game on the
// headless platform, entered as the field enters them, and played with keys
// frame by frame.
#pragma once

#include <filesystem>
#include <initializer_list>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "app/game.h"
#include "scenes/shared/game_context.h"
#include "platform/platform.h"
#include "test_support.h"
#include "app/open_from_field.h"

namespace bw {

// A scratch working directory whose "Brasswillow/" mirrors the built demo
// data file by file, so that a test can replace single files.
class MirroredGameDirTest : public ScratchDirTest {
protected:
    void SetUp() override {
        ScratchDirTest::SetUp();
        namespace fs = std::filesystem;
        const fs::path source = fs::path(BRASSWILLOW_GAME_DIR) / "Brasswillow";
        for (const auto& entry : fs::recursive_directory_iterator(source)) {
            const fs::path target = "Brasswillow" / fs::relative(entry.path(), source);
            if (entry.is_directory()) {
                fs::create_directories(target);
            } else {
                fs::create_directories(target.parent_path());
                fs::create_symlink(entry.path(), target);
            }
        }
    }
    // Replaces a data file (path relative to "Brasswillow/") by these bytes.
    static void replaceDataFile(const std::string& path, const std::string& bytes) {
        const std::filesystem::path target = std::filesystem::path("Brasswillow") / path;
        std::filesystem::remove(target);
        writeFile(target.string(), bytes);
    }
};

// A game whose frames the test runs with the keys it chooses.
class SceneDriver {
public:
    SceneDriver() : game_(std::make_unique<Game>()) {}
    ~SceneDriver() { pf::headless::setKeys({}); }

    Game& game() { return *game_; }
    GameContext& ctx() { return game_->context(); }
    template <class Scene>
    Scene& scene(SceneId id) {
        return game_->scene<Scene>(id);
    }

    // Enters a scene as the field does, and lets it fade in when asked.
    void open(SceneId id, bool waitForFadeIn = true) {
        openFromField(*game_, id);
        frames(1);
        if (waitForFadeIn) untilFadeDone();
    }
    // n frames with these game keys down.
    void frames(int n, std::initializer_list<pf::Key> keys = {}) {
        std::vector<int> physical;
        for (pf::Key k : keys) physical.push_back(pf::physicalKey(pf::keyName(k)));
        pf::headless::setKeys(physical);
        for (int i = 0; i < n; ++i) game_->frame();
        pf::headless::setKeys({});
    }
    // The keys down for one frame, then one frame with none.
    void press(std::initializer_list<pf::Key> keys) {
        frames(1, keys);
        frames(1);
    }
    // Presses each key in turn.
    void pressEach(const std::vector<pf::Key>& keys) {
        for (pf::Key k : keys) press({k});
    }
    // Runs frames until no fade is running (at most 200).
    void untilFadeDone() {
        for (int i = 0; i < 200 && ctx().state.fade.phase != 0; ++i) frames(1);
        ASSERT_EQ(ctx().state.fade.phase, 0);
    }
    // Runs frames until the scene is current (at most 200).
    void untilScene(SceneId id) {
        for (int i = 0; i < 200 && game_->currentScene() != id; ++i) frames(1);
        ASSERT_EQ(game_->currentScene(), id);
    }

private:
    std::unique_ptr<Game> game_;
};

// A test with a game in its working directory: `Base` lays out the data
// directory first (GameDirTest or MirroredGameDirTest), the game is built on
// first use and goes before the directory does.
template <class Base>
class SceneTest : public Base {
protected:
    SceneDriver& driver() {
        if (!driver_) driver_ = std::make_unique<SceneDriver>();
        return *driver_;
    }
    void TearDown() override {
        driver_.reset();
        Base::TearDown();
    }

private:
    std::unique_ptr<SceneDriver> driver_;
};

}  // namespace bw
