// The demo's field played through the replay driver: the laboratory's
// opening event to its end and out into the village, ルカ joining at the
// gate and the journey by the world map, and a random battle in the forest.
#include <algorithm>
#include <filesystem>
#include <string>

#include <gtest/gtest.h>

#include "platform/platform.h"
#include "test_support.h"

namespace bw {

namespace {

// Each test writes a whole replay script as text, runs it once through play, and only then reads
// the JSON files its "state" lines left behind. Nothing can be checked or decided while the script
// runs, so a moment that a test wants to look at needs its own "state" line at that place.
class DemoFieldReplay : public GameDirTest {
protected:
    // Runs a replay script; false (with the driver's errors) when it failed.
    static ::testing::AssertionResult play(const std::string& script) {
        const ReplayRun r = replay(script);
        // The driver's error text goes into the assertion, so a broken script line shows up in the
        // test's output instead of as a puzzling failure further down.
        if (r.exitCode != 0) return ::testing::AssertionFailure() << "replay failed: " << r.err;
        return ::testing::AssertionSuccess();
    }
    static Json state(const std::string& file) { return readState(file); }
    static std::string utf8(const char* cp932) { return pf::cp932ToUtf8(cp932); }

    static constexpr const char* kLaboratory = "data/map/01_laboratory/01_laboratory_06_info.csv";
    static constexpr const char* kVillage = "data/map/02_village/02_village_06_info.csv";
    static constexpr const char* kForest = "data/map/03_forest/03_forest_06_info.csv";

