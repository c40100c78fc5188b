// Battles started from the replay driver's 'battle FILE [story]', played to
// their end with the state dump checked: a win, a loss and an escape, and
// every demo enemy group once.
#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include <gtest/gtest.h>

#include "battle_support.h"

namespace bw {

namespace {

namespace fs = std::filesystem;

class BattleReplay : public BattleDirTest {
protected:
    int run(const std::string& script) {
        writeFile("script.txt", script);
        const std::string command = std::string("'") + BRASSWILLOW_REPLAY_EXE + "' script.txt >out.txt 2>err.txt";
        const int status = std::system(command.c_str());
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }
    // The text of the object `"key": {...}` (its first occurrence), "" when absent.
    static std::string object(const std::string& json, const std::string& key) {
        const size_t at = json.find("\"" + key + "\": {");
        if (at == std::string::npos) return "";
        int depth = 0;
        for (size_t i = json.find('{', at); i < json.size(); ++i) {
            if (json[i] == '{') ++depth;
            if (json[i] == '}' && --depth == 0) return json.substr(at, i - at + 1);
        }
        return "";
    }
    // The first number field `key` in a text.
    static long long number(const std::string& json, const std::string& key) {
        const std::string head = "\"" + key + "\": ";
        for (size_t at = json.find(head); at != std::string::npos; at = json.find(head, at + 1)) {
            const size_t from = at + head.size();
            if (from < json.size() && (json[from] == '-' || (json[from] >= '0' && json[from] <= '9')))
                return std::stoll(json.substr(from, 24));
        }
        ADD_FAILURE() << "no " << key << " in " << json.substr(0, 200);
        return -9999;
    }
    static std::string text(const std::string& json, const std::string& key) {
        const std::string head = "\"" + key + "\": \"";
        const size_t at = json.find(head);
        if (at == std::string::npos) return "<none>";
        const size_t from = at + head.size();
        return json.substr(from, json.find('"', from) - from);
    }
    // Presses Z every few frames for a while: attack the first enemy, confirm
    // everything.
    static std::string mash(int presses) {
        std::string s;
        for (int i = 0; i < presses; ++i) s += "press Z\n";
        return s;
    }
    std::string log() { return fs::exists("Log.txt") ? readFile("Log.txt") : ""; }
};

TEST_F(BattleReplay, AWonBattleGoesThroughTheRewardsToTheField) {
    const std::string skills = writeSkills("pushover", {57});
    const std::string group =
        writeGroup("pushover", 5, 20, {enemyRow(30, "1", "NULL", "弱い敵", 1, 1, 0, 0, 1, 0, skills)});
    ASSERT_EQ(run("battle " + group + "\nwait 30\nstate start.json\n" + mash(300) + "state field.json\n" +
                  "battle " + group + "\nwait 30\npress Z\nwait 2\npress Z\nwait 2\npress Z\nwait 2\npress Z\n" +
                  "wait 400\nstate banner.json\nshot banner.png\npress Z\nwait 60\nstate after.json\nshot after.png\n"),
              0)
        << readFile("err.txt");
    const std::string start = readFile("start.json");
    EXPECT_EQ(number(start, "scene"), 3);
    const std::string battle = object(start, "battle");
    ASSERT_FALSE(battle.empty());
    EXPECT_EQ(number(battle, "phase"), 0);
    EXPECT_EQ(number(battle, "background"), 5);
    EXPECT_EQ(number(battle, "bgm"), 20);
    EXPECT_NE(battle.find(pf::cp932ToUtf8("\"name\": \"弱い敵\"")), std::string::npos) << "names in UTF-8";
    EXPECT_EQ(number(object(start, "rewards"), "battleExp"), 30);
    EXPECT_EQ(number(object(start, "rewards"), "pendingDropItem"), 1);
    EXPECT_NE(start.find("\"bgmPlaying\": [\n    20\n  ]"), std::string::npos);

    const std::string field = readFile("field.json");
    EXPECT_EQ(number(field, "scene"), 1);
    EXPECT_TRUE(object(field, "battle").empty()) << "no battle outside scenes 3 and 6";
    EXPECT_EQ(number(field, "exp"), 30);

    const std::string banner = object(readFile("banner.json"), "battle");
    EXPECT_EQ(number(banner, "phase"), 3);
    EXPECT_EQ(number(banner, "ending"), 2);
    const std::string after = readFile("after.json");
    EXPECT_EQ(number(after, "scene"), 6);
    const std::string rewards = object(after, "afterBattle");
    EXPECT_EQ(number(rewards, "state"), 1) << "the gauge";
    EXPECT_EQ(number(rewards, "current"), 0);
    EXPECT_EQ(text(rewards, "itemText"), pf::cp932ToUtf8("真鍮の霊薬"));
    EXPECT_EQ(log(), "");
}

TEST_F(BattleReplay, ALostBattleEndsAtTheTitleWithTheGameReset) {
    const std::string skills = writeSkills("brute", {59});
    const std::string group = writeGroup("brute", 1, 20, {enemyRow(10, "NULL", "NULL", "強い敵", 999, 1, 99, 99, 99, 0, skills)});
    ASSERT_EQ(run("battle " + group + "\nwait 20\n" + mash(4) + "wait 300\nstate lost.json\nshot lost.png\npress Z\n" +
                  "wait 40\nstate over.json\nshot over.png\npress Z\nwait 60\nstate title.json\n"),
              0)
        << readFile("err.txt");
    const std::string lost = object(readFile("lost.json"), "battle");
    EXPECT_EQ(number(lost, "phase"), 4);
    EXPECT_EQ(number(lost, "ending"), 2);
    EXPECT_EQ(number(lost, "background"), 1);
    const std::string over = readFile("over.json");
    EXPECT_EQ(number(over, "scene"), 6);
    EXPECT_EQ(number(object(over, "battle"), "battleOutcome"), 1);
    const std::string title = readFile("title.json");
    EXPECT_EQ(number(title, "scene"), 0);
    EXPECT_NE(title.find("\"party\": []"), std::string::npos);
    EXPECT_EQ(log(), "");
}

TEST_F(BattleReplay, AnEscapeWinsNothingAndAStoryBattleRefusesIt) {
    const std::string skills = writeSkills("watcher", {39});
    const std::string group =
        writeGroup("watcher", 4, 20, {enemyRow(80, "2", "data/monad/monad03.csv", "見張り", 999, 1, 99, 0, 1, 0, skills)});
    const std::string escape = "wait 20\npress Down\npress Down\npress Down\npress Down\npress Z\n";
    ASSERT_EQ(run("battle " + group + " story\n" + escape + "wait 5\nstate refused.json\nshot refused.png\n"), 0)
        << readFile("err.txt");
    const std::string refused = object(readFile("refused.json"), "battle");
    EXPECT_EQ(number(refused, "phase"), 0);
    EXPECT_EQ(number(refused, "menuCommand"), 0);
    EXPECT_EQ(number(refused, "actorIndex"), 0);

    ASSERT_EQ(run("battle " + group + "\n" + escape + "wait 60\nstate escaped.json\nshot escaped.png\n" + mash(20) +
                  "wait 30\nstate field.json\n"),
              0)
        << readFile("err.txt");
    const std::string escaped = readFile("escaped.json");
    EXPECT_EQ(number(escaped, "scene"), 6);
    EXPECT_EQ(number(object(escaped, "battle"), "battleOutcome"), 2);
    const std::string rewards = object(escaped, "rewards");
    EXPECT_EQ(number(rewards, "battleExp"), 0);
    EXPECT_EQ(number(rewards, "pendingDropItem"), -1);
    EXPECT_EQ(text(rewards, "pendingDrop"), "NULL");
    const std::string after = object(escaped, "afterBattle");
    EXPECT_EQ(text(after, "itemText"), pf::cp932ToUtf8("なし"));
    EXPECT_EQ(text(after, "monadText"), pf::cp932ToUtf8("なし"));
    const std::string field = readFile("field.json");
    EXPECT_EQ(number(field, "scene"), 1);
    EXPECT_EQ(number(field, "exp"), 0);
    EXPECT_EQ(log(), "");
}

// Each demo group from a new game's party: a round of attacks, then away (a
// story battle, which cannot be fled, is fought to its end: the last bosses
// take their time over a party that weak). The fights at the story's levels
// are in the balance tests.
TEST_F(BattleReplay, EveryDemoGroupPlaysToItsEnd) {
    const fs::path groups = fs::path(BRASSWILLOW_GAME_DIR) / "Brasswillow/data/enemy";
    std::string escape;
    for (int i = 0; i < 12; ++i) escape += "press Down\npress Down\npress Down\npress Down\npress Z\nwait 60\n";
    int played = 0;
    for (const auto& entry : fs::directory_iterator(groups)) {
        if (entry.path().extension() != ".csv") continue;
        const std::string name = entry.path().stem().string();
        const bool story = name == "rift_story" || name == "last";
        fs::remove("Log.txt");
        ASSERT_EQ(run("battle data/enemy/" + name + ".csv" + (story ? " story" : "") + "\nwait 30\nshot " + name +
                      ".png\n" + mash(4) + "wait 400\n" + (story ? mash(3000) : escape + mash(200)) + "state end.json\n"),
                  0)
            << name << ": " << readFile("err.txt");
        // Won or fled: the field; lost: the title, where the presses go on
        // into the opening story.
        const long long scene = number(readFile("end.json"), "scene");
        EXPECT_TRUE(scene != 3 && scene != 6) << name << " is still in scene " << scene;
        EXPECT_EQ(log(), "") << name;
        ++played;
    }
    EXPECT_GE(played, 10);
}

}  // namespace

}  // namespace bw
