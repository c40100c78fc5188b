// Event scripts on a tiny map whose automatic event starts them on arrival:
// the message window, sounds, pictures, each effect, and the hand-overs to
// battles and story scenes.
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "field_fixture.h"
#include "rules/save_store.h"

namespace bw {

namespace {

// A script line with a speaker and a message and, optionally, more fields
// from field 5 on ("0,pictureCommand,picture,sound,music,effect,argument...").
std::string line(const std::string& message, const std::string& rest = "0,NULL,NULL,NULL,NULL,NULL") {
    // The message is field 4 and rest begins at field 5, so line("さん") gives
    // "-1,0,話し手,さん,0,NULL,NULL,NULL,NULL,NULL". A ";" inside the message starts a new line in the
    // window.
    return "-1,0,話し手," + message + "," + rest;
}

class Scripts : public FieldTest {
protected:
    // Map b is written up front because scripts that change the map name fx/b/info.csv as their
    // target.
    void SetUp() override {
        FieldTest::SetUp();
        writeMap("b", FixtureMap{room()});
    }
    // Arrives on a map whose automatic event of step 0 runs the script.
    void run(const std::vector<std::string>& lines, int x = 320, int y = 240) {
        // The script and the map have to be on disk before arrive, since the event fires on
        // arrival. When run returns, the first line has normally been read already, and tests
        // check its effect without pressing anything.
        writeScript("s", lines);
        FixtureMap m{room()};
        m.events = {"0,0,0,0,0,1,4,fx/s.csv,0,0,0,0,0"};
        arrive(writeMap("a", m), x, y);
    }
    // The message on screen, its lines joined with "/".
    std::string shown() {
        // Only the first lineCount entries belong to the current message. "いち;に" comes back as
        // "いち/に".
        const MessageWindow& w = field().script().window;
        std::string text;
        for (int i = 0; i < w.lineCount; ++i) text += (i ? "/" : "") + w.lines[static_cast<size_t>(i)];
        return text;
    }
    // Once the screen is clear: decide, then frames until the next line
    // waits or the script is over.
    void next() {
        // Neither wait is asserted here, so a script that hangs shows up in the caller's next
        // expectation. The fade is waited out first so that the press falls on a clear screen.
        runUntil([&] { return state().fade.phase == 0; }, 60);
        press("Z");
        runUntil([&] { return requests().messageState == 2 || requests().scriptState == 0; }, 600);
    }
};

TEST_F(Scripts, LinesWaitForDecideAndTheEndMovesTheStoryOn) {
    run({line("いち;に"), line("さん")});
    EXPECT_EQ(requests().scriptState, 2);
    EXPECT_EQ(requests().messageState, 2);
    EXPECT_EQ(shown(), std::string("いち/に"));
    EXPECT_EQ(field().script().speakerName, std::string("話し手"));
    frames(30);
    EXPECT_EQ(shown(), std::string("いち/に")) << "the line waits";
    next();
    EXPECT_EQ(shown(), std::string("さん"));
    // The line number counts from 1: it is 2 while the second line waits, and goes back to 0 when
    // the script ends.
    EXPECT_EQ(state().storyProgress.scriptLine, 2);
    next();
    EXPECT_EQ(requests().scriptState, 0);
    EXPECT_EQ(state().storyProgress.storyStep, 1);
    EXPECT_EQ(state().storyProgress.scriptLine, 0);
}

TEST_F(Scripts, ALineSoundPlaysOnlyWhenArmedByAnEarlierSilentLine) {
    // Sound 12 plays on line a and uses up the arming. Line b names sound 10 right after a line
    // with a sound, so it stays quiet. Line c has none and arms the next, so d plays 11.
    run({line("a", "0,NULL,NULL,12,NULL,NULL"), line("b", "0,NULL,NULL,10,NULL,NULL"),
         line("c", "0,NULL,NULL,NULL,NULL,NULL"), line("d", "0,NULL,NULL,11,NULL,NULL")});
    EXPECT_EQ(field().script().lastScriptSound, 12) << "a script starts with the next sound armed";
    next();
    EXPECT_EQ(field().script().lastScriptSound, 12) << "not armed again";
    next();
    next();
    EXPECT_EQ(field().script().lastScriptSound, 11) << "armed by the silent line";
}

TEST_F(Scripts, PicturesFadeInAndOutAndMusicChanges) {
    // After the first 0, the fields are picture command, picture, sound, music and effect. The
    // second line therefore shows picture 5 with command 1 and starts track 9, and the third swaps
    // to picture 6 with command 4.
    run({line("まえ"), line("絵", "0,1,5,NULL,9,NULL"), line("かえる", "0,4,6,NULL,NULL,NULL"),
         line("おわり")});
    next();
    EXPECT_EQ(requests().pictureState, 2) << "the picture is up once the screen was covered";
    EXPECT_EQ(field().script().shownPicture, 5);
    EXPECT_EQ(field().currentTrack(), 9);
    ASSERT_TRUE(runUntil([&] { return state().fade.phase == 0; }, 60));
    EXPECT_EQ(shown(), std::string("絵"));
    next();
    EXPECT_EQ(field().script().shownPicture, 6) << "changed behind a fade";
    ASSERT_TRUE(runUntil([&] { return state().fade.phase == 0; }, 60));
    next();
    EXPECT_EQ(shown(), std::string("おわり"));
    next();
    // The script is over before its picture is gone: scriptState reaches 0 while pictureState is
    // 3, and only later do the picture and the fade both come to rest.
    ASSERT_TRUE(runUntil([&] { return requests().scriptState == 0; }, 40));
    EXPECT_EQ(requests().pictureState, 3) << "the picture fades away";
    ASSERT_TRUE(runUntil([&] { return requests().pictureState == 0 && state().fade.phase == 0; }, 80))
        << "the screen fades out and back to the map";
    EXPECT_EQ(field().currentTrack(), 9) << "the music stays changed";
}

TEST_F(Scripts, MembersJoinAndLeaveItemsAreFoundThePartyRests) {
    // The effect number picks what happens: 3 adds a member with a monad, 7 gives an item, 4 shows
    // a standing picture and heals the party, and 5 removes the member at a position counted from
    // 0.
    run({line("仲間", "0,NULL,NULL,NULL,NULL,3,data/chara/chara02.csv,data/monad/monad03.csv"),
         line("アイテム", "0,NULL,NULL,NULL,NULL,7,2"), line("ない", "0,NULL,NULL,NULL,NULL,7,999"),
         line("休む", "0,NULL,NULL,NULL,NULL,4,data/standing/nobody.csv"),
         line("リーダー", "0,NULL,NULL,NULL,NULL,5,0"), line("遠く", "0,NULL,NULL,NULL,NULL,5,3"),
         line("別れ", "0,NULL,NULL,NULL,NULL,5,1")});
    PartyRecord& party = ctx().data.party;
    // The first line's effect has already run on arrival, which makes three members out of the two
    // a new game starts with.
    ASSERT_EQ(party.count(), 3);
    EXPECT_EQ(party.members[2]->characterNumber, 2);
    EXPECT_NE(party.monads.findById(3), nullptr) << "the joining member's monad";

    next();
    EXPECT_EQ(shown(), "「" + ctx().data.items.nameOf(2) + "」を手に入れた");
    ASSERT_GE(findItem(ctx().data.inventory, 2), 0);
    // Counted after item 2 was added, so that the unknown item 999 can be shown to add no new
    // kind.
    const size_t kinds = ctx().data.inventory.items.size();
    next();
    EXPECT_EQ(shown(), std::string("ない")) << "an item outside the catalog keeps the line's text";
    EXPECT_EQ(ctx().data.inventory.items.size(), kinds) << "... and gives nothing";

    // Everybody is hurt first, otherwise full health after the resting line would prove nothing.
    for (auto& m : party.members) m->hp = 1;
    next();
    for (auto& m : party.members) EXPECT_EQ(m->hp, m->maxHp);

    next();
    EXPECT_EQ(party.count(), 3) << "the leader never leaves";
    // With three members the positions are 0 to 2, so 3 is out of range and changes nothing. The
    // following line removes position 1, and character 2 moves from index 2 to 1.
    next();
    EXPECT_EQ(party.count(), 3) << "nobody at position 3";
    next();
    EXPECT_EQ(party.count(), 2);
    EXPECT_EQ(party.members[1]->characterNumber, 2) << "the second member left, the third moved up";
    const std::string report = readFile("Log.txt");
    EXPECT_NE(report.find("fx/s.csv line 4: item 999"), std::string::npos) << report;
    EXPECT_NE(report.find("fx/s.csv line 6: member 0 cannot leave"), std::string::npos) << report;
}

TEST_F(Scripts, AFifthMemberIsRefused) {
    // The party grows from two to three on line a and to four on line b. Line c finds it full, and
    // then its monad must not be added either.
    run({line("a", "0,NULL,NULL,NULL,NULL,3,data/chara/chara02.csv,data/monad/monad03.csv"),
         line("b", "0,NULL,NULL,NULL,NULL,3,data/chara/chara03.csv"),
         line("c", "0,NULL,NULL,NULL,NULL,3,data/chara/chara04.csv,data/monad/monad05.csv")});
    next();
    EXPECT_EQ(ctx().data.party.count(), 4);
    EXPECT_EQ(ctx().data.party.monads.findById(4), nullptr) << "no monad file on the line: none is added";
    next();
    EXPECT_EQ(ctx().data.party.count(), 4);
    EXPECT_EQ(ctx().data.party.monads.findById(5), nullptr);
    EXPECT_NE(readFile("Log.txt").find("the party already has 4 members"), std::string::npos);
}

TEST_F(Scripts, AChangeOfMapWaitsForTheEndOfTheScript) {
    // The change of map is asked for on the first of three lines, so two more lines have to play
    // out on map a before it may happen.
    run({line("行こう", "0,NULL,NULL,NULL,NULL,0,fx/b/info.csv"), line("まだここ"), line("さあ")});
    EXPECT_EQ(field().mapPath(), "fx/a/info.csv") << "the map is not changed yet";
    EXPECT_EQ(state().nextFilePath, "fx/a/info.csv");
    next();
    EXPECT_EQ(shown(), std::string("まだここ"));
    next();
    next();
    ASSERT_TRUE(runUntil([&] { return field().mapPath() == "fx/b/info.csv"; }, 40));
    EXPECT_EQ(leader().x, 320) << "the leader keeps its coordinates";
    EXPECT_EQ(state().storyProgress.storyStep, 1);
    // The new map appears while the screen is still covered. The change is finished only when the
    // fade is over and the request is back at 0.
    ASSERT_TRUE(runUntil([&] { return state().fade.phase == 0 && requests().mapChangeRequest == 0; }, 60));
    EXPECT_EQ(requests().scriptState, 0);
}

TEST_F(Scripts, APickupScriptMayChangeTheMap) {
    writeScript("p", {line("穴だ", "0,NULL,NULL,NULL,NULL,0,fx/b/info.csv")});
    FixtureMap m{room()};
    m.events = {"2,320,224,0,0,0,7,fx/p.csv,0,0,3,0,0"};
    arrive(writeMap("a", m), 336, 240);
    press("Z");
    // A script started by picking something up runs under state 11, not the 2 of other events, so
    // its way to a change of map is tested separately.
    ASSERT_EQ(requests().scriptState, 11);
    next();
    ASSERT_TRUE(runUntil([&] { return field().mapPath() == "fx/b/info.csv"; }, 40));
    ASSERT_TRUE(runUntil([&] { return state().fade.phase == 0 && requests().mapChangeRequest == 0; }, 60));
    EXPECT_EQ(requests().scriptState, 0);
    hold({"Up"}, 2);
    // Two frames at 3 px each take the leader from 240 to 234, which shows that control is back
    // with the player.
    EXPECT_EQ(leader().y, 234) << "the party walks on";
}

TEST_F(Scripts, AScriptBattleKeepsItsGroupUntilItStartsAndTheScriptGoesOnAfterIt) {
    // The battle line is read while the arrival still covers the screen.
    run({line("NULL", "0,NULL,NULL,NULL,NULL,1,fx/enemy/boss.csv"),
         line("NULL", "0,NULL,NULL,NULL,NULL,1,fx/enemy/second.csv"), line("勝った")});
    ASSERT_TRUE(runUntil([&] { return game().currentScene() == kSceneBattle; }, 60));
    EXPECT_EQ(state().nextFilePath, "fx/enemy/boss.csv");
    EXPECT_EQ(requests().battleRequest, 2);
    EXPECT_EQ(requests().scriptState, 2) << "a script's battle";
    const MapPose where = leader();

    // The battles are not fought. Each pass plays the battle scene's part in the return: request
    // 3, a covered screen and the walking scene. The first pass ends in the second battle, the
    // last one only hands the party back.
    for (const char* group : {"fx/enemy/second.csv", ""}) {
        requests().battleRequest = 3;
        state().fade.phase = 2;
        game().setCurrentScene(kSceneWalkMap);
        if (*group) {
            ASSERT_TRUE(runUntil([&] { return game().currentScene() == kSceneBattle; }, 80)) << group;
            EXPECT_EQ(state().nextFilePath, group);
        }
    }
    ASSERT_TRUE(runUntil([&] { return requests().messageState == 2 && state().fade.phase == 0; }, 80));
    EXPECT_EQ(shown(), std::string("勝った"));
    EXPECT_EQ(field().mapPath(), "fx/a/info.csv");
    EXPECT_EQ(leader(), where);
    next();
    EXPECT_EQ(requests().scriptState, 0);
}

TEST_F(Scripts, AStoryLineOpensTheStoryScene) {
    run({line("まえ"), line("NULL", "0,NULL,NULL,NULL,NULL,2,story/movie02.csv")});
    press("Z");
    // Waits for the scene and not with next(), because a story line without a message gives next()
    // no text to stop at.
    ASSERT_TRUE(runUntil([&] { return game().currentScene() == kSceneStory; }, 60));
    EXPECT_EQ(state().nextFilePath, "story/movie02.csv");
    EXPECT_EQ(requests().storyRequest, 2);
    EXPECT_EQ(field().currentTrack(), -1);
}

TEST_F(Scripts, ALineWithoutAMessageMovesOnOnceTheScreenIsClear) {
    run({line("ひとつ"), line("NULL"), line("みっつ")});
    next();
    // One decide has been pressed since the first line. The third must appear without another, so
    // the empty line passes by itself.
    ASSERT_TRUE(runUntil([&] { return shown() == "みっつ"; }, 10)) << "the silent line does not hold the script";
    EXPECT_EQ(requests().messageState, 2);
}

TEST_F(Scripts, AScriptStartsAtItsFirstLineWhateverTheSaveSaid) {
    writeScript("s", {line("最初")});
    FixtureMap m{room()};
    m.events = {"0,0,0,0,0,1,4,fx/s.csv,0,0,0,0,0"};
    // The game is made by hand here because the old script position has to be in place before the
    // arrival starts the script.
    game_ = std::make_unique<Game>();
    setUpNewGame(ctx());
    // As a game saved in the middle of a longer script.
    state().storyProgress.scriptLine = 7;
    state().storyProgress.scriptLineCount = 9;
    arrive(writeMap("a", m), 320, 240);
    EXPECT_EQ(shown(), std::string("最初"));
    next();
    EXPECT_EQ(state().storyProgress.storyStep, 1);
}

TEST_F(Scripts, RepeatableEventsLeaveTheStoryStepAsItIs) {
    // Resting: the screen goes black, the party is moved off the bed's tile.
    writeScript("bed", {line("ねむる", "0,1,1,NULL,NULL,4,data/standing/nobody.csv")});
    writeScript("sign", {line("看板")});
    FixtureMap m{room()};
    // Fields 9 and 10 are where the party is put: the bed moves it to 400,320, while the sign
    // gives 0,0 and leaves it standing on the event.
    m.events = {"0,448,224,0,0,0,3,fx/bed.csv,400,320,99,0,99", "0,192,224,0,0,0,3,fx/sign.csv,0,0,99,0,99"};
    arrive(writeMap("a", m), 430, 240);
    // Set to 3 after the arrival, so that both a step forward and a reset to 0 would be noticed.
    state().storyProgress.storyStep = 3;
    // Six steps of 3 px lead from 430 to 448, the left edge of the bed's tile.
    hold({"Right"}, 6);
    ASSERT_EQ(requests().scriptState, 2);
    ASSERT_TRUE(runUntil([&] { return requests().messageState == 2; }, 80));
    EXPECT_EQ(leader().x, 400) << "moved while the screen was black";
    next();
    ASSERT_TRUE(runUntil([&] { return requests().pictureState == 0 && state().fade.phase == 0; }, 80));
    EXPECT_EQ(state().storyProgress.storyStep, 3);
    EXPECT_EQ(requests().scriptState, 0);

    arriveOnMap(game(), "fx/a/info.csv", 230, 240);
    runUntil([&] { return state().fade.phase == 0; });
    hold({"Left"}, 6);
    ASSERT_EQ(requests().scriptState, 2);
    next();
    EXPECT_EQ(state().storyProgress.storyStep, 3) << "a repeatable script that never covers the screen";
    frames(1);
    // The sign did not move the leader off its tile, so one more frame is enough to start it
    // again. The bed did, and its script stayed over.
    EXPECT_EQ(requests().scriptState, 2) << "it fires again while the leader stays on it";
}

TEST_F(Scripts, TheStandingPictureSlidesAwayWhileTheScriptWaits) {
    data("fx/stand.csv", "1\n2\n3\n4\n5\nname,0,0,paint/03StandPic/f_std00.png\n");
    run({line("見て", "0,NULL,NULL,NULL,NULL,4,fx/stand.csv"), line("さらば", "0,NULL,NULL,NULL,NULL,6,NULL"),
         line("いない")});
    const StandingPicture& standing = ctx().standing;
    ASSERT_TRUE(standing.shown());
    const int top = standing.top;
    next();
    EXPECT_EQ(shown(), std::string("さらば"));
    int frames = 0;
    while (field().script().slideState != 0 && frames < 400) {
        // A decide in the middle of the slide, to show that it neither skips the slide nor brings
        // up the next line.
        if (frames == 100) press("Z");
        // Written with this-> because the local counter hides the fixture's method of the same
        // name.
        this->frames(1);
        ++frames;
        ASSERT_EQ(shown(), std::string("さらば")) << "the script waits for the slide";
    }
    EXPECT_NEAR(frames, 300, 12);
    // The 600 px are covered in about 300 frames. At ten frames a step that makes 30 steps of 20
    // px on average.
    EXPECT_EQ(standing.top, top + 600);
    next();
    EXPECT_EQ(shown(), std::string("いない"));
    next();
    EXPECT_FALSE(standing.shown()) << "the picture goes with the end of the script";
}

TEST_F(Scripts, ABeatenEnemyDoesNotStandAgainAndThePromptShowsOnlyWhenDecideMovesOn) {
    // A script shows a figure, fights a battle, then lets the figure slide
    // away. The enemy is one blow from falling.
    const std::string enemy = "paint/07enemy/wisp.png";
    data("fx/enemy/foe.csv", "3\n20\n1\n1\nheader\n1,NULL,NULL," + enemy +
                                 ",1,的,1,-1,1,1,0,0,0,1,0,1,1,0,0,99,0,data/enemy/skill/sporeling.csv,0,0,0\n");
    // The figure shown before the battle is either the enemy's own picture, which must be gone
    // after the victory, or another one, which must still be there to slide away.
    struct Case {
        const char* what;
        std::string picture;  // shown before the battle
        bool standsAfter;     // still there when the field comes back, and slides away
    };
    const Case cases[] = {
        {"the enemy itself", enemy, false},
        {"somebody else", "paint/03StandPic/f_std00.png", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        data("fx/stand.csv", "1\n2\n3\n4\n5\nname,0,0," + c.picture + "\n");
        // On the first pass there is no game yet, so there is no state to touch. On the second,
        // the previous script has moved the story to step 1, and the event of step 0 would not
        // fire.
        if (game_) state().storyProgress.storyStep = 0;  // the event fires again
        run({line("見て", "0,NULL,NULL,NULL,NULL,4,fx/stand.csv"), line("いくぞ", "0,NULL,NULL,NULL,NULL,1,fx/enemy/foe.csv"),
             line("さらば", "0,NULL,NULL,NULL,NULL,6,NULL"), line("おわり")});
        ASSERT_TRUE(ctx().standing.shown());
        EXPECT_TRUE(field().script().promptShown());
        // Decide through the battle and the rewards, up to the slide's line.
        bool battled = false;
        int frame = 0;
        ASSERT_TRUE(runUntil(
            [&] {
                // Remembered across frames, since the field is back by the time the wait ends and
                // the battle scene can no longer be seen.
                battled = battled || game().currentScene() == kSceneBattle;
                // Z is down on odd frames and up on even ones, so that each press counts as a new
                // one and not as a key being held.
                pf::headless::setKeys(++frame % 2 ? std::vector<int>{pf::physicalKey("Z")} : std::vector<int>{});
                return shown() == "さらば";
            },
            4000));
        // Lets go of Z, or a press left over from the loop could reach the lines below.
        pf::headless::setKeys({});
        EXPECT_TRUE(battled);
        EXPECT_EQ(ctx().standing.shown(), c.standsAfter);
        int held = 0, prompted = 0;
        while (field().script().slideState != 0 && held < 400) {
            prompted += field().script().promptShown();
            frames(1);
            ++held;
        }
        // A figure that is still there slides for about 300 frames, well over 200. With the figure
        // gone there is nothing to slide, and the line is free almost at once.
        EXPECT_EQ(held > 200, c.standsAfter) << held << " frames of sliding";
        EXPECT_EQ(prompted, 0) << "no decide mark while decide does nothing";
        frames(2);
        EXPECT_TRUE(field().script().promptShown());
        next();
        EXPECT_EQ(shown(), std::string("おわり"));
        next();
        EXPECT_EQ(requests().scriptState, 0);
    }
}

// The slide, the doors and the battle displays each run on a clock of their
// own: setting the battle's clock anew in the middle of a slide neither holds
// nor hurries it.
TEST_F(Scripts, ASlideRunsOnItsOwnClock) {
    data("fx/stand.csv", "1\n2\n3\n4\n5\nname,0,0,paint/03StandPic/f_std00.png\n");
    run({line("見て", "0,NULL,NULL,NULL,NULL,4,fx/stand.csv"), line("さらば", "0,NULL,NULL,NULL,NULL,6,NULL"),
         line("いない")});
    next();
    int frames = 0;
    while (field().script().slideState != 0 && frames < 1000) {
        // Restarts the battle's clock a third of the way through. A slide that read this clock
        // would miss the exact count below.
        if (frames == 100) ctx().battleClock.start(2, 2, 3);
        this->frames(1);
        ++frames;
    }
    // Exact, unlike the tolerance in the test with a key press in mid-slide, because here each
    // pass of the loop runs exactly one frame.
    EXPECT_EQ(frames, 30 * kSlideFramesPerStep) << "thirty steps of ten frames";
    next();
    EXPECT_EQ(shown(), std::string("いない"));
}

}  // namespace

}  // namespace bw
