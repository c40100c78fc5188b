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

// Plays scripts of key presses and waits through the replay driver, then judges a run by its exit
// code, its output text and the files it left behind. A `state` command dumps the game as JSON for
// readState, and a `shot` command writes a frame that is compared as raw bytes. Scripts, dumps,
// settings and slots share the current directory under relative names. Settings and slots must
// therefore be in place before the replay starts, and outputs must be read before a later run
// overwrites them.
class Replay : public GameDirTest {};

TEST_F(Replay, TitleShowsItsCommandsAndPlaysItsMusicOnce) {
    const ReplayRun r = replay(
        "wait 30\n"
        "state s0.json\n"
        "press Up\n"
        "state s1.json\n"
        "press Down\n"
        "state s2.json\n");
    ASSERT_EQ(r.exitCode, 0) << r.err;
    const Json s0 = readState("s0.json");
    EXPECT_EQ(s0["scene"].integer(), 0);
    EXPECT_EQ(s0["title"]["mode"].integer(), 0);
    // The size is asserted because the next line needs an entry at index 0. Two entries would mean
    // that the music was playing twice.
    ASSERT_EQ(s0["bgmPlaying"].size(), 1u);
    EXPECT_EQ(s0["bgmPlaying"][0].integer(), 7);
    EXPECT_EQ(readState("s1.json")["title"]["cursor"].integer(), 2) << "Up on スタート goes to コンフィグ";
    // This Down starts from cursor 2, so it checks the wrap at the bottom, as the Up from 0
    // checked the one at the top.
    EXPECT_EQ(readState("s2.json")["title"]["cursor"].integer(), 0);
}

TEST_F(Replay, StartFadesOutToBlackOnTheSharedFadeTimer) {
    std::string script = "wait 5\nstate idle.json\nhold 1 Z\n";
    // The dump comes before the wait, so f1 is the state straight after the one-frame press and fN
    // is the state N - 1 frames later.
    for (int n = 1; n <= 13; ++n) script += "state f" + std::to_string(n) + ".json\nwait 1\n";
    const ReplayRun r = replay(script);
    ASSERT_EQ(r.exitCode, 0) << r.err;
    EXPECT_EQ(readState("idle.json")["fade"]["tick"].integer(), 0) << "no fade, no ticks";
    // The timer counts one tick every second frame from the start of the
    // fade; the black fade-out covers the screen once the tick reaches 5.
    for (int n = 1; n <= 11; ++n) {
        const Json s = readState("f" + std::to_string(n) + ".json");
        // Integer division gives two dumps per tick: f1 and f2 have 0, f3 and f4 have 1, and f11
        // has 5, the last dump still in phase 1.
        EXPECT_EQ(s["fade"]["tick"].integer(), (n - 1) / 2) << "frame " << n;
        EXPECT_EQ(s["fade"]["phase"].integer(), 1) << "frame " << n;
    }
    EXPECT_EQ(readState("f12.json")["fade"]["phase"].integer(), 2);
    // The title changes mode one frame after the phase does, so the two steps are checked on
    // separate dumps.
    EXPECT_EQ(readState("f13.json")["title"]["mode"].integer(), 1);
}

TEST_F(Replay, TwoRunsAreByteIdentical) {
    const std::string script =
        "wait 20\nshot a.png\npress Z\nwait 40\nshot b.png\nstate c.json\n";
    ASSERT_EQ(replay(script).exitCode, 0);
    // The outputs are kept in memory because the second replay writes the same names again.
    const std::string a = readFile("a.png"), b = readFile("b.png"), c = readFile("c.json");
    ASSERT_FALSE(a.empty());
    ASSERT_EQ(replay(script).exitCode, 0);
    EXPECT_EQ(readFile("a.png"), a);
    EXPECT_EQ(readFile("b.png"), b);
    EXPECT_EQ(readFile("c.json"), c);
    // The shots lie on either side of the Z press. Without this check a driver that drew the same
    // picture every time would pass.
    EXPECT_NE(a, b);
}

