// The field's files and rules taken alone: chip files and passability,
// walking frames, the camera, walker, encounter, event and world-map files,
// the encounter roll and the door animation.
#include <algorithm>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "scenes/shared/time_keeper.h"
#include "scenes/field/chip_map.h"
#include "scenes/field/encounter_table.h"
#include "scenes/field/field_characters.h"
#include "scenes/field/map_events.h"
#include "scenes/field/world_map.h"
#include "scenes/field/walk_map.h"
#include "rules/game_state.h"
#include "test_support.h"

namespace bw {

namespace {

// Checks the field's file readers and small calculations without running a game. The fixture's
// tests write a text file, hand it to its reader and compare the resulting fields; for faulty
// files they also look for the message in Log.txt, so both the fallback value and the report are
// fixed. The plain tests build their objects by hand and need no files.
class FieldFiles : public ScratchDirTest {
protected:
    // The readers are given paths without the leading folder and add it themselves, so the files
    // have to be written beneath it.
    static void data(const std::string& path, const std::string& text) { writeFile("Brasswillow/" + path, text); }
    // The log is read afresh at each call. A copy kept in a variable does not contain messages
    // from later loads.
    static std::string log() { return readFile("Log.txt"); }
};

// ---- chip files -----------------------------------------------------------

TEST_F(FieldFiles, ChipFileGivesLayersAndWhichGroundBlocks) {
    // The order is picture, width, height, walkable chips, then one line per ground row. Any upper
    // rows follow a separator line.
    data("c.csv",
         "paint/chips.png\n3\n2\n1,5\n"
         "1,2,5\n"
         "5,1,7\n"
         "sep\n"
         "-1,3,-1\n"
         "4,-1,-1\n");
    ChipMap chips;
    chips.load("c.csv");
    EXPECT_EQ(chips.chipPicturePath, "Brasswillow/paint/chips.png");
    ASSERT_EQ(chips.width, 3);
    ASSERT_EQ(chips.height, 2);
    EXPECT_EQ(chips.walkable, (std::vector<int>{1, 5}));
    // The file runs row by row, but the layers are indexed [x][y]. Thus ground[1][0] is the second
    // number of the first row, 2.
    EXPECT_EQ(chips.ground[1][0], 2);
    EXPECT_EQ(chips.ground[2][1], 7);
    EXPECT_EQ(chips.upper[1][0], 3);
    EXPECT_EQ(chips.upper[0][1], 4);
    // Only ground chips missing from the walkable list 1, 5 block: chip 2 at (1, 0) and chip 7 at
    // (2, 1). Upper chip 4 at (0, 1) is not in the list either, yet the tile stays free because
    // the ground there is 5.
    const int blocked[3][2] = {{0, 0}, {1, 0}, {0, 1}};  // [x][y]
    for (int x = 0; x < 3; ++x)
        for (int y = 0; y < 2; ++y) EXPECT_EQ(chips.blocked[x][y], blocked[x][y]) << x << "," << y;
    EXPECT_TRUE(log().empty());
}

TEST_F(FieldFiles, ChipFileUpperLayerAbsentOrCutShort) {
    data("none.csv", "p.png\n2\n2\n1\n1,1\n1,1\n");
    ChipMap chips;
    chips.load("none.csv");
    for (int x = 0; x < 2; ++x)
        for (int y = 0; y < 2; ++y) EXPECT_EQ(chips.upper[x][y], -1) << "no separator: no upper layer";

    // The separator decides the filling. Without it the cells hold -1, which means no chip; with
    // it, cells whose row is missing hold 0, which is a real chip number.
    data("short.csv", "p.png\n2\n2\n1\n1,1\n1,1\nsep\n3,3\n");
    ChipMap cut;
    cut.load("short.csv");
    EXPECT_EQ(cut.upper[0][0], 3);
    EXPECT_EQ(cut.upper[0][1], 0) << "a missing upper row stays chip 0";
}

TEST_F(FieldFiles, ChipFileValuesBeyondTheLimitsAreClampedAndReported) {
    // The list of 35 chips passes the limit of 30, the width of 45 passes the map limit, and chip
    // 480 at x 3 passes the picture. One load must survive all three and report each with its own
    // line number.
    std::string walkable;
    for (int n = 1; n <= 35; ++n) walkable += (n > 1 ? "," : "") + std::to_string(n);
    std::string row = "1";
    for (int x = 1; x < 45; ++x) row += x == 3 ? ",480" : ",1";
    std::string text = "p.png\n45\n1\n" + walkable + "\n" + row + "\n";
    data("big.csv", text);
    ChipMap chips;
    chips.load("big.csv");
    EXPECT_EQ(chips.width, kMaxMapTiles);
    EXPECT_EQ(chips.height, 1);
    EXPECT_EQ(chips.walkable.size(), static_cast<size_t>(kMaxWalkableChips));
    EXPECT_EQ(chips.ground[3][0], -1) << "a chip beyond the picture draws nothing";
    EXPECT_EQ(chips.blocked[3][0], 1) << "... and blocks";
    const std::string report = log();
    EXPECT_NE(report.find("Brasswillow/big.csv line 2: map width 45"), std::string::npos) << report;
    EXPECT_NE(report.find("line 4: more than 30 walkable chips"), std::string::npos) << report;
    EXPECT_NE(report.find("line 5: chip 480"), std::string::npos) << report;
}

// ---- passability --------------------------------------------------------------

// A map of 6 x 4 walkable tiles with one blocking tile at (4, 1).
ChipMap openMapWithPost() {
    ChipMap chips;
    chips.width = 6;
    chips.height = 4;
    // The whole array is cleared, not just the 6 x 4 tiles in use. When a test finds a tile
    // outside the map blocked, that comes from the size check and not from leftover array
    // contents.
    for (auto& column : chips.blocked) column.fill(0);
    chips.blocked[4][1] = 1;
    return chips;
}

TEST(Passability, ProbesOnTheLeadingEdgeAndTheMapEdge) {
    const ChipMap chips = openMapWithPost();
    struct Case {
        int x, y, direction;
        bool blocked;
        const char* what;
    };
    // Positions are pixels, and the probes reach 15 pixels from the given point. Going right from
    // 113 they touch 128, where tile 4 begins; from 112 they stop at 127. At y 78 the upper probe
    // is at 63, still in row 1, and at 79 it is at 64, in row 2. The case at 14 matters because
    // whole-number division would turn -1 / 32 into tile 0, so a negative probe has to be caught
    // separately.
    const Case cases[] = {
        {112, 48, kRight, false, "16 px left of the post's edge"},
        {113, 48, kRight, true, "15 px left of the post's edge"},
        {113, 78, kRight, true, "the upper probe touches the post"},
        {113, 79, kRight, false, "every probe below the post"},
        {150, 17, kDown, true, "down onto the post"},
        {170, 17, kDown, true, "the lower left probe touches the post"},
        {175, 17, kDown, false, "every probe right of the post"},
        {15, 48, kLeft, false, "the probe on the map's first pixel"},
        {14, 48, kLeft, true, "a probe at -1 is outside the map"},
        {100, 14, kUp, true, "above the map"},
        {100, 15, kUp, false, "on the top row"},
        {176, 100, kRight, false, "on the last column"},
        {177, 100, kRight, true, "right of the map"},
        {100, 112, kDown, false, "on the last row"},
        {100, 113, kDown, true, "below the map"},
        {10, 10, 7, false, "no direction, no probes"},
    };
    for (const Case& c : cases) EXPECT_EQ(chips.isBlocked(c.x, c.y, c.direction), c.blocked) << c.what;
    EXPECT_TRUE(chips.tileBlocked(-1, 0));
    EXPECT_TRUE(chips.tileBlocked(6, 0));
    EXPECT_TRUE(chips.tileBlocked(0, 4));
    EXPECT_FALSE(chips.tileBlocked(5, 3));
}

TEST(FieldCharacters, WalkingFramesStepEveryEightPixels) {
    // Each direction has three frames, played as first, second, third, second over 32 pixels. For
    // right these are 6, 7, 8, 7, and at 32 the cycle starts again with 6. A coordinate of -1
    // falls in the last quarter, just as 31 does, and gives 7.
    const int right[] = {6, 6, 7, 8, 7, 6};
    const int at[] = {0, 7, 8, 16, 24, 32};
    for (int i = 0; i < 6; ++i) EXPECT_EQ(walkingFrame(kRight, at[i]), right[i]) << at[i];
    EXPECT_EQ(walkingFrame(kDown, 9), 1);
    EXPECT_EQ(walkingFrame(kLeft, 17), 5);
    EXPECT_EQ(walkingFrame(kUp, 30), 10);
    EXPECT_EQ(walkingFrame(kRight, -1), 7) << "negative coordinates cycle the same way";
    // The setting is a threshold and not a speed: anything below 5 gives 3 pixels, and 5 or more
    // gives 6.
    for (int setting : {-3, 0, 4}) EXPECT_EQ(leaderSpeed(setting), 3) << setting;
    for (int setting : {5, 9}) EXPECT_EQ(leaderSpeed(setting), 6) << setting;
    EXPECT_STREQ(facingName(7), "right");
    EXPECT_STREQ(facingName(10), "up");
}

TEST(FieldCamera, FollowsTheLeaderExceptNearTheEdges) {
    struct Case {
        int x, y, width, height, cameraX, cameraY;
    };
    // The view is 640 x 480 and the camera is the leader's position less 320, 240, held within the
    // map. A 40 x 30 map is 1280 x 960 pixels, so the camera stops at 640, 480. The last map is
    // only 576 x 448, smaller than the view; there the right and bottom limits win and give -64,
    // -32.
    const Case cases[] = {
        {100, 100, 40, 30, 0, 0},   {320, 240, 40, 30, 0, 0},     {321, 241, 40, 30, 1, 1},
        {960, 720, 40, 30, 640, 480}, {961, 721, 40, 30, 640, 480}, {1200, 900, 40, 30, 640, 480},
        {500, 300, 20, 15, 0, 0},   {330, 250, 18, 14, -64, -32},
    };
    for (const Case& c : cases) {
        const Camera camera = followCamera(c.x, c.y, c.width, c.height);
        EXPECT_EQ(camera.x, c.cameraX) << c.x << "," << c.y;
        EXPECT_EQ(camera.y, c.cameraY) << c.x << "," << c.y;
    }
}

// ---- walker files -------------------------------------------------------------

TEST_F(FieldFiles, WalkerFileAndItsFaults) {
    data("w.csv",
         "4,walkers\n"
         "Ann,Hello;there,100,120,6,2,0,7\n"
         "Bob,Hi,200,220,12,9,1,8\n"
         "Cy,Yo,99999999,-40000,6,-1,1,9\n");
    const std::vector<Walker> walkers = readWalkers("w.csv");
    ASSERT_EQ(walkers.size(), 3u);
    EXPECT_EQ(walkers[0].name, "Ann");
    EXPECT_EQ(walkers[0].talkText, "Hello;there");
    EXPECT_EQ(walkers[0].pose, (MapPose{100, 120, 1, 6}));
    EXPECT_EQ(walkers[0].characterNumber, 2);
    EXPECT_EQ(walkers[0].walkerId, 7);
    EXPECT_EQ(walkers[0].walkDirection, 0);
    EXPECT_EQ(walkers[1].walkMode, 1);
    // A bad value costs only its own field. Bob stays in the list with -1 for sheet and character,
    // and his other columns are kept.
    EXPECT_EQ(walkers[1].pose.row, -1) << "sheet 12 does not exist";
    EXPECT_EQ(walkers[1].characterNumber, -1) << "character 9 does not exist";
    EXPECT_EQ(walkers[2].pose.x, kMaxMapPosition) << "positions stay within reach of the arithmetic";
    EXPECT_EQ(walkers[2].pose.y, -kMaxMapPosition);
    const std::string report = log();
    EXPECT_NE(report.find("w.csv: 4 walkers declared, 3 lines found"), std::string::npos) << report;
    EXPECT_NE(report.find("w.csv line 4: position 99999999"), std::string::npos) << report;
    EXPECT_NE(report.find("w.csv line 3: sprite sheet 12"), std::string::npos) << report;

    EXPECT_TRUE(readWalkers("missing.csv").empty());
    EXPECT_NE(log().find("file open error!"), std::string::npos);
    // A file that holds only its count line gives the same empty list as a missing file, but the
    // log tells the two apart.
    data("one.csv", "0\n");
    EXPECT_TRUE(readWalkers("one.csv").empty());
    EXPECT_NE(log().find("file no data!"), std::string::npos);
}

// ---- encounter files ------------------------------------------------------------

TEST_F(FieldFiles, EncounterGroupsAreWhatWasReadUpToTen) {
    struct Case {
        int declared, rate, names, groups, usedRate;
    };
    // The group count is the smallest of the declared number, the names found and ten: 12 declared
    // with 12 names gives 10. The rate falls to 0 if it is negative or if there is no group, while
    // a bad rate leaves the group count alone.
    const Case cases[] = {
        {2, 5, 2, 2, 5},   // as it should be
        {0, 5, 1, 0, 0},   // a rate but no group: no encounters
        {3, 5, 1, 1, 5},   // fewer names than declared
        {12, 5, 12, 10, 5},  // at most ten
        {2, -3, 2, 2, 0},  // a negative rate: no encounters
        {2, 0, 2, 2, 0},
    };
    for (const Case& c : cases) {
        std::string text = std::to_string(c.declared) + "\n" + std::to_string(c.rate) + "\n";
        for (int i = 0; i < c.names; ++i) text += "data/enemy/g" + std::to_string(i) + ".csv\n";
        data("e.csv", text);
        EncounterTable table;
        table.load("e.csv");
        EXPECT_EQ(table.groupCount, c.groups) << c.declared << " declared, " << c.names << " names";
        EXPECT_EQ(table.rate, c.usedRate) << c.declared << " declared, rate " << c.rate;
    }
    EncounterTable none;
    none.load("blank");
    EXPECT_EQ(none.groupCount, 0);
}

TEST(EncounterRoll, TheChanceGrowsWithTheStepsAndThenFallsToNone) {
    EncounterTable table;
    table.rate = 3;
    struct Case {
        double steps;
        int divisor;
    };
    // At rate 3 the expected divisors fit 300 / steps + 0.99, cut to a whole number. 60 steps give
    // 5.99 and so 5; 297 give just over 2 and so 2; 298 give about 1.997 and so 1. The
    // neighbouring pair fixes exactly where the divisor reaches 1.
    const Case cases[] = {{21, 15}, {60, 5}, {150, 2}, {297, 2}, {298, 1}, {1000, 1}};
    for (const Case& c : cases) {
        table.steps = c.steps;
        EXPECT_EQ(table.rollDivisor(), c.divisor) << c.steps << " steps";
    }
}

// ---- event files -------------------------------------------------------------

TEST_F(FieldFiles, EventFileReadsWhatIsThereAndDisarmsWhatIsWrong) {
    data("ev.csv",
         "5\nheading\n"
         "0,32,64,1,0,0,3,s.csv,0,0,2,0,0\n"     // story event whose last step has passed
         "2,96,64,0,0,0,7,p.csv,0,0,4,0,0\n"     // pickup: its last step does not matter
         "2,96,64,0,0,0,7,p.csv,0,0,100,0,0\n"   // pickup flag beyond the hundred flags
         "9,0,0,-2,50,0,12,x.csv,0,0,0,0,99\n");
    GameState state;
    // The step has to be set before loading, since the loader compares it with each story event's
    // last step. Step 1 is past the first event's last step 0, so that event is disarmed, while
    // the pickup with the same last step stays armed.
    state.storyProgress.storyStep = 1;
    MapEventList events;
    events.load("ev.csv", state);
    ASSERT_EQ(events.list.size(), 4u);
    EXPECT_EQ(events.list[0].kind, kEventInert);
    EXPECT_EQ(events.list[0].target, "s.csv");
    EXPECT_EQ(events.list[0].doorFrame, -1);
    EXPECT_EQ(events.list[1].kind, kEventPickup);
    // Flags run from 0 to 99, so 100 is just out of range. The disarmed event keeps its place in
    // the list, and the events after it keep their index.
    EXPECT_EQ(events.list[2].kind, kEventInert);
    EXPECT_EQ(events.list[3].kind, kEventInert) << "kind 12 is unknown";
    EXPECT_EQ(events.list[3].picture, -1);
    EXPECT_EQ(events.list[3].extraColumns, 0);
    EXPECT_EQ(events.list[3].extraRows, kMaxMapTiles - 1);
    const std::string report = log();
    for (const char* expected : {"ev.csv: 5 events declared, 4 lines found", "ev.csv line 5: pickup flag 100",
                                 "ev.csv line 6: extra columns -2", "ev.csv line 6: event kind 12"}) {
        EXPECT_NE(report.find(expected), std::string::npos) << expected << "\n" << report;
    }
}

TEST(MapEventArea, BordersBelongToTheArea) {
    MapEvent e;
    e.x = 64;
    e.y = 32;
    // One extra column makes the area two tiles wide: x from 64 to 128 and y from 32 to 64. As the
    // borders count, a point on the line between two neighbouring areas lies in both.
    e.extraColumns = 1;
    e.extraRows = 0;
    EXPECT_TRUE(e.contains(64, 32));
    EXPECT_TRUE(e.contains(128, 64)) << "right and bottom borders included";
    EXPECT_FALSE(e.contains(129, 64));
    EXPECT_FALSE(e.contains(100, 65));
    EXPECT_FALSE(e.contains(63, 40));
}

TEST(DoorAnimation, OpensOverSixFramesAndStaysOpen) {
    MapEventList events;
    // New entries start with a door frame of -1, which means closed. The second entry therefore
    // shows that advancing moves only doors already opening.
    events.list.resize(2);
    events.list[0].doorFrame = 0;  // opening
    // Each value is the state after one more call. A picture lasts three calls, so the last one,
    // 2, appears at the seventh call and then stays.
    const int expected[] = {0, 0, 0, 1, 1, 1, 2, 2, 2, 2};
    for (int f = 0; f < 10; ++f) {
        events.advanceDoors();
        EXPECT_EQ(events.list[0].doorFrame, expected[f]) << "frame " << f + 1;
        EXPECT_EQ(events.list[1].doorFrame, -1) << "a closed door stays closed";
    }
}

// ---- the world map file ------------------------------------------------------

TEST_F(FieldFiles, WorldMapFileAndTheListedDestinations) {
    // The reader takes no path, so the file must lie exactly here. Finding fewer lines than
    // declared is only reported, and the places that were read are used.
    data("data/WorldMap.csv", "3\nA,a.csv,0,10,20\nB,b.csv,2,30,40\n");
    const std::vector<WorldMapEntry> entries = readWorldMap();
    ASSERT_EQ(entries.size(), 2u);
    EXPECT_EQ(entries[1].placeName, "B");
    EXPECT_EQ(entries[1].mapInfoPath, "b.csv");
    EXPECT_EQ(entries[1].requiredStep, 2);
    EXPECT_EQ(entries[1].markX, 30);
    EXPECT_EQ(entries[1].markY, 40);
    EXPECT_NE(log().find("3 destinations declared, 2 found"), std::string::npos);

    auto steps = [](std::initializer_list<int> required) {
        std::vector<WorldMapEntry> list;
        for (int r : required) list.push_back(WorldMapEntry{"x", "x.csv", r, 0, 0});
        return list;
    };
    EXPECT_EQ(listedDestinations(steps({0, 2, 4}), 0), 1);
    EXPECT_EQ(listedDestinations(steps({0, 2, 4}), 3), 2);
    EXPECT_EQ(listedDestinations(steps({0, 2, 4}), 9), 3);
    // Counting stops at the first place not yet reached. With 0, 5, 2 at step 2, the 5 ends the
    // count at 1 although the 2 would qualify, so the result is always the length of an unbroken
    // start of the list.
    EXPECT_EQ(listedDestinations(steps({0, 5, 2}), 2), 1) << "a later place hides behind an earlier one";
    EXPECT_EQ(listedDestinations(steps({1}), 0), 0);
    EXPECT_EQ(listedDestinations({}, 3), 0);
}

TEST_F(FieldFiles, WorldMapWithMoreDestinationsThanDeclaredStopsTheGame) {
    data("data/WorldMap.csv", "1\nA,a.csv,0,10,20\nB,b.csv,2,30,40\n");
    // The reader ends the process here, so the call runs in a child process whose exit code is
    // checked. The test run itself goes on.
    EXPECT_EXIT(readWorldMap(), ::testing::ExitedWithCode(1), "");
}

}  // namespace

}  // namespace bw
