// The field played frame by frame on small maps: walking, walls and
// walkers, talking, the menu key, random encounters and the way into a
// battle and back.
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "field_fixture.h"

namespace bw {

namespace {

class Walking : public FieldTest {};

TEST_F(Walking, TheLeaderWalksAtTheSetSpeedAndWallsStopIt) {
    const std::string map = writeMap("a", FixtureMap{room()});
    arrive(map, 320, 240);
    hold({"Right"}, 10);
    EXPECT_EQ(leader().x, 350);
    EXPECT_EQ(leader().y, 240);
    EXPECT_EQ(leader().frame, walkingFrame(kRight, 350));

    hold({"Left", "Right"}, 5);
    EXPECT_EQ(leader().x, 350) << "opposite keys cancel out";

    hold({"Right", "Down"}, 4);
    EXPECT_EQ(leader().x, 362);
    EXPECT_EQ(leader().y, 252);
    EXPECT_EQ(leader().frame / 3, 0) << "diagonal walking faces down, the last direction moved";

    ctx().settings.walkSpeed = 5;
    hold({"Up"}, 2);
    EXPECT_EQ(leader().y, 240) << "the fastest setting walks 6 px a frame";
    ctx().settings.walkSpeed = -4;  // a hand-edited settings file
    hold({"Up"}, 2);
    EXPECT_EQ(leader().y, 234) << "a negative setting walks forwards at the slowest speed";

    // Against the west wall: the leader stops 15 px from it and keeps its frame.
    ctx().settings.walkSpeed = 0;
    hold({"Left"}, 200);
    EXPECT_EQ(leader().x, 47);
    const int frame = leader().frame;
    const double steps = field().encounters().steps;
    hold({"Left"}, 10);
    EXPECT_EQ(leader().x, 47);
    EXPECT_EQ(leader().frame, frame);
    EXPECT_EQ(field().encounters().steps, steps) << "pressing against a wall is no step";
}

TEST_F(Walking, TheLeaderCannotLeaveAnOpenMap) {
    // No walls at all: the edge of the map still stops the leader.
    std::vector<std::string> rows(15, "1,1,1,1,1,1,1,1,1,1,1,1,1,1,1,1,1,1,1,1");
    arrive(writeMap("a", FixtureMap{rows}), 42, 42);
    hold({"Left", "Up"}, 30);
    EXPECT_EQ(leader().x, 15);
    EXPECT_EQ(leader().y, 15);
    hold({"Right", "Down"}, 300);
    EXPECT_EQ(leader().x, 624) << "15 px from the right edge";
    EXPECT_EQ(leader().y, 462) << "as far down as 3 px steps from 15 reach";
}

class Walkers : public FieldTest {
protected:
    std::string standingWalkerMap(const std::string& talk = "やあ;元気かい") {
        FixtureMap m{room()};
        m.walkers = {"番人," + talk + ",400,240,6,-1,1,1"};
        return writeMap("w", m);
    }
};

TEST_F(Walkers, BlockTheWayAndTalkWhenFacedFromClose) {
    arrive(standingWalkerMap(), 340, 240);
    hold({"Right"}, 30);
    EXPECT_EQ(leader().x, 382) << "the leader stops 18 px from the walker";
    press("Z");
    EXPECT_EQ(requests().messageState, 2);
    EXPECT_EQ(walker(0).pose.frame, 3) << "the walker turns to the leader";
    const EventScriptRunner& window = field().script();
    EXPECT_EQ(window.speakerName, std::string("番人"));
    ASSERT_EQ(window.window.lineCount, 2);
    EXPECT_EQ(window.window.lines[1], std::string("元気かい"));

    hold({"Left"}, 5);
    EXPECT_EQ(leader().x, 382) << "nobody walks while a message is shown";
    press("Z");
    EXPECT_EQ(requests().messageState, 0) << "decide closes the message";

    // Left of the walker but facing away from it: no talk.
    hold({"Left"}, 1);
    press("Z");
    EXPECT_EQ(requests().messageState, 0);
}

// The leader walks in steps of 3 px (6 at the fastest setting), so it stops
// anywhere from 18 px up to one step more short of a walker that does not
// stand on its grid; from each of those spots the walker answers.
TEST_F(Walkers, TalkFromEveryGapTheLeaderCanStopAtOnTheSideItFaces) {
    const std::string map = standingWalkerMap();
    const int wx = 400, wy = 240;
    struct Side {
        const char* name;
        int leaderFrame;  // the leader faces the walker from this side
        int alongX, alongY;  // from the walker towards the leader
        int walkerFrame;  // the walker turns to the leader
    };
    const Side sides[] = {
        {"left of it, facing right", 7, -1, 0, 3},
        {"right of it, facing left", 4, 1, 0, 6},
        {"above it, facing down", 1, 0, -1, 9},
        {"below it, facing up", 10, 0, 1, 0},
    };
    struct Case {
        int walkSpeed;
        int gap;      // on the axis the leader faces
        int across;   // on the other axis
        bool facingAway;
        bool talks;
    };
    const Case cases[] = {
        {0, 18, 0, false, true},  {0, 19, 0, false, true},  {0, 20, 0, false, true}, {0, 21, 0, false, false},
        {5, 18, 0, false, true},  {5, 20, 0, false, true},  {5, 23, 0, false, true}, {5, 24, 0, false, false},
        {0, 18, 17, false, true}, {0, 19, -17, false, true}, {0, 18, 18, false, false},
        {5, 23, -18, false, false}, {0, 18, 0, true, false}, {5, 20, 0, true, false},
    };
    for (const Side& side : sides) {
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(side.name) + ", speed setting " + std::to_string(c.walkSpeed) + ", gap " +
                         std::to_string(c.gap) + ", across " + std::to_string(c.across) +
                         (c.facingAway ? ", facing away" : ""));
            const int x = wx + side.alongX * c.gap + side.alongY * c.across;
            const int y = wy + side.alongY * c.gap + side.alongX * c.across;
            arrive(map, x, y);
            ctx().settings.walkSpeed = c.walkSpeed;
            // Facing away: the opposite row of frames (down 0-2 / up 9-11, left 3-5 / right 6-8).
            const int away = side.leaderFrame < 3 ? side.leaderFrame + 9
                             : side.leaderFrame > 8 ? side.leaderFrame - 9
                             : side.leaderFrame < 6 ? side.leaderFrame + 3
                                                   : side.leaderFrame - 3;
            leader().frame = c.facingAway ? away : side.leaderFrame;
            press("Z");
            EXPECT_EQ(requests().messageState, c.talks ? 2 : 0);
            EXPECT_EQ(walker(0).pose.frame, c.talks ? side.walkerFrame : 1);
            EXPECT_EQ(leader().x, x) << "talking moves no one";
            EXPECT_EQ(leader().y, y);
            if (c.talks) press("Z");
        }
    }
}

