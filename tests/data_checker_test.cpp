// The data checker on the demo data with one planted fault at a time: the
// fault is reported at its own file and line, and nowhere else.
#include <sys/wait.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/platform.h"
#include "tests/test_support.h"
#include "tools/check/checker.h"

namespace bw {

namespace {

namespace fs = std::filesystem;

// A place in the data and what the report there must say.
struct Expected {
    std::string file;
    int line = 0;
    std::string says;
};

// Reading and planting faults in the copy of the data.
fs::path data(const std::string& file) { return fs::path("Brasswillow") / file; }

std::vector<std::string> lines(const std::string& file) {
    std::vector<std::string> out;
    std::ifstream in(data(file), std::ios::binary);
    for (std::string line; std::getline(in, line);) {
        if (!line.empty() && line.back() == '\r') line.pop_back();
        out.push_back(line);
    }
    return out;
}
void write(const std::string& file, const std::vector<std::string>& text) {
    std::ofstream out(data(file), std::ios::binary | std::ios::trunc);
    for (const std::string& line : text) out << line << "\n";
}
// The number (from 1) of the first line holding `part`.
int lineWith(const std::string& file, const std::string& part) {
    const std::vector<std::string> text = lines(file);
    for (size_t i = 0; i < text.size(); ++i)
        if (text[i].find(part) != std::string::npos) return static_cast<int>(i) + 1;
    ADD_FAILURE() << file << " has no line with " << part;
    return 0;
}
void replaceLine(const std::string& file, int line, const std::string& text) {
    std::vector<std::string> all = lines(file);
    all.at(static_cast<size_t>(line - 1)) = text;
    write(file, all);
}
// Replaces the first `from` on line `line` with `to`.
void edit(const std::string& file, int line, const std::string& from, const std::string& to) {
    std::vector<std::string> all = lines(file);
    std::string& text = all.at(static_cast<size_t>(line - 1));
    const size_t at = text.find(from);
    ASSERT_NE(at, std::string::npos) << file << " line " << line << " has no " << from;
    text.replace(at, from.size(), to);
    write(file, all);
}
// Sets field `k` (from 0) of line `line`.
void setField(const std::string& file, int line, size_t k, const std::string& value) {
    std::vector<std::string> all = lines(file);
    std::string& text = all.at(static_cast<size_t>(line - 1));
    std::vector<std::string> fields;
    for (size_t start = 0;;) {
        const size_t comma = text.find(',', start);
        fields.push_back(text.substr(start, comma == std::string::npos ? std::string::npos : comma - start));
        if (comma == std::string::npos) break;
        start = comma + 1;
    }
    ASSERT_LT(k, fields.size()) << file << " line " << line;
    fields[k] = value;
    text.clear();
    for (size_t i = 0; i < fields.size(); ++i) text += (i ? "," : "") + fields[i];
    write(file, all);
}
// Adds a line at the end and raises the count at the start of line 1.
int appendCounted(const std::string& file, const std::string& text) {
    std::vector<std::string> all = lines(file);
    const size_t digits = all.at(0).find_first_not_of("0123456789");
    const int count = std::stoi(all[0].substr(0, digits));
    all[0] = std::to_string(count + 1) + all[0].substr(std::min(digits, all[0].size()));
    all.push_back(text);
    write(file, all);
    return static_cast<int>(all.size());
}

// A scratch working directory whose "Brasswillow/" is a copy of the demo
// data: the text files are copied, pictures and sounds are links (a fault
// in them is planted by replacing the link).
class DataCheckerTest : public ScratchDirTest {
protected:
    void SetUp() override {
        ScratchDirTest::SetUp();
        if (!pf::isHeadless()) {
            pf::Options options;
            options.backend = pf::Backend::Headless;
            ASSERT_EQ(pf::init(options), 0);
        }
        const fs::path demo = fs::path(BRASSWILLOW_GAME_DIR) / "Brasswillow";
        for (const fs::directory_entry& entry : fs::recursive_directory_iterator(demo)) {
            const fs::path here = "Brasswillow" / entry.path().lexically_relative(demo);
            if (entry.is_directory()) {
                fs::create_directories(here);
            } else if (entry.path().extension() == ".csv") {
                fs::copy_file(entry.path(), here);
            } else {
                fs::create_symlink(entry.path(), here);
            }
        }
    }