// Beyond the title: a random encounter on a walk, its battle fought to the
// end, a restart and a battle of the new game, played twice, each time in a
// fresh working directory, give the same frames and dumps byte for byte.
TEST_F(Replay, ARunWithBattlesAndARestartPlaysTheSameTwice) {
    // To and fro in the forest until a battle comes (it does within a few turns).
    std::string script = "map data/map/03_forest/03_forest_06_info.csv 320 240\nwait 40\n";
    // Twelve rounds give 480 frames of walking. Once a battle starts, the holds that are left run
    // on inside it.
    for (int i = 0; i < 12; ++i) script += "hold 20 Right\nhold 20 Left\n";
    // The `expect` ends the replay with a failure if the walk met no battle. `until scene 1 6000
    // Z` then taps Z until the field is back, for at most 6000 frames.
    script +=
        "expect scene 3\n"
        "state 1-encounter.json\nshot 1-encounter.png\n"
        "wait 60\nshot 2-battle.png\n"
        "until scene 1 6000 Z\n"
        "state 3-won.json\nshot 3-won.png\n"
        "restart\n"
        "wait 30\nshot 4-title.png\nstate 4-title.json\n"
        "battle data/enemy/forest01.csv\n"
        "wait 90\nstate 5-battle.json\nshot 5-battle.png\n"
        "until battle.phase 2 600 Z\nstate 6-hit.json\nshot 6-hit.png\n";
    // This list has to follow the script by hand: an output missing here is written but never
    // compared.
    const std::vector<std::string> outputs = {"1-encounter.json", "1-encounter.png", "2-battle.png", "3-won.json",
                                              "3-won.png",        "4-title.png",     "4-title.json", "5-battle.json",
                                              "5-battle.png",     "6-hit.json",      "6-hit.png"};
    std::vector<std::string> firstRun;
    for (const char* run : {"first", "second"}) {
        SCOPED_TRACE(run);
        fs::create_directory(run);
        // The new directory is empty and the game data is looked up as Brasswillow below the
        // current directory, so a link puts it there without a copy.
        fs::create_directory_symlink(fs::path(BRASSWILLOW_GAME_DIR) / "Brasswillow", fs::path(run) / "Brasswillow");
        fs::current_path(run);
        writeFile("script.txt", script);
        const ReplayRun r = replayFile("script.txt");
        std::vector<std::string> files;
        for (const std::string& name : outputs) files.push_back(readFile(name));
        // Going back must come after the relative reads and before the ASSERT, which leaves the
        // test on failure. The next round also creates its directory from here.
        fs::current_path(dir_);
        ASSERT_EQ(r.exitCode, 0) << r.err << r.out;
        // The first round has nothing to compare with, so it stores its files and checks that the
        // script reached the scenes it was meant to reach.
        if (firstRun.empty()) {
            firstRun = files;
            EXPECT_EQ(readState("first/3-won.json")["field"]["mapPath"].str(), "data/map/03_forest/03_forest_06_info.csv");
            EXPECT_EQ(readState("first/4-title.json")["scene"].integer(), 0);
            EXPECT_EQ(readState("first/5-battle.json")["scene"].integer(), 3);
            continue;
        }
        for (size_t i = 0; i < outputs.size(); ++i) {
            EXPECT_FALSE(files[i].empty()) << outputs[i];
            // EXPECT_TRUE on the comparison keeps whole PNG files out of the failure message,
            // where EXPECT_EQ would print both.
            EXPECT_TRUE(files[i] == firstRun[i]) << outputs[i] << " differs";
        }
    }
}

