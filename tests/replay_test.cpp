// The game played through the replay driver: title, configuration, opening.
#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include <gtest/gtest.h>

#include "rules/party.h"
#include "platform/platform.h"
#include "rules/save_store.h"
#include "scenes/shared/game_context.h"
#include "test_support.h"

namespace bw {

namespace fs = std::filesystem;

namespace {

struct RunResult {
    int exitCode = -1;
    std::string out;
    std::string err;
};

class Replay : public ScratchDirTest {
protected:
    void SetUp() override {
        ScratchDirTest::SetUp();
        fs::create_directory_symlink(fs::path(BRASSWILLOW_GAME_DIR) / "Brasswillow", "Brasswillow");
    }

    RunResult run(const std::string& script) {
        writeFile("script.txt", script);
        const std::string command = std::string("'") + BRASSWILLOW_REPLAY_EXE + "' script.txt >out.txt 2>err.txt";
        const int status = std::system(command.c_str());
        RunResult r;
        r.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
        r.out = readFile("out.txt");
        r.err = readFile("err.txt");
        return r;
    }

    // A number field of the state dump, found by its path of keys, e.g.
    // number(json, "title", "cursor").
    static long long number(const std::string& json, const std::string& key) {
        const std::optional<long long> n = firstNumber(json, key);
        if (!n) ADD_FAILURE() << "no " << key << " in state";
        return n.value_or(-9999);
    }
    static long long number(const std::string& json, const std::string& object, const std::string& key) {
        const size_t at = json.find("\"" + object + "\": {");
        if (at == std::string::npos) {
            ADD_FAILURE() << "no " << object << " in state";
            return -9999;
        }
        return number(json.substr(at, json.find('}', at) - at), key);
    }
};

std::string le32(int v) {
    std::string s;
    for (int i = 0; i < 4; ++i) s += static_cast<char>((static_cast<unsigned>(v) >> (8 * i)) & 0xFF);
    return s;
}

TEST_F(Replay, TitleShowsItsCommandsAndPlaysItsMusicOnce) {
    const RunResult r = run(
        "wait 30\n"
        "state s0.json\n"
        "press Up\n"
        "state s1.json\n"
        "press Down\n"
        "state s2.json\n");
    ASSERT_EQ(r.exitCode, 0) << r.err;
    const std::string s0 = readFile("s0.json");
    EXPECT_EQ(number(s0, "scene"), 0);
    EXPECT_EQ(number(s0, "title", "mode"), 0);
    EXPECT_NE(s0.find("\"bgmPlaying\": [\n    7\n  ]"), std::string::npos) << s0;
    EXPECT_EQ(number(readFile("s1.json"), "title", "cursor"), 2) << "Up on スタート goes to コンフィグ";
    EXPECT_EQ(number(readFile("s2.json"), "title", "cursor"), 0);
}

TEST_F(Replay, StartFadesOutToBlackOnTheSharedFadeTimer) {
    std::string script = "wait 5\nstate idle.json\nhold 1 Z\n";
    for (int n = 1; n <= 13; ++n) script += "state f" + std::to_string(n) + ".json\nwait 1\n";
    const RunResult r = run(script);
    ASSERT_EQ(r.exitCode, 0) << r.err;
    EXPECT_EQ(number(readFile("idle.json"), "fade", "tick"), 0) << "no fade, no ticks";
    // The timer counts one tick every second frame from the start of the
    // fade; the black fade-out covers the screen once the tick reaches 5.
    for (int n = 1; n <= 11; ++n) {
        const std::string s = readFile("f" + std::to_string(n) + ".json");
        EXPECT_EQ(number(s, "fade", "tick"), (n - 1) / 2) << "frame " << n;
        EXPECT_EQ(number(s, "fade", "phase"), 1) << "frame " << n;
    }
    EXPECT_EQ(number(readFile("f12.json"), "fade", "phase"), 2);
    EXPECT_EQ(number(readFile("f13.json"), "title", "mode"), 1);
}

TEST_F(Replay, TwoRunsAreByteIdentical) {
    const std::string script =
        "wait 20\nshot a.png\npress Z\nwait 40\nshot b.png\nstate c.json\n";
    ASSERT_EQ(run(script).exitCode, 0);
    const std::string a = readFile("a.png"), b = readFile("b.png"), c = readFile("c.json");
    ASSERT_FALSE(a.empty());
    ASSERT_EQ(run(script).exitCode, 0);
    EXPECT_EQ(readFile("a.png"), a);
    EXPECT_EQ(readFile("b.png"), b);
    EXPECT_EQ(readFile("c.json"), c);
    EXPECT_NE(a, b);
}

TEST_F(Replay, ConfigurationWritesTheSettingsFileAndDecideKeysFollowAtOnce) {
    const RunResult r = run(
        "wait 5\n"
        "press Up\n"      // コンフィグ
        "press Z\n"       // open
        "press Right\n"   // volume level 1
        "press Down\n"
        "press Right\n"
        "press Right\n"   // Enterキーのみ
        "press Down\n"
        "press Right\n"   // story speed 1
        "press Down\n"
        "press Left\n"    // walking speed 0 -> 5
        "shot config.png\n"
        "press X\n"
        "state back.json\n"
        "press Z\n"       // Z no longer decides
        "state z.json\n"
        "press Enter\n"   // Enter does: the configuration opens again
        "state enter.json\n");
    ASSERT_EQ(r.exitCode, 0) << r.err;
    EXPECT_EQ(readFile("SystemFile.dat"), le32(2) + le32(51) + le32(1) + le32(5) + std::string(2, '\0'));
    const std::string back = readFile("back.json");
    EXPECT_EQ(number(back, "title", "mode"), 0);
    EXPECT_EQ(number(back, "title", "cursor"), 2) << "the cursor comes back on コンフィグ";
    EXPECT_EQ(number(readFile("z.json"), "title", "mode"), 0);
    EXPECT_EQ(number(readFile("enter.json"), "title", "mode"), 3);
}

TEST_F(Replay, ConfigurationRereadsTheFileOnEntry) {
    // Decide keys "Z only" on disk; the screen shows and keeps what the file says.
    writeFile("SystemFile.dat", le32(1) + le32(255) + le32(0) + le32(0) + std::string(2, '\0'));
    const RunResult r = run("wait 5\npress Up\npress Z\npress Down\nstate s.json\npress X\n");
    ASSERT_EQ(r.exitCode, 0) << r.err;
    const std::string s = readFile("s.json");
    EXPECT_EQ(number(s, "settings", "decideButton"), 1);
    EXPECT_EQ(number(s, "title", "cursor"), 1) << "the cursor follows the stored value of the row";
    EXPECT_EQ(readFile("SystemFile.dat"), le32(1) + le32(255) + le32(0) + le32(0) + std::string(2, '\0'));
}

TEST_F(Replay, OpeningPlaysToTheEndAndCannotBeSkippedTheFirstTime) {
    const RunResult r = run(
        "wait 5\n"
        "press Z\n"
        "wait 30\n"
        "state story.json\n"
        "press Z\n"
        "wait 5\n"
        "state notskipped.json\n"
        "wait 6000\n"
        "state field.json\n");
    ASSERT_EQ(r.exitCode, 0) << r.err;
    const std::string story = readFile("story.json");
    EXPECT_EQ(number(story, "scene"), 4);
    EXPECT_GT(number(story, "story", "lineCount"), 0);
    EXPECT_EQ(number(story, "story", "framesPerLine"), 300);
    const std::string notSkipped = readFile("notskipped.json");
    EXPECT_EQ(number(notSkipped, "scene"), 4);
    EXPECT_EQ(number(notSkipped, "story", "current"), 0);
    const std::string field = readFile("field.json");
    EXPECT_EQ(number(field, "scene"), 1);
    // The new game is set up from the initial data files.
    EXPECT_NE(field.find("\"nextFilePath\": \"data/map/01_laboratory/01_laboratory_06_info.csv\""),
              std::string::npos);
    EXPECT_NE(field.find(pf::cp932ToUtf8("\"name\": \"ミラ\"")), std::string::npos);
    EXPECT_EQ(number(field, "leaderPose", "frame"), 3 * number(field, "leaderPose", "row") + 1);
    EXPECT_EQ(number(field, "storyProgress", "storyStep"), 0);
    EXPECT_NE(field.find("\"inventory\": [\n    {"), std::string::npos) << "the starting items";
    EXPECT_EQ(number(field, "fade", "phase"), 0) << "the field has faded in";
    EXPECT_NE(field.find("\"storySeen\": [\n      1,\n      0\n    ]"), std::string::npos) << field;
}

TEST_F(Replay, SeenOpeningIsSkippedWithDecide) {
    writeFile("SystemFile.dat", le32(0) + le32(0) + le32(5) + le32(0) + std::string("\x01\x00", 2));
    const RunResult r = run("wait 5\npress Z\nwait 30\nshot skip.png\npress Z\nwait 30\nstate s.json\n");
    ASSERT_EQ(r.exitCode, 0) << r.err;
    EXPECT_EQ(number(readFile("s.json"), "scene"), 1);
}

TEST_F(Replay, LoadsASlotFromTheTitle) {
    // A game saved in slot 2 by the game's own save routine.
    {
        GameContext ctx;
        setUpNewGame(ctx);
        ctx.data.party.money = 1234;
        ASSERT_TRUE(saveSlot(ctx, 1));
    }
    ASSERT_TRUE(fs::exists("Slot2.bin"));

    const RunResult r = run(
        "wait 5\n"
        "press Down\n"  // ロード
        "press Z\n"
        "press Z\n"     // slot 1 is empty: nothing happens
        "state empty.json\n"
        "press Down\n"
        "press Z\n"     // ロードできました
        "shot loaded.png\n"
        "state popup.json\n"
        "press Z\n"     // confirm: fade to black, then the field
        "wait 40\n"
        "state field.json\n");
    ASSERT_EQ(r.exitCode, 0) << r.err;
    const std::string empty = readFile("empty.json");
    EXPECT_EQ(number(empty, "title", "mode"), 2);
    EXPECT_NE(empty.find("\"party\": []"), std::string::npos);
    EXPECT_EQ(number(readFile("popup.json"), "scene"), 0);
    const std::string field = readFile("field.json");
    EXPECT_EQ(number(field, "scene"), 1);
    EXPECT_EQ(number(field, "money"), 1234);
    EXPECT_EQ(number(field, "lastSlot"), 1);
    EXPECT_NE(field.find(pf::cp932ToUtf8("\"name\": \"トート\"")), std::string::npos);
}

TEST_F(Replay, CancelOnTheSlotScreenReturnsToLoad) {
    const RunResult r = run("wait 5\npress Down\npress Z\npress Down\npress X\nstate s.json\n");
    ASSERT_EQ(r.exitCode, 0) << r.err;
    const std::string s = readFile("s.json");
    EXPECT_EQ(number(s, "title", "mode"), 0);
    EXPECT_EQ(number(s, "title", "cursor"), 1);
}

TEST_F(Replay, MissingSoundListStopsTheGame) {
    // A data directory like the real one, without data/BGM.csv.
    fs::remove("Brasswillow");
    const fs::path real = fs::path(BRASSWILLOW_GAME_DIR) / "Brasswillow";
    fs::create_directory("Brasswillow");
    for (const auto& entry : fs::directory_iterator(real)) {
        if (entry.path().filename() == "data") continue;
        fs::create_directory_symlink(entry.path(), fs::path("Brasswillow") / entry.path().filename());
    }
    fs::create_directory("Brasswillow/data");
    for (const auto& entry : fs::directory_iterator(real / "data")) {
        if (entry.path().filename() == "BGM.csv") continue;
        fs::create_symlink(entry.path(), fs::path("Brasswillow/data") / entry.path().filename());
    }
    const RunResult r = run("wait 10\n");
    EXPECT_EQ(r.exitCode, 1);
    EXPECT_EQ(r.out, "file open error!!\n");
    EXPECT_NE(r.err.find("Brasswillow/data/BGM.csv"), std::string::npos) << r.err;
}

TEST_F(Replay, BadScriptsAreReportedWithTheirLine) {
    const RunResult r = run("wait 5\npress Q9\n");
    EXPECT_EQ(r.exitCode, 2);
    EXPECT_NE(r.err.find("script.txt:2: unknown key 'Q9'"), std::string::npos) << r.err;
}

}  // namespace

}  // namespace bw
