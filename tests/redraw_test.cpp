// Drawing a frame moves nothing on: painted again at a fade's moment, the
// frame gives the same picture, and the game's state is what it was.
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "app/battle_dump.h"
#include "app/open_from_field.h"
#include "app/replay.h"
#include "field_fixture.h"
#include "scenes/story/story_scene.h"
#include "scenes/town/inn.h"
#include "test_support.h"

namespace bw {

namespace {

std::vector<unsigned> canvas() {
    std::vector<unsigned> pixels;
    pixels.reserve(static_cast<size_t>(pf::kScreenWidth) * pf::kScreenHeight);
    for (int y = 0; y < pf::kScreenHeight; ++y)
        for (int x = 0; x < pf::kScreenWidth; ++x) pixels.push_back(pf::headless::pixel(x, y));
    return pixels;
}

// The frame just drawn, painted twice more: the same picture each time, the
// same state dump, and the next frame plays on as it would have.
void expectRedrawnAlike(Game& game, const std::string& moment) {
    const std::vector<unsigned> picture = canvas();
    const std::string state = dumpState(game);
    for (int again = 1; again <= 2; ++again) {
        game.redraw();
        const std::vector<unsigned> redrawn = canvas();
        int differing = 0;
        for (size_t i = 0; i < picture.size(); ++i) differing += picture[i] != redrawn[i];
        EXPECT_EQ(differing, 0) << moment << ": pixels that differ in drawing " << again + 1;
        EXPECT_EQ(dumpState(game), state) << moment << ": the state after drawing " << again + 1;
    }
}

void frames(Game& game, int n) {
    for (int i = 0; i < n; ++i) game.frame();
}

void press(Game& game, const char* key) {
    pf::headless::setKeys({pf::physicalKey(key)});
    game.frame();
    pf::headless::setKeys({});
    game.frame();
}

template <class Condition>
bool runUntil(Game& game, Condition done, int limit = 3000) {
    for (int i = 0; i < limit; ++i) {
        if (done()) return true;
        game.frame();
    }
    return done();
}

class DemoRedraw : public GameDirTest {
protected:
    void SetUp() override {
        GameDirTest::SetUp();
        game = std::make_unique<Game>();
    }
    void TearDown() override {
        game.reset();
        GameDirTest::TearDown();
    }
    GameState& state() { return game->context().state; }

    std::unique_ptr<Game> game;
};

TEST_F(DemoRedraw, AtTheSharedFadesMoments) {
    // Each moment reached from the title, its shared fade's box neither
    // clear nor opaque at the tick given.
    struct Moment {
        const char* name;
        std::function<void(Game&)> start;
        SceneId scene;
        int phase;
        int tick;  // the fade's tick at the moment
    };
    const Moment moments[] = {
        {"the title fading out after スタート", [](Game& g) { press(g, "Z"); }, kSceneTitle, kFadeOut, 2},
        {"a battle's white flash clearing",
         [](Game& g) { startBattleFromReplay(g, "data/enemy/forest01.csv", false); }, kSceneBattle, kFadeIn, 7},
        {"the party menu fading in", [](Game& g) { openFromField(g, kSceneMenu); }, kSceneMenu, kFadeIn, 8},
    };
    for (const Moment& m : moments) {
        SCOPED_TRACE(m.name);
        game.reset();
        game = std::make_unique<Game>();
        frames(*game, 3);
        m.start(*game);
        ASSERT_TRUE(runUntil(*game, [&] {
            return game->currentScene() == m.scene && state().fade.phase == m.phase && state().fadeTick == m.tick;
        }));
        expectRedrawnAlike(*game, m.name);
    }
}

TEST_F(DemoRedraw, AtTheInnsNight) {
    openFromField(*game, kSceneInn);
    game->context().data.party.money = 100;
    ASSERT_TRUE(runUntil(*game, [&] { return game->currentScene() == kSceneInn && state().fade.phase == 0; }));
    press(*game, "Z");  // the welcome
    press(*game, "Z");  // 宿泊する
    press(*game, "Z");  // はい
    const InnBackdrop& night = game->scene<Inn>(kSceneInn).backdrop();
    ASSERT_TRUE(runUntil(*game, [&] { return night.nightPhase == kFadeOut && night.nightTick == 3; }));
    expectRedrawnAlike(*game, "the inn's night darkening");
    ASSERT_TRUE(runUntil(*game, [&] { return night.nightPhase == kFadeCovered; }));
    press(*game, "Z");  // the morning
    ASSERT_TRUE(runUntil(*game, [&] { return night.nightPhase == kFadeIn && night.nightTick == 8; }));
    expectRedrawnAlike(*game, "the inn's morning lightening");
}

TEST_F(DemoRedraw, AtAStoryPictureChange) {
    // As a map event starts the ending: covered, then the story fades in.
    state().setNextFilePath("story/movie02.csv");
    state().fieldEvent.storyRequest = 2;
    state().fade.phase = kFadeCovered;
    game->setCurrentScene(kSceneStory);
    const StoryPlayer& player = game->scene<Story>(kSceneStory).player();
    // Half way out (tick 3) and half way in again (tick 8).
    for (const auto& moment : {std::pair{kFadeOut, 3}, std::pair{kFadeIn, 8}}) {
        const int phase = moment.first, tick = moment.second;
        ASSERT_TRUE(runUntil(
            *game, [&] { return player.pictureFade.phase == phase && player.pictureFade.tick == tick; }, 6000));
        expectRedrawnAlike(*game, phase == kFadeOut ? "a story picture fading out" : "the next picture fading in");
    }
}

class Redraw : public FieldTest {};

TEST_F(Redraw, AsTheFieldFadesInBehindADoor) {
    FixtureMap arrival{room()};
    writeMap("b", arrival);
    FixtureMap a{room()};
    a.events = {"11,320,192,1,0,0,1,fx/b/info.csv,200,200,0,0,99"};
    arrive(writeMap("a", a), 336, 208);
    hold({"Z"}, 1);
    ASSERT_TRUE(runUntil([&] { return field().mapPath() == "fx/b/info.csv"; }, 60));
    ASSERT_TRUE(runUntil([&] { return state().fade.phase == kFadeIn && state().fadeTick == 8; }, 60));
    expectRedrawnAlike(game(), "the field fading in behind a door");
}

}  // namespace

}  // namespace bw