TEST_F(Replay, ConfigurationWritesTheSettingsFileAndDecideKeysFollowAtOnce) {
    const ReplayRun r = replay(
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
    // Four little-endian numbers and two bytes: decide keys 2 (Enter only), volume level 1 stored
    // as 51, story speed 1, walking speed 5, then the seen flags of the two stories, both still
    // clear.
    EXPECT_EQ(readFile("SystemFile.dat"), le32(2) + le32(51) + le32(1) + le32(5) + std::string(2, '\0'));
    const Json back = readState("back.json");
    EXPECT_EQ(back["title"]["mode"].integer(), 0);
    EXPECT_EQ(back["title"]["cursor"].integer(), 2) << "the cursor comes back on コンフィグ";
    // The cursor stands on the configuration command, so a Z that still decided would have opened
    // mode 3, as Enter does in the next dump.
    EXPECT_EQ(readState("z.json")["title"]["mode"].integer(), 0);
    EXPECT_EQ(readState("enter.json")["title"]["mode"].integer(), 3);
}

TEST_F(Replay, ConfigurationRereadsTheFileOnEntry) {
    // Decide keys "Z only" on disk; the screen shows and keeps what the file says.
    writeFile("SystemFile.dat", le32(1) + le32(255) + le32(0) + le32(0) + std::string(2, '\0'));
    const ReplayRun r = replay("wait 5\npress Up\npress Z\npress Down\nstate s.json\npress X\n");
    ASSERT_EQ(r.exitCode, 0) << r.err;
    const Json s = readState("s.json");
    EXPECT_EQ(s["settings"]["decideButton"].integer(), 1);
    EXPECT_EQ(s["title"]["cursor"].integer(), 1) << "the cursor follows the stored value of the row";
    // The visit changed no value, so the file must hold the same bytes as before.
    EXPECT_EQ(readFile("SystemFile.dat"), le32(1) + le32(255) + le32(0) + le32(0) + std::string(2, '\0'));
}

TEST_F(Replay, OpeningPlaysToTheEndAndCannotBeSkippedTheFirstTime) {
    // The second Z comes while the first line is showing. At 300 frames a line, the long wait has
    // room for about twenty lines.
    const ReplayRun r = replay(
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
    const Json story = readState("story.json");
    EXPECT_EQ(story["scene"].integer(), 4);
    EXPECT_GT(story["story"]["lineCount"].integer(), 0);
    EXPECT_EQ(story["story"]["framesPerLine"].integer(), 300);
    const Json notSkipped = readState("notskipped.json");
    EXPECT_EQ(notSkipped["scene"].integer(), 4);
    EXPECT_EQ(notSkipped["story"]["current"].integer(), 0);
    const Json field = readState("field.json");
    EXPECT_EQ(field["scene"].integer(), 1);
    // The new game is set up from the initial data files.
    EXPECT_EQ(field["nextFilePath"].str(), "data/map/01_laboratory/01_laboratory_06_info.csv");
    // The literal is CP932 and the dump is UTF-8, so the expected name is converted first.
    EXPECT_EQ(field["party"][0]["name"].str(), pf::cp932ToUtf8("ミラ"));
    // A row holds three pictures and the pose uses the middle one: frame 1 for row 0, frame 4 for
    // row 1.
    EXPECT_EQ(field["leaderPose"]["frame"].integer(), 3 * field["leaderPose"]["row"].integer() + 1);
    EXPECT_EQ(field["storyProgress"]["storyStep"].integer(), 0);
    EXPECT_GT(field["inventory"].size(), 0u) << "the starting items";
    EXPECT_EQ(field["fade"]["phase"].integer(), 0) << "the field has faded in";
    EXPECT_EQ(field["settings"]["storySeen"][0].integer(), 1);
    EXPECT_EQ(field["settings"]["storySeen"][1].integer(), 0);
}

TEST_F(Replay, SeenOpeningIsSkippedWithDecide) {
    // The explicit length 2 keeps the zero byte after \x01. The first flag marks the opening as
    // seen, which is what allows the skip.
    writeFile("SystemFile.dat", le32(0) + le32(0) + le32(5) + le32(0) + std::string("\x01\x00", 2));
    const ReplayRun r = replay("wait 5\npress Z\nwait 30\nshot skip.png\npress Z\nwait 30\nstate s.json\n");
    ASSERT_EQ(r.exitCode, 0) << r.err;
    EXPECT_EQ(readState("s.json")["scene"].integer(), 1);
}

TEST_F(Replay, LoadsASlotFromTheTitle) {
    // A game saved in slot 2 by the game's own save routine.
    {
        GameContext ctx;
        setUpNewGame(ctx);
        ctx.data.party.money = 1234;
        // Slot indices count from 0 and file names from 1, so index 1 writes Slot2.bin.
        ASSERT_TRUE(saveSlot(ctx, 1));
    }
    ASSERT_TRUE(fs::exists("Slot2.bin"));

    const ReplayRun r = replay(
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
    const Json empty = readState("empty.json");
    // Mode 2 is the slot screen. Deciding on the empty slot neither leaves it nor fills the party.
    EXPECT_EQ(empty["title"]["mode"].integer(), 2);
    EXPECT_EQ(empty["party"].size(), 0u);
    // The scene is still the title while the popup is up; the field comes after the next Z.
    EXPECT_EQ(readState("popup.json")["scene"].integer(), 0);
    const Json field = readState("field.json");
    EXPECT_EQ(field["scene"].integer(), 1);
    EXPECT_EQ(field["money"].integer(), 1234);
    EXPECT_EQ(field["lastSlot"].integer(), 1);
    EXPECT_EQ(field["party"][1]["name"].str(), pf::cp932ToUtf8("トート"));
}

TEST_F(Replay, CancelOnTheSlotScreenReturnsToLoad) {
    const ReplayRun r = replay("wait 5\npress Down\npress Z\npress Down\npress X\nstate s.json\n");
    ASSERT_EQ(r.exitCode, 0) << r.err;
    const Json s = readState("s.json");
    EXPECT_EQ(s["title"]["mode"].integer(), 0);
    EXPECT_EQ(s["title"]["cursor"].integer(), 1);
}

TEST_F(Replay, BadScriptsAreReportedWithTheirLine) {
    const ReplayRun r = replay("wait 5\npress Q9\n");
    EXPECT_EQ(r.exitCode, 2);
    EXPECT_NE(r.err.find("script.txt:2: unknown key 'Q9'"), std::string::npos) << r.err;
    EXPECT_EQ(r.out, "") << "nothing is played";
}

// How a run ends: its status, what went wrong, and the log's last line with
// the frames of every game played (those before a restart too), also when
// the run stopped early.
TEST_F(Replay, EveryRunEndsWithItsStatusAndTheFramesPlayed) {
    struct Case {
        std::string script;
        int status;
        std::string error;
        std::string lastLine;
    };
    // Status 0 is a complete run, 1 a failed check, 2 a script or file error. Totals add up across
    // a restart (3 + 4 = 7), while the frame in an error counts from the latest start, hence frame
    // 2 with a total of 5. At 60 frames a second, 3700 frames are 61 whole seconds.
    const Case cases[] = {
        {"wait 3\nrestart\nwait 4\n", 0, "", "script.txt: 7 frames (0 min 0 s of play)\n"},
        {"hold 3700 X\n", 0, "", "script.txt: 3700 frames (1 min 1 s of play)\n"},
        {"wait 3\nstate no/such/folder/s.json\nwait 5\n", 2, "script.txt:2: cannot write no/such/folder/s.json",
         "script.txt: 3 frames (0 min 0 s of play)\n"},
        {"wait 2\nshot no/such/folder/s.png\n", 2, "script.txt:2: cannot write no/such/folder/s.png",
         "script.txt: 2 frames (0 min 0 s of play)\n"},
        {"wait 3\nrestart\nwait 2\nexpect scene 9\nwait 5\n", 1,
         "script.txt:4: expect scene: '9' wanted, the state has '0' (frame 2, scene 0)",
         "script.txt: 5 frames (0 min 0 s of play)\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.script);
        const ReplayRun r = replay(c.script);
        EXPECT_EQ(r.exitCode, c.status);
        // Searching for an empty string succeeds in any text, so a run without an error needs this
        // exact comparison.
        if (c.error.empty()) {
            EXPECT_EQ(r.err, "");
        }
        EXPECT_NE(r.err.find(c.error), std::string::npos) << r.err;
        // The ASSERT guards the subtraction below, which would wrap around if the output were
        // shorter than the expected line.
        ASSERT_GE(r.out.size(), c.lastLine.size());
        EXPECT_EQ(r.out.substr(r.out.size() - c.lastLine.size()), c.lastLine) << r.out;
    }
    const ReplayRun missing = replayFile("no-such-script.txt");
    EXPECT_EQ(missing.exitCode, 2);
    EXPECT_NE(missing.err.find("cannot open script no-such-script.txt"), std::string::npos) << missing.err;
}

}  // namespace

}  // namespace bw
