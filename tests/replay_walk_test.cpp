// Scripted walking: the planner's idea of a step against the field's own
// walking, walks round walls, walkers and event areas, and the replay
// driver's walkto, expect and until commands with their failures.
#include <string>

#include <gtest/gtest.h>

#include "scenes/field/chip_map.h"
#include "scenes/field/field_characters.h"
#include "field_fixture.h"
#include "app/replay_walk.h"

namespace bw {

namespace {

// A closed room of 20 x 15 tiles with `walls` (tile x, tile y) inside.
ChipMap roomWith(const std::vector<std::pair<int, int>>& walls) {
    ChipMap map;
    map.width = 20;
    map.height = 15;
    for (int x = 0; x < map.width; ++x)
        for (int y = 0; y < map.height; ++y)
            map.blocked[static_cast<size_t>(x)][static_cast<size_t>(y)] =
                x == 0 || y == 0 || x == map.width - 1 || y == map.height - 1;
    for (const auto& [x, y] : walls) map.blocked[static_cast<size_t>(x)][static_cast<size_t>(y)] = 1;
    return map;
}

// The positions a plan passes through, the start first.
std::vector<WalkPoint> trace(const WalkWorld& world, WalkPoint start, const std::vector<WalkKeys>& keys) {
    std::vector<WalkPoint> points{start};
    for (const WalkKeys& k : keys) points.push_back(stepLeader(world, points.back(), k));
    return points;
}

TEST(WalkPlan, GoesRoundAWallTheShortestWay) {
    // A wall down column 9 from the top, open only in rows 12 and 13.
    std::vector<std::pair<int, int>> walls;
    for (int y = 1; y <= 11; ++y) walls.push_back({9, y});
    const ChipMap map = roomWith(walls);
    WalkWorld world;
    world.chips = &map;
    const WalkPoint start{96, 96}, goal{498, 96};
    const auto plan = planWalk(world, start, goal);
    ASSERT_TRUE(plan);
    const std::vector<WalkPoint> points = trace(world, start, *plan);
    EXPECT_TRUE(arrivedAt(world, points.back(), goal));
    int deepest = 0;
    for (size_t i = 1; i < points.size(); ++i) {
        EXPECT_FALSE(points[i] == points[i - 1]) << "every frame of the plan moves the leader";
        deepest = std::max(deepest, points[i].y);
    }
    EXPECT_GT(deepest, 12 * kTilePixels) << "through the gap";
    // Fewer frames than down to the gap, across and up again one axis at a
    // time (diagonal steps save some), and no fewer than the way across.
    const size_t down = (12 * 32 + 15 - 96) / 3, across = (498 - 96) / 3;
    EXPECT_LT(plan->size(), 2 * down + across);
    EXPECT_GE(plan->size(), across);
    // A frame limit finds the same walk when it fits and none when it does not.
    const auto limited = planWalk(world, start, goal, plan->size());
    ASSERT_TRUE(limited);
    EXPECT_EQ(trace(world, start, *limited), points);
    EXPECT_FALSE(planWalk(world, start, goal, plan->size() - 1));
}

TEST(WalkPlan, KeepsOutOfWalkersAndEventAreasOnTheWay) {
    const ChipMap map = roomWith({});
    WalkWorld world;
    world.chips = &map;
    world.walkers = {{300, 240}};
    world.eventAreas = {{192, 160, 256, 224}, {448, 224, 480, 256}};
    const WalkPoint start{96, 240};
    struct Case {
        WalkPoint goal;
        bool entersLastArea;
    };
    for (const Case& c : {Case{{501, 240}, false}, Case{{462, 240}, true}}) {
        const auto plan = planWalk(world, start, c.goal);
        ASSERT_TRUE(plan) << c.goal.x;
        const std::vector<WalkPoint> points = trace(world, start, *plan);
        EXPECT_TRUE(arrivedAt(world, points.back(), c.goal));
        // Once in the area at the goal its event has taken over: the walk
        // up to there keeps out of everything.
        size_t entered = points.size();
        for (size_t i = 0; i < points.size(); ++i)
            if (world.eventAreas[1].contains(points[i])) entered = std::min(entered, i);
        for (size_t i = 0; i < entered; ++i) {
            const WalkPoint p = points[i];
            EXPECT_FALSE(touching(p.x, p.y, 300, 240)) << p.x << "," << p.y;
            EXPECT_FALSE(world.eventAreas[0].contains(p)) << p.x << "," << p.y;
        }
        EXPECT_EQ(entered < points.size(), c.entersLastArea) << c.goal.x;
    }
}

TEST(WalkPlan, NoWayIntoAWalledCornerOrAWall) {
    // Tiles (15..18, 10..13) walled off by a ring.
    std::vector<std::pair<int, int>> walls;
    for (int i = 14; i <= 18; ++i) {
        walls.push_back({i, 9});
        walls.push_back({14, i - 4});
    }
    const ChipMap map = roomWith(walls);
    WalkWorld world;
    world.chips = &map;
    EXPECT_FALSE(planWalk(world, {96, 96}, {528, 384}));  // inside the ring
    EXPECT_FALSE(planWalk(world, {96, 96}, {16, 96}));    // in the outer wall
    EXPECT_FALSE(planWalk(world, {96, 96}, {96, 5000}));  // off the map
    const auto here = planWalk(world, {96, 96}, {97, 95});
    ASSERT_TRUE(here);
    EXPECT_TRUE(here->empty()) << "less than a step away is there";
}

// The same walks in the real game.
class ScriptedWalk : public FieldTest {
protected:
    // Runs a replay script in the fixture's directory; the exit status.
    static int play(const std::string& script) { return replay(script).exitCode; }
    // A room with a wall down column 9, open in rows 12 and 13, a standing
    // walker and an exit in the north-east corner.
    std::string wallRoom() {
        std::vector<std::string> rows = room();
        for (int y = 1; y <= 11; ++y) rows[static_cast<size_t>(y)].replace(2 * 9, 1, "2");
        FixtureMap m(rows);
        m.walkers = {"番人,NULL,400,300,6,-1,1,1"};
        m.events = {"0,544,32,0,0,0,0,fx/b/info.csv,320,240,0,0,99"};
        writeMap("b", FixtureMap(room()));
        return writeMap("a", m);
    }
};

TEST_F(ScriptedWalk, ThePlannedStepsAreTheFieldsOwn) {
    Game& g = arrive(wallRoom(), 96, 96);
    WalkWorld world = walkWorldOf(g);
    ASSERT_EQ(world.walkers.size(), 1u);
    ASSERT_EQ(world.eventAreas.size(), 1u);
    const auto plan = planWalk(world, leaderAt(g), {450, 303});
    ASSERT_TRUE(plan);
    WalkPoint expected = leaderAt(g);
    for (const WalkKeys& k : *plan) {
        expected = stepLeader(world, expected, k);
        std::vector<std::string> keys;
        if (k.dx) keys.push_back(k.dx > 0 ? "Right" : "Left");
        if (k.dy) keys.push_back(k.dy > 0 ? "Down" : "Up");
        hold(keys, 1);
        ASSERT_EQ(leaderAt(g), expected) << "after " << keys.size() << " keys";
        world = walkWorldOf(g);
    }
    EXPECT_TRUE(arrivedAt(world, leaderAt(g), {450, 303}));
}

TEST_F(ScriptedWalk, WalktoArrivesOrHandsOverToTheEventAtTheGoal) {
    const std::string info = wallRoom();
    ASSERT_EQ(play("map " + info + " 96 96\n"
                   "walkto 450 303\n"
                   "state there.json\n"
                   "expect field.leader.x 450\n"
                   "walkto 560 48\n"
                   "until field.mapPath fx/b/info.csv 200\n"
                   "expect field.leader.x 320\n"),
              0)
        << readFile("err.txt");
    const Json there = readState("there.json");
    EXPECT_EQ(there["field"]["leader"]["x"].integer(), 450);
    EXPECT_EQ(there["field"]["leader"]["y"].integer(), 303);
    const std::string log = readFile("out.txt");
    EXPECT_NE(log.find("script.txt:2: walkto 450 303: arrived at (450, 303)"), std::string::npos) << log;
    EXPECT_NE(log.find("script.txt:5: walkto 560 48: a map change took over"), std::string::npos) << log;
}

TEST_F(ScriptedWalk, FailedChecksStopTheReplayWithTheirLine) {
    const std::string info = wallRoom();
    struct Case {
        std::string script;
        std::string error;
    };
    const Case cases[] = {
        {"walkto 100 100\n", "script.txt:2: walkto 100 100: the field is not on screen"},
        {"map " + info + " 96 96\nwait 30\nwalkto 16 300\n", "script.txt:4: walkto 16 300: no way there from (96, 96)"},
        {"map " + info + " 96 96\nwait 30\nexpect field.leader.x 97\n",
         "script.txt:4: expect field.leader.x: '97' wanted, the state has '96'"},
        {"map " + info + " 96 96\nexpect field.nothing 1\n",
         "script.txt:3: expect field.nothing: '1' wanted, the state has nothing"},
        {"map " + info + " 96 96\nuntil field.leader.x 97 50 Right\n",
         "script.txt:3: until field.leader.x 97: not reached in 50 frames"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(play("wait 5\n" + c.script + "state after.json\n"), 1) << c.script;
        EXPECT_NE(readFile("err.txt").find(c.error), std::string::npos) << readFile("err.txt");
        EXPECT_FALSE(std::filesystem::exists("after.json")) << "the replay stops at the failure";
    }
}

TEST_F(ScriptedWalk, UntilTapsItsKeyEveryOtherFrame) {
    // Right held every other frame moves the leader one step per two frames.
    ASSERT_EQ(play("map " + wallRoom() + " 96 96\nwait 30\nuntil field.leader.x 108 20 Right\nstate s.json\n"), 0)
        << readFile("err.txt");
    EXPECT_NE(readFile("out.txt").find("until field.leader.x 108: 7 frames"), std::string::npos) << readFile("out.txt");
}

TEST_F(ScriptedWalk, TalkWalksUpToAWalkerAndSpeaksToIt) {
    // A wanderer and a walker off the leader's 3 px grid, behind the wall
    // from the start; one who says nothing. Scripts and dumps are UTF-8.
    std::vector<std::string> rows = room();
    for (int y = 1; y <= 11; ++y) rows[static_cast<size_t>(y)].replace(2 * 9, 1, "2");
    FixtureMap m(rows);
    m.walkers = {"旅人,こんにちは,401,301,6,-1,1,1", "子ども,あそぼう,500,150,7,-1,0,2", "石像,NULL,160,300,6,-1,1,3"};
    const std::string info = writeMap("t", m);
    const std::string traveller = pf::cp932ToUtf8("旅人"), child = pf::cp932ToUtf8("子ども");
    ASSERT_EQ(play("map " + info + " 96 96\n"
                   "talk " + traveller + "\n"
                   "state first.json\n"
                   "press Z\n"
                   "talk \"" + child + "\" 3\n"
                   "state second.json\n"),
              0)
        << readFile("err.txt");
    const Json first = readState("first.json");
    EXPECT_EQ(first["field"]["messageState"].integer(), 2);
    EXPECT_EQ(first["field"]["script"]["speaker"].str(), traveller);
    const Json second = readState("second.json");
    EXPECT_EQ(second["field"]["script"]["speaker"].str(), child);
    EXPECT_EQ(second["field"]["script"]["messageText"].str(), pf::cp932ToUtf8("あそぼう"));
    EXPECT_NE(readFile("out.txt").find("script.txt:2: talk " + traveller + ": answered after"), std::string::npos)
        << readFile("out.txt");

    struct Case {
        std::string script;
        std::string error;
    };
    const std::string nobody = pf::cp932ToUtf8("番人"), statue = pf::cp932ToUtf8("石像");
    const Case cases[] = {
        {"talk " + traveller + "\n", "script.txt:2: talk " + traveller + ": the field is not on screen"},
        {"map " + info + " 96 96\ntalk " + nobody + "\n",
         "script.txt:3: talk " + nobody + ": no walker of that name on " + info},
        {"map " + info + " 96 96\ntalk " + statue + " 2\n", "script.txt:3: talk " + statue + ": no answer after 2 tries"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(play("wait 5\n" + c.script), 1) << c.script;
        EXPECT_NE(readFile("err.txt").find(c.error), std::string::npos) << readFile("err.txt");
    }
    EXPECT_EQ(play("talk\n"), 2) << "a talk names the walker";
    EXPECT_EQ(play("talk " + traveller + " 0\n"), 2) << "at least one try";
}

}  // namespace

}  // namespace bw
