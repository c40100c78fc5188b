// Damaged, hand-edited and missing files never lock, hang or lie: the
// settings file, story scripts, save slots and the files the game looks for
// at start, played through the replay driver.
#include <cmath>
#include <filesystem>
#include <functional>
#include <string>

#include <gtest/gtest.h>

#include "scenes/shared/battle_backgrounds.h"
#include "rules/catalog.h"
#include "rules/item_count_list.h"
#include "rules/monad_catalog.h"
#include "rules/growth.h"
#include "rules/party.h"
#include "core/sound_list.h"
#include "platform/platform.h"
#include "core/settings.h"
#include "test_support.h"

namespace bw {

namespace {

namespace fs = std::filesystem;

class BadFiles : public OverlayDataDirTest {};

TEST_F(BadFiles, ADamagedSettingsFileStillLetsThePlayerStart) {
    writeFile("SystemFile.dat", std::string(18, '\xff'));
    const ReplayRun r = replay("wait 5\npress Down\npress Down\npress Z\nwait 2\nstate config.json\n"
                         "press Right\npress X\nwait 2\npress Up\npress Up\npress Z\nwait 30\nstate s.json\n");
    ASSERT_EQ(r.exitCode, 0) << r.err;
    const Json config = readState("config.json");
    EXPECT_EQ(config["settings"]["decideButton"].integer(), 0);
    EXPECT_EQ(config["settings"]["storySpeed"].integer(), 0);
    EXPECT_EQ(readState("s.json")["scene"].integer(), 4) << "Z left the title for the opening";
    const std::string saved = readFile("SystemFile.dat");
    ASSERT_EQ(saved.size(), 18u);
    EXPECT_EQ(saved.substr(0, 16), le32(0) + le32(51) + le32(0) + le32(0)) << "written back in range";
}

TEST_F(BadFiles, AStoryLongerOnPaperThanInTheFileEnds) {
    overlay("story");
    fs::remove("Brasswillow/story/movie01.csv");
    writeFile("Brasswillow/story/movie01.csv", "2147483647,0\n1\n1\nはじめ,2,NULL\nおわり,NULL,NULL\n");
    const ReplayRun r = replay("wait 5\npress Z\nwait 700\nstate s.json\n");
    ASSERT_EQ(r.exitCode, 0) << r.err;
    EXPECT_EQ(readState("s.json")["scene"].integer(), 1) << "the opening ended after its two lines";
    EXPECT_NE(readFile("Log.txt").find("2147483647 lines declared, 2 found"), std::string::npos);
}

TEST_F(BadFiles, AStoryOfUnknownKindEndsAsWhoStartedIt) {
    overlay("story");
    fs::remove("Brasswillow/story/movie01.csv");
    writeFile("Brasswillow/story/movie01.csv", "1,0\n5\n1\nひとつ,2,NULL\n");
    writeFile("Brasswillow/story/odd.csv", "1,1\n5\n2\nひとつ,2,NULL\n");
    ReplayRun r = replay("wait 5\npress Z\nwait 400\nstate s.json\n");
    ASSERT_EQ(r.exitCode, 0) << r.err;
    EXPECT_EQ(readState("s.json")["scene"].integer(), 1) << "started by the title: a new game";
    r = replay("story story/odd.csv\nwait 400\nstate s.json\n");
    ASSERT_EQ(r.exitCode, 0) << r.err;
    EXPECT_EQ(readState("s.json")["scene"].integer(), 0) << "started by a map: back to the title";
    EXPECT_NE(readFile("Log.txt").find("unknown story kind"), std::string::npos);
}

TEST_F(BadFiles, ARefusedSlotSaysSoAndLeavesNothingBehind) {
    // A slot whose play time is not a number, and one whose map is outside
    // the data directory: both shown as unreadable, decide says so.
    std::string slot = le32(0) + le32(1) + le32(-1) + le32(-1);
    const double nan = std::nan("");
    slot += std::string(reinterpret_cast<const char*>(&nan), 8);
    slot += std::string(2000, '\0');
    writeFile("Slot1.bin", slot);
    const ReplayRun r = replay("wait 5\npress Down\npress Z\nwait 2\nstate list.json\npress Z\nstate popup.json\n"
                         "press Z\nstate closed.json\n");
    ASSERT_EQ(r.exitCode, 0) << r.err;
    EXPECT_EQ(readFile("list.json").find("nan"), std::string::npos) << "valid JSON: no not-a-number";
    EXPECT_EQ(readState("list.json")["playSeconds"].integer(), 0);
    const Json popup = readState("popup.json");
    EXPECT_TRUE(popup["title"]["slotPopup"].flag()) << "decide on a refused slot says so";
    EXPECT_EQ(popup["scene"].integer(), 0);
    EXPECT_FALSE(readState("closed.json")["title"]["slotPopup"].flag());
    EXPECT_NE(readFile("Log.txt").find("Slot1.bin is not loaded"), std::string::npos);
}

// Each reader of a file the game cannot do without stops the game with exit
// code 1 and the file's name when the file is missing; a missing file is
// never read as empty.
class MissingFiles : public ScratchDirTest {};

TEST_F(MissingFiles, EachReaderStopsTheGameNamingItsFile) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    struct Case {
        const char* reader;
        std::function<void()> read;
        const char* named;  // what the message names
    };
    const std::string skillLine = "0,x,5.9,2,120,1,30,12,0,10,20,14,12,7,150,99,0,data/chara/gone.csv,0,0,0";
    const Case cases[] = {
        {"item catalog", [] { ItemCatalog().load("data/Item/item_all.csv"); }, "Brasswillow/data/Item/item_all.csv"},
        {"skill catalog", [] { SkillCatalog().load("data/skill/skill_all.csv"); }, "Brasswillow/data/skill/skill_all.csv"},
        {"item list",
         [] {
             ItemCountList list;
             readItemCountList(list, "data/Item/itemdata_ini.csv");
         },
         "itemdata_ini.csv"},
        {"monad file", [] { MonadCatalog().load("data/monad/none.csv"); }, "none.csv"},
        {"initial monads",
         [] {
             MonadCatalog monads;
             readInitialMonads(monads);
         },
         "monad_ini.csv"},
        {"growth table",
         [] {
             GrowthTables tables;
             readGrowthTable(0, tables);
         },
         "growtable00.csv"},
        {"party start",
         [] {
             SkillCatalog skills;
             PartyRecord party{skills};
             readPartyStart(party);
         },
         "chara_data.csv"},
        {"joining member",
         [] {
             SkillCatalog skills;
             PartyRecord party{skills};
             GrowthTables tables;
             addMemberFromFile("data/chara/none.csv", party, tables);
         },
         "none.csv"},
        {"a member's skill list",
         [&skillLine] {
             SkillCatalog skills;
             PartyRecord party{skills};
             PartyMember member;
             readCharacterLine(party, skillLine, member);
         },
         "gone.csv"},
        {"sound list", [] { SoundList("data/BGM.csv", pf::SoundLoad::Stream); }, "Brasswillow/data/BGM.csv"},
    };
    for (const Case& c : cases) EXPECT_EXIT(c.read(), ::testing::ExitedWithCode(1), c.named) << c.reader;
}

// Every file of a fixed name that the game reads, whenever in play it reads
// it, is looked for at start: a missing one stops the game before its first
// frame, with the message of its reader and the file named, never in the
// middle of play.
TEST_F(BadFiles, AMissingFixedFileStopsTheGameAtStart) {
    struct Case {
        const char* file;     // in the data directory
        const char* message;  // the message box's text; nullptr: "file open error!!"
    };
    const Case cases[] = {
        {"data/BGM.csv", nullptr},
        {"data/SE.csv", nullptr},
        {"data/skill/skill_all.csv", nullptr},
        {"data/Item/item_all.csv", nullptr},
        {"data/monad/monad_all.csv", "モナドのファイルがありません"},
        {"data/monad/monad_ini.csv", "モナドの初期ファイルがありません"},
        {"data/chara_data.csv", nullptr},
        {"data/Item/itemdata_ini.csv", "アイテムのファイルがありません"},
        {"story/movie01.csv", nullptr},
        {"data/map/01_laboratory/01_laboratory_06_info.csv", "マップ情報のファイルが読み込めません"},
        {"data/skill/EffectGraphic.csv", "スキルのファイルがありません"},
        {"data/standing/alice.csv", nullptr},
        {"data/standing/wizard01.csv", nullptr},
        {"data/Item/shop_item.csv", "アイテムのファイルがありません"},
        {"data/ShopTalk.csv", "クロウリーのアイテム屋のファイルがありません"},
        {"data/WorldMap.csv", "ワールドマップに関するファイルが読み込めません"},
    };
    for (const Case& c : cases) {
        const fs::path file = fs::path("Brasswillow") / c.file;
        overlay(fs::path(c.file).parent_path().string());
        fs::rename(file, file.string() + ".away");
        fs::remove("s.json");
        const ReplayRun r = replay("wait 1\nstate s.json\n");
        EXPECT_EQ(r.exitCode, 1) << c.file;
        EXPECT_FALSE(fs::exists("s.json")) << c.file << ": stopped before the first frame";
        EXPECT_NE(r.err.find("missing data file: " + file.string()), std::string::npos) << c.file << r.err;
        if (c.message) {
            EXPECT_NE(r.err.find("error: " + pf::cp932ToUtf8(c.message)), std::string::npos) << c.file << r.err;
        } else {
            EXPECT_EQ(readFile("out.txt"), "file open error!!\n") << c.file;
        }
        fs::rename(file.string() + ".away", file);
    }
}

// The large backgrounds are looked for at start and decoded only when a
// scene first draws them; a missing one is reported then and draws nothing,
// and the game plays on.
TEST_F(BadFiles, AMissingBackgroundIsReportedAtStartAndDrawsNothing) {
    overlay("paint/08background");
    fs::remove("Brasswillow/paint/08background/tree.jpg");  // background 3
    {
        DataReports reports;
        const BattleBackgrounds backgrounds;
        EXPECT_EQ(reports.lines.size(), 1u);
        EXPECT_EQ(reports.count("Brasswillow/paint/08background/tree.jpg"), 1);
        for (int n = 0; n < kBackgroundCount; ++n) EXPECT_FALSE(backgrounds.decoded(n)) << n;

        pf::setBlendMode(pf::Blend::None);
        pf::clearScreen();
        backgrounds.draw(3);
        auto drawn = [] {
            int lit = 0;
            for (int y = 0; y < pf::kScreenHeight; y += 16)
                for (int x = 0; x < pf::kScreenWidth; x += 16) lit += pf::headless::pixel(x, y) != 0;
            return lit;
        };
        EXPECT_EQ(drawn(), 0) << "a missing background draws nothing";
        backgrounds.draw(2);
        EXPECT_GT(drawn(), 0);
        EXPECT_TRUE(backgrounds.decoded(2));
        EXPECT_FALSE(backgrounds.decoded(4)) << "only what has been drawn is decoded";
        EXPECT_EQ(reports.lines.size(), 1u) << "reported once, at start";
    }

    const ReplayRun r = replay("wait 1\nstate s.json\n");
    ASSERT_EQ(r.exitCode, 0) << r.err;
    EXPECT_NE(readFile("Log.txt").find("paint/08background/tree.jpg: the picture is missing"), std::string::npos);
}

}  // namespace

}  // namespace bw