    // The laboratory's opening event from its first line to its end.
    static std::string openingEvent() {
        std::string s = std::string("map ") + kLaboratory + " 320 240\nwait 40\nstate first.json\n";
        for (int line = 2; line <= 8; ++line) s += "press Z\nwait 40\n";
        s += "state last.json\npress Z\nwait 60\nstate end.json\n";
        return s;
    }
};

TEST_F(DemoFieldReplay, TheLaboratorysOpeningEventRunsToItsEndAndThePartyWalksOut) {
    // The walk starts from 320,240, where openingEvent put the party. The wait before village.json
    // lets the change of map and its fade finish, which the fade phase of 0 confirms below.
    ASSERT_TRUE(play(openingEvent() +
                     "hold 32 Right\n"
                     "hold 90 Down\n"
                     "wait 60\n"
                     "state village.json\n"));
    const Json first = state("first.json");
    EXPECT_EQ(first["scene"].integer(), 1);
    const Json& field = first["field"];
    EXPECT_EQ(field["mapPath"].str(), kLaboratory);
    EXPECT_EQ(field["bgm"].integer(), 3);
    EXPECT_EQ(field["scriptState"].integer(), 2);
    EXPECT_EQ(field["messageState"].integer(), 2);
    EXPECT_EQ(field["script"]["line"].integer(), 1);
    EXPECT_EQ(field["script"]["lineCount"].integer(), 8);
    EXPECT_EQ(field["script"]["speaker"].str(), utf8("ミラ"));
    // The message shows as many lines as the script's first line has parts.
    {
        std::string script = readFile("Brasswillow/data/map/01_laboratory/01_laboratory_05_script_00.csv");
        // Drops the file's first row. The loop then steps over three commas to reach the fourth
        // field, the message, whose parts are split by ";": two semicolons would make three parts.
        script = script.substr(script.find('\n') + 1);
        size_t at = 0;
        for (int k = 0; k < 3; ++k) at = script.find(',', at) + 1;
        const std::string message = script.substr(at, script.find(',', at) - at);
        const size_t parts = static_cast<size_t>(std::count(message.begin(), message.end(), ';')) + 1;
        EXPECT_EQ(field["script"]["message"].size(), parts);
    }
    EXPECT_EQ(first["fade"]["phase"].integer(), 0);

    const Json last = state("last.json");
    EXPECT_EQ(last["field"]["script"]["line"].integer(), 8);
    EXPECT_EQ(last["field"]["script"]["speaker"].str(), utf8("トート"));
    // The step is still 0 while the last line is on screen and is 1 in end.json, so it is the end
    // of the script that moves the story on, not the reading of its last line.
    EXPECT_EQ(last["storyProgress"]["storyStep"].integer(), 0);

    const Json end = state("end.json");
    EXPECT_EQ(end["field"]["scriptState"].integer(), 0);
    EXPECT_EQ(end["field"]["messageState"].integer(), 0);
    EXPECT_EQ(end["field"]["pictureState"].integer(), 0);
    EXPECT_EQ(end["fade"]["phase"].integer(), 0);
    EXPECT_EQ(end["storyProgress"]["storyStep"].integer(), 1);
    EXPECT_EQ(end["field"]["bgm"].integer(), 3) << "the script gave the laboratory's music back";
    EXPECT_FALSE(end["field"]["events"][0]["visible"].flag()) << "the opening event is over";

    const Json village = state("village.json");
    EXPECT_EQ(village["field"]["mapPath"].str(), kVillage);
    EXPECT_EQ(village["field"]["leader"]["x"].integer(), 192);
    EXPECT_EQ(village["field"]["leader"]["y"].integer(), 240);
    EXPECT_EQ(village["field"]["bgm"].integer(), 4);
    EXPECT_EQ(village["field"]["walkers"].size(), 6u);
    EXPECT_EQ(village["fade"]["phase"].integer(), 0);
    // Problems met during a run are written to the log, so it has to be empty. Its content is
    // printed when it is not.
    EXPECT_TRUE(readFile("Log.txt").empty()) << readFile("Log.txt");
}

TEST_F(DemoFieldReplay, LukaJoinsAtTheGateAndTheWorldMapLeadsToTheForest) {
    // The opening event comes first because it raises the story step to 1. The script at the gate
    // then takes it to 2, which the world map's state confirms.
    std::string script = openingEvent();
    script += std::string("map ") + kVillage + " 1040 416\nwait 40\nhold 40 Right\nwait 5\nstate gate.json\n";
    for (int line = 2; line <= 6; ++line) script += "press Z\nwait 10\n";
    script +=
        "state joined.json\n"
        "press Z\nwait 10\n"
        "hold 40 Right\n"
        "wait 40\n"
        "state worldmap.json\n"
        "shot worldmap.png\n"
        "press Down\npress Down\n"
        "state cursor.json\n"
        "press Z\n"
        "wait 60\n"
        "state forest.json\n";
    ASSERT_TRUE(play(script));

    const Json gate = state("gate.json");
    EXPECT_EQ(gate["field"]["scriptState"].integer(), 2);
    EXPECT_EQ(gate["field"]["script"]["speaker"].str(), utf8("ルカ"));
    const Json joined = state("joined.json");
    // An assertion that stops the test, since the next line reads the member at index 2.
    ASSERT_EQ(joined["party"].size(), 3u);
    EXPECT_EQ(joined["party"][2]["name"].str(), utf8("ルカ"));

    const Json worldMap = state("worldmap.json");
    EXPECT_EQ(worldMap["scene"].integer(), 5);
    EXPECT_EQ(worldMap["storyProgress"]["storyStep"].integer(), 2);
    const Json& entries = worldMap["worldMap"]["entries"];
    ASSERT_EQ(entries.size(), 6u);
    // With the story at step 2, entries 0, 1 and 2 are open and 3, 4 and 5 are still locked.
    for (size_t i = 0; i < entries.size(); ++i) EXPECT_EQ(entries[i]["unlocked"].flag(), i < 3) << i;
    EXPECT_EQ(entries[2]["name"].str(), utf8("北の森"));
    // The two presses of Down left the cursor on entry 2, the northern forest, which the next Z
    // enters.
    EXPECT_EQ(state("cursor.json")["worldMap"]["cursor"].integer(), 2);

    const Json forest = state("forest.json");
    EXPECT_EQ(forest["scene"].integer(), 1);
    EXPECT_EQ(forest["field"]["mapPath"].str(), kForest);
    EXPECT_EQ(forest["field"]["leader"]["x"].integer(), 480) << "the forest's start position, on the south road";
    EXPECT_EQ(forest["field"]["leader"]["y"].integer(), 560);
    EXPECT_EQ(forest["field"]["worldMapRequest"].integer(), 0);
    EXPECT_EQ(forest["field"]["encounter"]["groups"].size(), 1u);
    EXPECT_TRUE(readFile("Log.txt").empty()) << readFile("Log.txt");
}

TEST_F(DemoFieldReplay, ARandomBattleInTheForestIsWonAndThePartyIsBackOnTheSameSpot) {
    // Walk up and down until a battle starts; the state after each turn says when.
    const std::string arrive = std::string("map ") + kForest + " 320 240\nwait 40\n";
    std::string walk = arrive;
    // Forty rounds of right and left, with a state file after each, walk0.json to walk39.json. The
    // script cannot stop by itself when a battle begins, so the files are searched afterwards.
    for (int i = 0; i < 40; ++i) walk += "hold 20 Right\nhold 20 Left\nstate walk" + std::to_string(i) + ".json\n";
    ASSERT_TRUE(play(walk));
    int turns = -1;
    for (int i = 0; i < 40 && turns < 0; ++i) {
        // The first state outside scene 1 marks the battle. If that is walk4.json, turns becomes
        // 5: five rounds to walk again, and file number turns - 1 to read.
        if (state("walk" + std::to_string(i) + ".json")["scene"].integer() != 1) turns = i + 1;
    }
    ASSERT_GT(turns, 0) << "a random battle starts while walking in the forest";
    const Json battle = state("walk" + std::to_string(turns - 1) + ".json");
    EXPECT_EQ(battle["scene"].integer(), 3);
    EXPECT_EQ(battle["nextFilePath"].str(), "data/enemy/forest01.csv");

    // The same walk, then attacks until the battle is over and the field is back.
    std::string fight = arrive;
    // This second run relies on the same start and the same keys leading to the same battle, so it
    // repeats exactly as many rounds as the first run needed.
    for (int i = 0; i < turns; ++i) fight += "hold 20 Right\nhold 20 Left\n";
    fight += "wait 60\n";
    // A fixed, generous number of presses, as the script cannot ask whether the battle is over.
    // Those left over land on the field, where they must not move the leader, or the position
    // check below would fail.
    for (int i = 0; i < 600; ++i) fight += "press Z\nwait 8\n";
    fight += "wait 120\nstate after.json\n";
    ASSERT_TRUE(play(fight));
    const Json after = state("after.json");
    ASSERT_EQ(after["scene"].integer(), 1) << "the party won and is back on the field";
    EXPECT_EQ(after["field"]["mapPath"].str(), kForest);
    // The pose recorded when the battle was first seen is the reference. Only the coordinates are
    // compared, not the walking frame.
    EXPECT_EQ(after["field"]["leader"]["x"].integer(), battle["leaderPose"]["x"].integer());
    EXPECT_EQ(after["field"]["leader"]["y"].integer(), battle["leaderPose"]["y"].integer());
    EXPECT_EQ(after["field"]["battleRequest"].integer(), 0);
}

}  // namespace

}  // namespace bw
