// The story player's timing and the ending's way back to the title.
#include <filesystem>
#include <string>

#include <gtest/gtest.h>

#include "rules/party.h"
#include "app/game.h"
#include "rules/game_state.h"
#include "core/settings.h"
#include "core/sound_list.h"
#include "scenes/story/story_scene.h"
#include "rules/save_store.h"
#include "test_support.h"

namespace bw {

namespace {

// The pictures a story player draws with; none of them needs a file (and
// the backgrounds' files, missing here, are not reported).
struct Pictures {
    // Has to stay the first member: members are built in declaration order, so the report sink is
    // in place before the backgrounds are constructed and is handed back only after they are
    // destroyed.
    DataReports quiet;
    BattleBackgrounds backgrounds;
    WindowSkin skin;
};

// Fills the player's lines directly instead of reading a story file. lineCount is kept beside the
// vector, so it has to be set again whenever lines is replaced.
StoryPlayer playerWith(SystemFile& settings, const Pictures& pictures, std::initializer_list<std::string> lines) {
    StoryPlayer p(settings, pictures.backgrounds, pictures.skin);
    p.lines = lines;
    p.lineCount = static_cast<int>(p.lines.size());
    return p;
}

// Speed 0 is the slow setting with 300 frames a line; 1 to 5 all share 150. A value outside that
// range counts as "not zero" and gets 150 as well.
TEST(StoryPlayer, LineTimeDependsOnSpeedZeroOrNot) {
    for (int speed = 0; speed <= 5; ++speed) {
        SystemFile s;
        s.storySpeed = speed;
        StoryPlayer p(s, Pictures{}.backgrounds, Pictures{}.skin);
        EXPECT_EQ(p.framesPerLine, speed == 0 ? 300 : 150) << "speed " << speed;
    }
    SystemFile broken;
    broken.storySpeed = 40;  // a hand-edited settings file
    const Pictures pictures;
    EXPECT_EQ(StoryPlayer(broken, pictures.backgrounds, pictures.skin).framesPerLine, 150);
}

TEST(StoryPlayer, LinesKeepOrChangeTheirPicture) {
    SystemFile s;
    const Pictures pictures;
    // Each line is text, picture, fade. A ";" in the text starts a new caption line, so the first
    // entry shows two.
    StoryPlayer p = playerWith(s, pictures, {"いち;に,5,NULL", "さん,NULL,NULL", "よん,7,2"});
    p.advance();
    EXPECT_EQ(p.captionLines[0], std::string("いち"));
    EXPECT_EQ(p.captionLines[1], std::string("に"));
    EXPECT_EQ(p.picture, 5);
    for (int i = 1; i < 300; ++i) p.advance();
    EXPECT_EQ(p.current, 1);
    p.advance();
    EXPECT_EQ(p.caption, std::string("さん"));
    EXPECT_EQ(p.picture, 5) << "NULL keeps the picture";
    EXPECT_EQ(p.pictureFade.phase, 0);
    for (int i = 1; i < 300; ++i) p.advance();
    p.advance();
    EXPECT_EQ(p.picture, 7);
    EXPECT_EQ(p.previousPicture, 5);
    EXPECT_EQ(p.pictureFade.phase, 0) << "fade values other than 1 start no fade";
}

TEST(StoryPlayer, APictureFadeHoldsTheLineUntilItHasCleared) {
    SystemFile s;
    const Pictures pictures;
    StoryPlayer p = playerWith(s, pictures, {"はじめ,2,NULL", "つぎ,3,1"});
    // Uses up the first line's 300 frames, so the second line is next but its fade has not begun.
    for (int i = 0; i < 300; ++i) p.advance();
    ASSERT_EQ(p.current, 1);
    int frames = 0;
    int coveredAt = 0;
    // Waits for full cover (phase 2) first and only then for phase 0, so a phase of 0 before the
    // cover cannot end the loop early.
    do {
        p.advance();
        p.updateFade();
        ++frames;
        if (coveredAt == 0 && p.pictureFade.phase == 2) coveredAt = frames;
        ASSERT_LT(frames, 200);
    } while (coveredAt == 0 || p.pictureFade.phase != 0);
    EXPECT_EQ(p.caption, std::string("つぎ")) << "the caption shows during the fade";
    EXPECT_EQ(coveredAt, 25) << "tick 5 at one tick per 5 frames";
    // Clearing takes 30 frames after the 25 of covering, 55 in all, well under the loop's limit of
    // 200.
    EXPECT_EQ(frames - coveredAt, 30);
    EXPECT_EQ(p.current, 1) << "the line's own time starts after the fade";
}

class Ending : public GameDirTest {};

TEST_F(Ending, ResetsTheGameAndReturnsToTheTitle) {
    Game game;
    GameContext& ctx = game.context();
    setUpNewGame(ctx);
    // Leaves marks in the party, the flags and the request, so that the zeros checked below can
    // only come from the reset.
    ctx.data.party.money = 300;
    GameState& state = ctx.state;
    state.storyFlags[5] = 1;
    state.setNextFilePath("story/movie02.csv");
    state.fieldEvent.storyRequest = 2;
    state.fade.phase = 2;
    ctx.settings.storySpeed = 5;
    game.setCurrentScene(kSceneStory);

    int frames = 0;
    // The frame limit turns an ending that never reaches the title into a failure instead of a
    // hang.
    while (game.currentScene() != kSceneTitle && frames < 5000) {
        game.frame();
        ++frames;
    }
    ASSERT_EQ(game.currentScene(), kSceneTitle);
    EXPECT_EQ(ctx.data.party.count(), 0);
    EXPECT_EQ(ctx.data.party.money, 0);
    EXPECT_EQ(state.storyFlags[5], 0);
    EXPECT_EQ(state.fieldEvent.storyRequest, 0);
    EXPECT_EQ(ctx.settings.storySeen[1], 1) << "the ending was played to the end";
    for (int i = 0; i < 30; ++i) game.frame();
    EXPECT_EQ(state.fade.phase, 0) << "the title has faded in";
    EXPECT_EQ(ctx.bgm.playingEntries(), std::vector<int>{7});
}

}  // namespace

}  // namespace bw