    static std::vector<check::Finding> errors() {
        std::vector<check::Finding> out;
        for (check::Finding& f : check::checkDataDirectory())
            if (f.severity == check::Severity::Error) out.push_back(std::move(f));
        return out;
    }
};

std::string listed(const std::vector<check::Finding>& findings) {
    std::string out;
    for (const check::Finding& f : findings) out += "\n  " + check::formatFinding(f, "");
    return out;
}

// The demo data itself is checked by the program, as its own test
// (data_checker_demo); here faults are planted in a copy of it.

// One fault of each kind: it plants the fault and says where it must be
// reported.
struct Fault {
    const char* name;
    std::function<Expected()> plant;
};

class PlantedFault : public DataCheckerTest, public ::testing::WithParamInterface<Fault> {};

const char* const kLabEvents = "data/map/01_laboratory/01_laboratory_03_event.csv";
const char* const kLabInfo = "data/map/01_laboratory/01_laboratory_06_info.csv";
const char* const kGateScript = "data/map/06_rift/06_rift_05_script_05.csv";
const char* const kBedScript = "data/map/01_laboratory/01_laboratory_05_script_bed.csv";
const char* const kVillageEvents = "data/map/02_village/02_village_03_event.csv";
const char* const kVillageWalkers = "data/map/02_village/02_village_02_walker.csv";

const Fault kFaults[] = {
    {"RequiredFileMissing",
     [] {
         fs::remove("Brasswillow/data/Item/shop_item.csv");
         return Expected{"data/Item/shop_item.csv", 0, "missing"};
     }},
    {"WorldMapEmpty",
     [] {
         // The maps are then reached from the first map's exits alone.
         write("data/WorldMap.csv", {});
         return Expected{"data/WorldMap.csv", 0, "no destinations"};
     }},
    {"ScriptMissing",
     [] {
         const int line = lineWith(kLabEvents, "script_bed.csv");
         edit(kLabEvents, line, "script_bed.csv", "script_nap.csv");
         return Expected{kLabEvents, line, "script_nap.csv does not exist"};
     }},
    {"FileUnreadable",
     [] {
         // A folder named by the gate keeper's script alone (several
         // scripts name nobody.csv).
         const int line = lineWith(kGateScript, "gatekeeper.csv");
         edit(kGateScript, line, "gatekeeper.csv", "gatehouse.csv");
         fs::create_directory("Brasswillow/data/standing/gatehouse.csv");
         return Expected{kGateScript, line, "gatehouse.csv is not a file"};
     }},
    {"PictureMissing",
     [] {
         const std::string file = "data/standing/alice.csv";
         edit(file, 6, "alice.png", "alicia.png");
         return Expected{file, 6, "alicia.png does not exist"};
     }},
    {"PictureNotAPicture",
     [] {
         fs::remove("Brasswillow/paint/03StandPic/alice.png");
         write("paint/03StandPic/alice.png", {"not a picture"});
         return Expected{"data/standing/alice.csv", 6, "cannot be read as a picture"};
     }},
    {"SoundMissing",
     [] {
         replaceLine("data/SE.csv", 2, "sound/se/nothing.wav");
         return Expected{"data/SE.csv", 2, "nothing.wav does not exist"};
     }},
    {"CatalogCountDoesNotMatch",
     [] {
         const std::string file = "data/Item/item_all.csv";
         const std::vector<std::string> text = lines(file);
         const int count = std::stoi(text.at(0));
         setField(file, 1, 0, std::to_string(count + 1));
         return Expected{file, 1, "items declared"};
     }},
    {"ScriptCountDoesNotMatch",
     [] {
         replaceLine(kBedScript, 1, "3");
         return Expected{kBedScript, 1, "3 lines declared, 2 follow"};
     }},
    {"CountBeyondTheBag",
     [] {
         setField("data/Item/itemdata_ini.csv", 1, 1, "1000");
         return Expected{"data/Item/itemdata_ini.csv", 1, "count 1000"};
     }},
    {"SkillUnknown",
     [] {
         replaceLine("data/chara/skill00.csv", 1, "999");
         return Expected{"data/chara/skill00.csv", 1, "skill 999 is not in"};
     }},
    {"ItemUnknown",
     [] {
         setField("data/Item/itemdata_ini.csv", 2, 0, "999");
         return Expected{"data/Item/itemdata_ini.csv", 2, "item 999 is not in"};
     }},
    {"MonadNotOwned",
     [] {
         const std::string file = "data/chara_data.csv";
         setField(file, 6, 18, "5");
         return Expected{file, 6, "monad 5 is not a monad the party has"};
     }},
    {"MapMissing",
     [] {
         const std::string file = "data/WorldMap.csv";
         const int line = lineWith(file, "02_village_06_info.csv");
         edit(file, line, "02_village_06_info.csv", "02_village_07_info.csv");
         return Expected{file, line, "02_village_07_info.csv does not exist"};
     }},
    {"EnemyGroupMissing",
     [] {
         const int line = appendCounted(
             kBedScript, "-1,0,NULL,NULL,0,NULL,NULL,NULL,NULL,1,data/enemy/nobody.csv");
         return Expected{kBedScript, line, "enemy group data/enemy/nobody.csv does not exist"};
     }},
    {"WordsOnABattleLine",
     [] {
         // The words would flash by for a few frames under the encounter's
         // white fade: they belong on a line before the battle.
         const int line = appendCounted(
             kBedScript, "-1,0,NULL,なにかいる！,0,NULL,NULL,NULL,NULL,1,data/enemy/forest01.csv");
         return Expected{kBedScript, line, "lost under the encounter flash"};
     }},
    {"SoundNumberOutsideTheList",
     [] {
         const int line = appendCounted(kBedScript, "-1,0,NULL,ガタン。,0,NULL,NULL,999,NULL,NULL");
         return Expected{kBedScript, line, "sound 999 is not in data/SE.csv"};
     }},
    {"ValueTheGameClamps",
     [] {
         setField(kVillageWalkers, 3, 4, "20");
         return Expected{kVillageWalkers, 3, "sprite sheet 20"};
     }},
    {"NameBeyondItsBytes",
     [] {
         setField(kVillageWalkers, 2, 0, std::string(70, 'a'));
         return Expected{kVillageWalkers, 2, "the name is 70 bytes"};
     }},
    {"WordsBeyondTheTalkBox",
     [] {
         setField(kVillageWalkers, 2, 1, "いち;に;さん;し");
         return Expected{kVillageWalkers, 2, "takes 4 lines"};
     }},
    {"LineBeyondTheLineBuffer",
     [] {
         setField(kVillageWalkers, 2, 1, std::string(300, 'a'));
         return Expected{kVillageWalkers, 2, "the line is"};
     }},
    {"StartOnABlockedTile",
     [] {
         setField(kLabInfo, 7, 0, "16");
         setField(kLabInfo, 8, 0, "16");
         return Expected{kLabInfo, 7, "the start position (16, 16)"};
     }},
    {"ArrivalInsideAnExit",
     [] {
         // The laboratory's exit to the village is a 2 x 1 tile area; the
         // village's exit back puts the party inside it.
         const int exitLine = lineWith(kLabEvents, "02_village_06_info.csv");
         const std::vector<std::string> text = lines(kLabEvents);
         const std::string& exitText = text.at(static_cast<size_t>(exitLine - 1));
         const size_t c1 = exitText.find(',');
         const size_t c2 = exitText.find(',', c1 + 1);
         const size_t c3 = exitText.find(',', c2 + 1);
         const int x = std::stoi(exitText.substr(c1 + 1)) + 16;
         const int y = std::stoi(exitText.substr(c2 + 1, c3 - c2 - 1)) + 16;
         const int line = lineWith(kVillageEvents, "01_laboratory_06_info.csv");
         setField(kVillageEvents, line, 8, std::to_string(x));
         setField(kVillageEvents, line, 9, std::to_string(y));
         return Expected{kVillageEvents, line, "inside an exit"};
     }},
    {"StoryStepNeverReached",
     [] {
         // A story event at a step far beyond the others: the steps between
         // are never reached.
         const int line = appendCounted(
             kLabEvents, "0,32,32,0,0,0,3,data/map/01_laboratory/01_laboratory_05_script_00.csv,0,0,50,0,50");
         return Expected{kLabEvents, line, "story step 50 is never reached"};
     }},
};

TEST_P(PlantedFault, IsReportedAtItsFileAndLineOnly) {
    const Expected expected = GetParam().plant();
    const std::vector<check::Finding> found = errors();
    ASSERT_FALSE(found.empty()) << "nothing reported; expected " << expected.file << ":" << expected.line;
    for (const check::Finding& f : found) {
        EXPECT_EQ(f.file + ":" + std::to_string(f.line), expected.file + ":" + std::to_string(expected.line))
            << listed(found);
    }
    const bool says = std::any_of(found.begin(), found.end(), [&](const check::Finding& f) {
        return f.message.find(expected.says) != std::string::npos;
    });
    EXPECT_TRUE(says) << "no report says \"" << expected.says << "\":" << listed(found);
}

INSTANTIATE_TEST_SUITE_P(DataChecker, PlantedFault, ::testing::ValuesIn(kFaults),
                         [](const ::testing::TestParamInfo<Fault>& info) { return std::string(info.param.name); });

// One place in two versions (another walker file, say) shares its event
// file: its pickups are one set, not flags used twice.
TEST_F(DataCheckerTest, MapsSharingAnEventFileShareTheirPickups) {
    std::vector<std::string> info = lines(kLabInfo);
    info.at(0) = "1,black";
    write("data/map/01_laboratory/01_laboratory_night_06_info.csv", info);
    // listed second, with the other destinations of step 0
    std::vector<std::string> world = lines("data/WorldMap.csv");
    world.insert(world.begin() + 2, "夜の研究所,data/map/01_laboratory/01_laboratory_night_06_info.csv,0,300,300");
    world.at(0) = std::to_string(world.size() - 1);
    write("data/WorldMap.csv", world);
    const std::vector<check::Finding> found = errors();
    EXPECT_TRUE(found.empty()) << listed(found);
}

// The program as authors run it: the report lines name the directory as
// given, and the exit status tells a clean directory from a faulty one.
TEST_F(DataCheckerTest, ProgramPrintsFileAndLineAndFailsOnErrors) {
    auto run = [](const std::string& dir) { return runProgram(BRASSWILLOW_CHECK_EXE, {dir}).exitCode; };
    replaceLine("data/SE.csv", 2, "sound/se/nothing.wav");
    EXPECT_EQ(run("Brasswillow"), 1);
    EXPECT_NE(readFile("out.txt").find("Brasswillow/data/SE.csv:2: sound sound/se/nothing.wav does not exist\n"),
              std::string::npos)
        << readFile("out.txt");
    // A fault of the file as a whole is shown without a line.
    fs::remove("Brasswillow/data/Item/shop_item.csv");
    EXPECT_EQ(run("./Brasswillow/"), 1);
    const std::string out = readFile("out.txt");
    EXPECT_NE(out.find("./Brasswillow/data/Item/shop_item.csv: "), std::string::npos) << out;
    EXPECT_EQ(out.find("shop_item.csv:0"), std::string::npos) << out;
    EXPECT_EQ(run("no-such-dir"), 2);
}

}  // namespace

}  // namespace bw