TEST_F(Walkers, AWalkerOffTheLeadersGridIsReachedByWalkingUp) {
    // The walker stands 61 px (speed 3) or 58 px (speed 6) from the leader's
    // start: the leader stops 19 or 22 px short of it.
    for (const int walkSpeed : {0, 5}) {
        SCOPED_TRACE(walkSpeed);
        FixtureMap m{room()};
        m.walkers = {"番人,やあ,401,240,6,-1,1,1"};
        arrive(writeMap("off", m), walkSpeed == 0 ? 340 : 343, 240);
        ctx().settings.walkSpeed = walkSpeed;
        hold({"Right"}, 30);
        EXPECT_EQ(leader().x, walkSpeed == 0 ? 382 : 379);
        press("Z");
        EXPECT_EQ(requests().messageState, 2);
        press("Z");
    }
}

TEST_F(Walkers, AWalkerWithoutWordsDoesNotTalk) {
    arrive(standingWalkerMap("NULL"), 340, 240);
    hold({"Right"}, 30);
    press("Z");
    EXPECT_EQ(requests().messageState, 0);
    hold({"Up"}, 3);
    EXPECT_EQ(leader().y, 231) << "the field is not frozen";
}

TEST_F(Walkers, ALeaderThatStartsOnAWalkerCanWalkAway) {
    // After a reload the walker stands where it started, on top of the leader.
    arrive(standingWalkerMap(), 395, 245);
    hold({"Left"}, 10);
    EXPECT_EQ(leader().x, 365);
    hold({"Right"}, 10);
    EXPECT_EQ(leader().x, 380) << "once apart, the walker blocks again";
}

TEST_F(Walkers, WanderersKeepOneDirectionForASecond) {
    FixtureMap m{room()};
    m.walkers = {"甲,a,200,200,6,-1,0,1", "乙,b,400,300,7,-1,0,2"};
    arrive(writeMap("w", m), 320, 400);
    // Start on a whole second of the virtual clock.
    pf::headless::setClock(pf::wallClockSeconds() + 1);
    frames(1);
    const int first = walker(0).walkDirection;
    for (int i = 0; i < 50; ++i) {
        frames(1);
        ASSERT_EQ(walker(0).walkDirection, first) << "frame " << i;
    }
    std::vector<int> directions;
    for (int s = 0; s < 6; ++s) {
        frames(60);
        directions.push_back(walker(0).walkDirection);
    }
    EXPECT_GT(std::count_if(directions.begin(), directions.end(), [&](int d) { return d != directions[0]; }), 0)
        << "a new second brings a new direction sooner or later";
}

class MenuKey : public FieldTest {};

