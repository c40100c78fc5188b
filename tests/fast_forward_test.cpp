// Fast-forward: while its key is held the game runs several frames of play
// for each picture, each seeing the keys as the player holds them.
#include <initializer_list>
#include <regex>
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "app/game.h"
#include "app/json_path.h"
#include "app/replay.h"
#include "core/input.h"
#include "scenes/story/title.h"
#include "test_support.h"

namespace bw {

namespace {

void frames(Game& game, int n, std::initializer_list<const char*> keys = {}) {
    std::vector<int> down;
    for (const char* k : keys) down.push_back(pf::physicalKey(k));
    pf::headless::setKeys(down);
    for (int i = 0; i < n; ++i) game.frame();
    pf::headless::setKeys({});
}

// The state dump without the count of pictures presented.
std::string stateOfPlay(Game& game) {
    return std::regex_replace(dumpState(game), std::regex("\"frame\": *[0-9]+,?"), "");
}

class FastForward : public GameDirTest {
protected:
    void TearDown() override {
        pf::headless::setKeys({});
        GameDirTest::TearDown();
    }
};

// Four pictures of play in one: the opening story held fast for 100
// pictures is where 400 pictures at normal speed take it, to the last value
// of the state.
TEST_F(FastForward, OnePictureHoldsFourFramesOfPlay) {
    std::string normal, fast;
    for (const bool fastForward : {false, true}) {
        pf::headless::restart();
        Game game;
        frames(game, 5);
        frames(game, 1, {"Z"});  // スタート
        frames(game, 1);
        if (fastForward) {
            frames(game, 100, {"Tab"});
            EXPECT_EQ(game.framesRun(), 107) << "pictures presented";
            fast = stateOfPlay(game);
        } else {
            frames(game, 400);
            normal = stateOfPlay(game);
        }
        EXPECT_EQ(game.currentScene(), kSceneStory);
    }
    EXPECT_EQ(fast, normal);
}

// A key pressed while the game runs fast counts once, though four frames of
// play see it; held, a cursor key repeats after as many frames of play as
// ever. The picture shows the mark only while the game runs fast.
TEST_F(FastForward, APressCountsOnceAndHeldKeysCountFramesOfPlay) {
    Game game;
    const Title& title = game.scene<Title>(kSceneTitle);
    frames(game, 30);
    ASSERT_EQ(title.cursor(), 0);
    const int markX = pf::kScreenWidth - 20, markY = 15;  // the right arrow's blunt end
    EXPECT_NE(pf::headless::pixel(markX, markY), 0xFFFFFFu);
    frames(game, 1, {"Down", "Tab"});
    EXPECT_EQ(title.cursor(), 1) << "one move, not four";
    EXPECT_EQ(pf::headless::pixel(markX, markY), 0xFFFFFFu) << "the mark";
    // Held on: frames of play 5..28 see Down held; it repeats at the 25th.
    frames(game, 6, {"Down", "Tab"});
    EXPECT_EQ(title.cursor(), 2);
    frames(game, 1);
    EXPECT_NE(pf::headless::pixel(markX, markY), 0xFFFFFFu) << "no mark at normal speed";
}

// The replay driver holds the key for pictures: "hold 100 Tab" in a story
// takes it at least as far as "wait 300".
TEST_F(FastForward, HoldingTheKeyInAStoryGoesAtLeastAsFarAsWaiting) {
    auto storyAfter = [&](const std::string& how) {
        const ReplayRun run = replay("wait 5\npress Z\n" + how + "\nstate state.json\n");
        EXPECT_EQ(run.exitCode, 0) << run.err;
        const std::string state = readFile("state.json");
        EXPECT_EQ(lookUpJson(state, "scene").text, std::to_string(kSceneStory)) << how;
        return std::pair{std::stoi("0" + lookUpJson(state, "story.current").text),
                         std::stoi("0" + lookUpJson(state, "story.frameCounter").text)};
    };
    const auto waited = storyAfter("wait 300");
    const auto held = storyAfter("hold 100 Tab");
    EXPECT_GE(held, waited);
    EXPECT_GT(held.first, 0) << "the opening's first line lasts 300 frames at this story speed";
}

}  // namespace

}  // namespace bw
