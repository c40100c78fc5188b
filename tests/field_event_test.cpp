// Map events on small maps: exits and doors, the inn, shop and world-map
// doors, story events, automatic events and pickups, and the world map.
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "scenes/field/world_map.h"
#include "field_fixture.h"

namespace bw {

namespace {

// Plays short scenes in a real game: a test writes map a with its event lines, arrives beside an
// event, holds or presses keys for a counted number of frames, and then reads the requests, the
// fade and the leader's pose from the game state. Map b is written before each test so that exits
// and doors have somewhere to lead. Maps and scripts must be on disk before the party arrives,
// because the game reads them from there. The tests that enter another scene follow the request
// until the scene changes.
class MapEvents : public FieldTest {
protected:
    // Map b: an empty room to arrive in.
    void SetUp() override {
        FieldTest::SetUp();
        writeMap("b", FixtureMap{room()});
    }
    // Map a with the given events.
    std::string mapWith(const std::vector<std::string>& events) {
        // The returned path is what arrive() takes. The first event string is list[0] in the
        // loaded map, which is how the tests find their event again.
        FixtureMap m{room()};
        m.events = events;
        return writeMap("a", m);
    }
};

TEST_F(MapEvents, AnExitMovesThePartyWhenTheScreenIsCovered) {
    // A story event of another step shares the exit's tile; only the exit
    // names the next map.
    const std::string a = mapWith({"1,448,224,0,0,0,0,fx/b/info.csv,100,120,0,0,99",
                                   "0,448,224,0,0,0,3,fx/s.csv,0,0,5,0,99"});
    // The exit's tile spans x 448 to 480. At 3 pixels a frame, six frames bring the leader from
    // 430 to 448, exactly onto the left border, which counts as inside.
    arrive(a, 430, 240);
    hold({"Right"}, 6);
    EXPECT_EQ(requests().mapChangeRequest, 1);
    EXPECT_EQ(state().fade.phase, 1);
    ASSERT_TRUE(runUntil([&] { return requests().mapChangeRequest == 3; }, 30));
    EXPECT_EQ(field().mapPath(), "fx/b/info.csv");
    EXPECT_EQ(leader().x, 100);
    EXPECT_EQ(leader().y, 120);
    ASSERT_TRUE(runUntil([&] { return state().fade.phase == 0; }, 30));
    frames(1);
    EXPECT_EQ(requests().mapChangeRequest, 0);
}

TEST_F(MapEvents, ADoorOpensThenLeadsOn) {
    arrive(mapWith({"11,320,192,1,0,0,1,fx/b/info.csv,200,200,0,0,99"}), 336, 208);
    hold({"Z"}, 1);
    std::vector<int> doorFrames;
    int requestedAt = -1;
    // Each sample is taken before the next frame runs, so sample 0 shows the door after the single
    // frame with Z down. Picture 1 first appears in sample 3 and the request in sample 4, while
    // the door is still opening.
    for (int f = 0; f < 8; ++f) {
        doorFrames.push_back(field().events().list[0].doorFrame);
        if (requestedAt < 0 && requests().mapChangeRequest == 1) requestedAt = f;
        frames(1);
    }
    EXPECT_EQ(doorFrames, (std::vector<int>{0, 0, 0, 1, 1, 1, 2, 2}));
    EXPECT_EQ(requestedAt, 4) << "the change of map starts while the door shows its second frame";
    ASSERT_TRUE(runUntil([&] { return field().mapPath() == "fx/b/info.csv"; }, 30));
    EXPECT_EQ(leader().x, 200);
}

TEST_F(MapEvents, NoDoorOpensWhileAMessageIsOpenOrAScriptRuns) {
    FixtureMap m{room()};
    m.walkers = {"番人,やあ,400,208,6,-1,1,1"};
    m.events = {"11,320,192,1,0,0,1,fx/b/info.csv,200,200,0,0,99"};
    arrive(writeMap("a", m), 370, 208);
    hold({"Right"}, 5);  // face the walker, standing in the door's area
    press("Z");
    ASSERT_EQ(requests().messageState, 2) << "the walker talks";
    EXPECT_EQ(field().events().list[0].doorFrame, -1) << "the door stays shut";
    press("Z");
    EXPECT_EQ(requests().messageState, 0);
    EXPECT_EQ(field().events().list[0].doorFrame, -1) << "closing the message opens nothing";
    // The step left turns the leader away from the walker but stays within the door's area, x 320
    // to 384. The next Z therefore has nobody to address and reaches the door.
    hold({"Left"}, 1);
    press("Z");
    EXPECT_EQ(field().events().list[0].doorFrame, 0) << "a quiet decide opens it";
}

TEST_F(MapEvents, InnAndShopDoorsHandOverToTheirScenes) {
    struct Case {
        int kind;
        SceneId scene;
        int FieldEventState::*request;
    };
    for (const Case& c : {Case{5, kSceneInn, &FieldEventState::innRequest},
                          Case{6, kSceneShop, &FieldEventState::shopRequest}}) {
        // arrive() creates a game only when there is none. Without the reset the shop case would
        // start in the inn's scene, with the inn's request still set.
        game_.reset();
        arrive(mapWith({"12,320,192,1,0,0," + std::to_string(c.kind) + ",NULL,0,0,0,0,99"}), 336, 208);
        press("Z");
        ASSERT_TRUE(runUntil([&] { return game().currentScene() != kSceneWalkMap; }, 40)) << c.kind;
        EXPECT_EQ(game().currentScene(), c.scene);
        EXPECT_EQ(requests().*c.request, 1);
        EXPECT_EQ(state().fade.phase, 2);
        // The door is already shut again when the other scene takes over, so it is not left
        // standing open on the map.
        EXPECT_EQ(field().events().list[0].doorFrame, -1);
    }
}

TEST_F(MapEvents, TheWorldMapListsWhatTheStoryOpenedAndTravels) {
    // Destinations: 村 (step 0, map a), 森 (step 2, map b), 谷 (step 4, map c).
    FixtureMap c{room()};
    c.startX = 500;
    c.startY = 300;
    writeMap("c", c);
    const std::string a = mapWith({"4,576,224,0,0,0,2,NULL,0,0,0,0,99"});
    arrive(a, 560, 240);
    // Step 4 satisfies the required steps 0, 2 and 4, so all three places are listed. It is set
    // before the leader walks onto the exit.
    state().storyProgress.storyStep = 4;
    hold({"Right"}, 6);
    ASSERT_TRUE(runUntil([&] { return game().currentScene() == kSceneWorldMap; }, 40));
    EXPECT_EQ(leader().x, 0) << "the exit puts the leader at (0, 0)";
    const auto& worldMap = game().scene<WorldMap>(kSceneWorldMap);
    frames(1);
    EXPECT_EQ(worldMap.visibleCount(), 3);
    EXPECT_EQ(requests().worldMapRequest, 1);
    ASSERT_TRUE(runUntil([&] { return requests().worldMapRequest == 3; }, 40));
    press("Up");
    EXPECT_EQ(worldMap.cursor(), 2) << "up from the first goes to the last";
    press("X");
    EXPECT_EQ(game().currentScene(), kSceneWorldMap) << "no way back without choosing";
    press("Z");
    ASSERT_TRUE(runUntil([&] { return game().currentScene() == kSceneWalkMap; }, 40));
    frames(1);
    EXPECT_EQ(field().mapPath(), "fx/c/info.csv");
    // An exit or door carries its own arrival position, but a world-map entry names only the map
    // file. The leader therefore lands on the 500, 300 written into map c.
    EXPECT_EQ(leader().x, 500) << "the start position of the destination";
    EXPECT_EQ(leader().y, 300);
    ASSERT_TRUE(runUntil([&] { return state().fade.phase == 0; }, 40));
    frames(1);
    EXPECT_EQ(requests().worldMapRequest, 0);

    // Earlier in the story fewer places are listed; the cursor stays on them.
    state().storyProgress.storyStep = 0;
    // The game object is the same as before, so a cursor left at 2 by the first trip would point
    // past the list. At step 0 only the first place is listed, and the cursor has to be back at 0.
    arriveOnMap(game(), a, 560, 240);
    runUntil([&] { return state().fade.phase == 0; });
    hold({"Right"}, 6);
    ASSERT_TRUE(runUntil([&] { return game().currentScene() == kSceneWorldMap; }, 40));
    frames(1);
    EXPECT_EQ(worldMap.visibleCount(), 1);
    EXPECT_EQ(worldMap.cursor(), 0);
}

TEST_F(MapEvents, AStoryEventFiresAtItsStepAndIsGoneAfterwards) {
    writeScript("s", {"-1,0,NULL,はじまり,0,NULL,NULL,NULL,NULL,NULL"});
    // The 1 after the two zeros behind the script path is the step at which the event fires, and
    // the final 1 is the last step at which it is shown. At step 0 it is visible but idle; once
    // the script has raised the step to 2 it is gone.
    arrive(mapWith({"0,448,224,0,0,0,3,fx/s.csv,0,0,1,0,1"}), 430, 240);
    hold({"Right"}, 8);
    EXPECT_EQ(requests().scriptState, 0) << "step 1 is not reached yet";
    EXPECT_TRUE(MapEventList::visible(field().events().list[0], state())) << "but it is shown";
    // Eight frames at 3 pixels take the leader from 454 back to 430, outside the tile that begins
    // at 448. The step changes out there, so the event is tried by a fresh entry.
    hold({"Left"}, 8);
    state().storyProgress.storyStep = 1;
    hold({"Right"}, 8);
    EXPECT_EQ(requests().scriptState, 2);
    EXPECT_EQ(requests().messageState, 2);
    press("Z");
    EXPECT_EQ(requests().scriptState, 0);
    EXPECT_EQ(state().storyProgress.storyStep, 2);
    EXPECT_FALSE(MapEventList::visible(field().events().list[0], state()));
}

TEST_F(MapEvents, AnAutomaticEventLaterInTheVisitFadesInAgain) {
    writeScript("s1", {"-1,0,NULL,いち,0,NULL,NULL,NULL,NULL,NULL"});
    writeScript("s2", {"-1,0,だれか,に,0,NULL,NULL,NULL,NULL,NULL"});
    // The second event waits for step 1, which the first script's end brings about. Its tile is at
    // (0, 0), far from the leader, so it has to start without being stepped on.
    arrive(mapWith({"0,448,224,0,0,0,3,fx/s1.csv,0,0,0,0,0", "0,0,0,0,0,1,4,fx/s2.csv,0,0,1,0,1"}), 430, 240);
    hold({"Right"}, 8);
    ASSERT_EQ(requests().scriptState, 2);
    press("Z");  // the first script ends: step 1, and the automatic event covers the screen
    ASSERT_TRUE(runUntil([&] { return state().fade.phase == 0; }, 60)) << "the screen does not stay black";
    EXPECT_EQ(requests().scriptState, 2);
    // The first script names no speaker, so this name proves that the second script is the one
    // running.
    EXPECT_EQ(field().script().speakerName, std::string("だれか"));
    EXPECT_EQ(requests().messageState, 2);
    press("Z");
    EXPECT_EQ(state().storyProgress.storyStep, 2);
}

TEST_F(MapEvents, APickupIsFoundOncePerGame) {
    writeScript("p", {"-1,0,NULL,NULL,0,NULL,NULL,12,NULL,7,0",
                      "0,0,ミラ,葉っぱの薬だ。,0,NULL,NULL,NULL,NULL,NULL"});
    // For a pickup the 7 after the two zeros is the index of the story flag that remembers the
    // find, not a step.
    const std::string a = mapWith({"2,320,224,0,0,0,7,fx/p.csv,0,0,7,0,0"});
    arrive(a, 336, 240);
    const auto countOf = [&](int item) {
        // A negative index means the item is not carried, which counts as 0. The before-and-after
        // comparison thus holds whether or not a new game starts with the item.
        const int k = findItem(ctx().data.inventory, item);
        return k < 0 ? 0 : ctx().data.inventory.items[static_cast<size_t>(k)].count;
    };
    const int before = countOf(0);
    press("Z");
    EXPECT_EQ(requests().scriptState, 11);
    ASSERT_EQ(field().script().window.lineCount, 1);
    EXPECT_EQ(field().script().window.lines[0], "「" + ctx().data.items.nameOf(0) + "」を手に入れた");
    EXPECT_EQ(countOf(0), before + 1);
    EXPECT_EQ(state().storyFlags[7], 1);
    press("Z");
    ASSERT_EQ(field().script().window.lineCount, 1);
    EXPECT_EQ(field().script().window.lines[0], std::string("葉っぱの薬だ。")) << "each line shows its own text";
    press("Z");
    EXPECT_EQ(requests().scriptState, 0);
    EXPECT_EQ(state().storyProgress.storyStep, 0) << "a pickup does not move the story on";
    EXPECT_FALSE(MapEventList::visible(field().events().list[0], state()));

    press("Z");
    EXPECT_EQ(requests().scriptState, 0) << "found once";
    // Arriving again builds the event list anew from the file, where the pickup is still present.
    // Only the flag kept in the game state can hold it back now.
    arriveOnMap(game(), a, 336, 240);
    runUntil([&] { return state().fade.phase == 0; });
    press("Z");
    EXPECT_EQ(requests().scriptState, 0) << "also after the map is read again";
    EXPECT_EQ(countOf(0), before + 1);
}

}  // namespace

}  // namespace bw
