// Battles started from the replay driver's 'battle FILE [story]', played to
// their end with the state dump checked: a win, a loss and an escape, and
// every demo enemy group once.
#include <filesystem>
#include <string>

#include <gtest/gtest.h>

#include "battle_support.h"
#include "rules/catalog.h"

namespace bw {

namespace {

namespace fs = std::filesystem;

class BattleReplay : public BattleDirTest {
protected:
    // Presses Z every few frames for a while: attack the first enemy, confirm
    // everything.
    static std::string mash(int presses) {
        std::string s;
        for (int i = 0; i < presses; ++i) s += "press Z\n";
        return s;
    }
    std::string log() { return fs::exists("Log.txt") ? readFile("Log.txt") : ""; }
};

// The three endings as the dump shows them, from the battle's first frame
// through its banner and the rewards to where the game goes on. (The rules
// of each ending are played in BattleFlow.)
TEST_F(BattleReplay, EachEndingGoesThroughTheRewardsToWhereTheGameGoesOn) {
    ItemCatalog items;
    items.load(kItemCatalogPath);
    const std::string none = pf::cp932ToUtf8("なし");
    struct Case {
        const char* ending;
        std::string group;
        std::string commands;  // from the first command input to the ending's phase
        int phase;             // the battle's phase once it has ended
        int outcome;           // battleOutcome in the rewards scene
        long long exp;         // the rewards' experience, and the leader's once back
        int dropItem;
        std::string itemText, monadText;
        int sceneAfter;  // 1 the field, 0 the title
    };
    const std::string until = "until battle.ending 2 1200 Z\n";
    const Case cases[] = {
        {"won", writeGroup("pushover", 5, 20, {enemyRow(30, "1", "NULL", "弱い敵", 1, 1, 0, 0, 1, 0, writeSkills("pushover", {57}))}),
         until, 3, 0, 30, 1, pf::cp932ToUtf8(items.nameOf(1)), none, 1},
        {"lost", writeGroup("brute", 1, 20, {enemyRow(10, "NULL", "NULL", "強い敵", 999, 1, 99, 99, 99, 0, writeSkills("brute", {59}))}),
         until, 4, 1, 10, -1, none, none, 0},
        {"fled",
         writeGroup("watcher", 4, 20,
                    {enemyRow(80, "2", "data/monad/monad03.csv", "見張り", 999, 1, 99, 0, 1, 0, writeSkills("watcher", {39}))}),
         "press Down\npress Down\npress Down\npress Down\npress Z\n", 5, 2, 0, -1, none, none, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.ending);
        fs::remove("Log.txt");
        const ReplayRun r = replay("battle " + c.group + "\nwait 30\nstate start.json\n" + c.commands +
                                   "expect battle.phase " + std::to_string(c.phase) + "\nstate ended.json\n" +
                                   "until scene 6 1200 Z\nwait 60\nstate rewards.json\nshot rewards.png\n" + "until scene " +
                                   std::to_string(c.sceneAfter) + " 3000 Z\nwait 2\nstate after.json\n");
        ASSERT_EQ(r.exitCode, 0) << r.err;

        const Json start = readState("start.json");
        EXPECT_EQ(start["scene"].integer(), 3);
        EXPECT_EQ(start["battle"]["actorIndex"].integer(), 0);
        EXPECT_EQ(start["rewards"]["battleExp"].integer(), c.phase == 5 ? 80 : c.exp) << "counted at the start";
        EXPECT_EQ(start["bgmPlaying"].size(), 1u);
        EXPECT_EQ(start["bgmPlaying"][0].integer(), 20);
        EXPECT_EQ(start["battle"]["bgm"].integer(), 20);

        const Json ended = readState("ended.json");
        EXPECT_EQ(ended["battle"]["ending"].integer(), c.phase == 5 ? 0 : 2);

        const Json rewards = readState("rewards.json");
        EXPECT_EQ(rewards["battle"]["battleOutcome"].integer(), c.outcome);
        EXPECT_EQ(rewards["rewards"]["battleExp"].integer(), c.exp);
        EXPECT_EQ(rewards["rewards"]["pendingDropItem"].integer(), c.dropItem);
        if (c.outcome != 1) {
            EXPECT_EQ(rewards["afterBattle"]["itemText"].str(), c.itemText);
            EXPECT_EQ(rewards["afterBattle"]["monadText"].str(), c.monadText);
        }

        const Json after = readState("after.json");
        EXPECT_FALSE(after.has("battle")) << "no battle outside scenes 3 and 6";
        if (c.sceneAfter == 1) {
            EXPECT_EQ(after["party"][0]["exp"].integer(), c.exp);
        } else {
            EXPECT_EQ(after["party"].size(), 0u) << "the game is reset";
        }
        EXPECT_EQ(log(), "");
    }
}

// The demo's own groups, a content test.
class DemoGroupReplay : public BattleReplay {};

// Each demo group from a new game's party: a round of attacks, then away (a
// story battle, which cannot be fled, is fought to its end: the last bosses
// take their time over a party that weak). The fights at the story's levels
// are in the balance tests.
TEST_F(DemoGroupReplay, EveryOnePlaysToItsEnd) {
    const fs::path groups = fs::path(BRASSWILLOW_GAME_DIR) / "Brasswillow/data/enemy";
    std::string escape;
    for (int i = 0; i < 12; ++i) escape += "press Down\npress Down\npress Down\npress Down\npress Z\nwait 60\n";
    int played = 0;
    for (const auto& entry : fs::directory_iterator(groups)) {
        if (entry.path().extension() != ".csv") continue;
        const std::string name = entry.path().stem().string();
        const bool story = name == "rift_story" || name == "last";
        fs::remove("Log.txt");
        ASSERT_EQ(replay("battle data/enemy/" + name + ".csv" + (story ? " story" : "") + "\nwait 30\nshot " + name +
                      ".png\n" + mash(4) + "wait 400\n" + (story ? mash(3000) : escape + mash(200)) + "state end.json\n")
                      .exitCode,
                  0)
            << name << ": " << readFile("err.txt");
        // Won or fled: the field; lost: the title, where the presses go on
        // into the opening story.
        const long long scene = readState("end.json")["scene"].integer();
        EXPECT_TRUE(scene != 3 && scene != 6) << name << " is still in scene " << scene;
        EXPECT_EQ(log(), "") << name;
        ++played;
    }
    EXPECT_GE(played, 10);
}

}  // namespace

}  // namespace bw