TEST_F(MenuKey, OpensTheMenuFromAQuietFieldOnly) {
    FixtureMap m{room()};
    m.events = {"1,448,224,0,0,0,0,fx/b/info.csv,320,240,0,0,99"};
    const std::string a = writeMap("a", m);
    writeMap("b", FixtureMap{room()});
    arrive(a, 430, 240);
    hold({"Right"}, 6);  // into the exit: the screen starts fading
    ASSERT_EQ(requests().mapChangeRequest, 1);
    press("A");
    EXPECT_EQ(requests().menuRequest, 0) << "not over a change of map";
    ASSERT_TRUE(runUntil([&] { return state().fade.phase == 0 && requests().mapChangeRequest == 0; }));
    EXPECT_EQ(field().mapPath(), "fx/b/info.csv");

    press("A");
    EXPECT_EQ(requests().menuRequest, 1);
    ASSERT_TRUE(runUntil([&] { return game().currentScene() == kSceneMenu; }, 60));
    EXPECT_EQ(state().nextFilePath, "fx/b/info.csv") << "a save from the menu records this map";
}

class Encounters : public FieldTest {
protected:
    // Walks back and forth until the roll starts a battle; false if it never did.
    bool walkUntilBattle(int limit = 3000) {
        for (int i = 0; i < limit; ++i) {
            hold({(i / 30) % 2 ? "Left" : "Right"}, 1);
            if (requests().battleRequest != 0) return true;
        }
        return false;
    }
};

TEST_F(Encounters, StepsCountFromTheTwentyFirstAndStartABattleInWhite) {
    FixtureMap m{room()};
    m.encounters = "2\n3\nfx/enemy/one.csv\nfx/enemy/two.csv\n";
    arrive(writeMap("a", m), 320, 240);
    double lastSteps = 0;
    for (int i = 0; i < 3000 && requests().battleRequest == 0; ++i) {
        hold({(i / 30) % 2 ? "Left" : "Right"}, 1);
        if (requests().battleRequest == 0) lastSteps = field().encounters().steps;
    }
    ASSERT_EQ(requests().battleRequest, 1);
    EXPECT_GE(lastSteps, 20) << "no battle before the 21st step";
    EXPECT_EQ(state().fade.phase, 1);
    const std::string group = state().nextFilePath;
    EXPECT_TRUE(group == "fx/enemy/one.csv" || group == "fx/enemy/two.csv") << group;
    const std::vector<int> sounds = ctx().se.playingEntries();
    EXPECT_NE(std::find(sounds.begin(), sounds.end(), kEncounterSound), sounds.end());
    ASSERT_TRUE(runUntil([&] { return game().currentScene() == kSceneBattle; }, 40));
    EXPECT_EQ(requests().battleRequest, 2);
    EXPECT_EQ(state().fade.phase, 2);
    EXPECT_EQ(requests().scriptState, 0) << "a random battle, not a script's";
    EXPECT_EQ(state().nextFilePath, group);
}

TEST_F(Encounters, TheSameWalkGivesTheSameBattle) {
    FixtureMap m{room()};
    m.encounters = "2\n3\nfx/enemy/one.csv\nfx/enemy/two.csv\n";
    const std::string map = writeMap("a", m);
    std::vector<long long> frameOfBattle;
    for (int run = 0; run < 2; ++run) {
        game_.reset();
        pf::headless::setClock(1767225600);
        arrive(map, 320, 240);
        const long long start = game().framesRun();
        ASSERT_TRUE(walkUntilBattle());
        frameOfBattle.push_back(game().framesRun() - start);
    }
    EXPECT_EQ(frameOfBattle[0], frameOfBattle[1]);
}

TEST_F(Encounters, NoEncountersWithoutGroupsOrRate) {
    FixtureMap m{room()};
    m.encounters = "0\n3\nfx/enemy/one.csv\n";
    arrive(writeMap("a", m), 320, 240);
    EXPECT_FALSE(walkUntilBattle(1500));
    EXPECT_GT(field().encounters().steps, 100);
}

TEST_F(Encounters, AfterTheBattleThePartyIsBackOnTheSameSpot) {
    FixtureMap m{room()};
    m.encounters = "1\n3\nfx/enemy/one.csv\n";
    m.walkers = {"番人,やあ,100,100,6,-1,1,1"};
    m.music = "4";
    const std::string map = writeMap("a", m);
    arrive(map, 320, 240);
    ASSERT_TRUE(walkUntilBattle());
    ASSERT_TRUE(runUntil([&] { return game().currentScene() == kSceneBattle; }, 40));
    const MapPose where = leader();
    EXPECT_EQ(field().currentTrack(), -1) << "the field's music stopped";

    // The battle hands the party back as it does after the victory.
    requests().battleRequest = 3;
    state().fade.phase = 2;
    game().setCurrentScene(kSceneWalkMap);
    frames(1);
    EXPECT_EQ(field().mapPath(), map);
    EXPECT_EQ(leader(), where);
    EXPECT_EQ(field().encounters().steps, 0);
    EXPECT_EQ(field().currentTrack(), 4) << "the map's music again";
    ASSERT_TRUE(runUntil([&] { return state().fade.phase == 0; }, 60));
    frames(1);
    EXPECT_EQ(requests().battleRequest, 0);
    EXPECT_EQ(requests().mapChangeRequest, 0);
    hold({"Up"}, 2);
    EXPECT_EQ(leader().y, where.y - 6) << "the party walks on";
}

}  // namespace

}  // namespace bw
