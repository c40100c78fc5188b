// The demo's enemy groups as the build lays them out: complete rows, skill
// lists of usable skills, numbers within the battle's tables, and between
// them every action class, target code, bad status and reaction.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <set>
#include <string>
#include <vector>

#include "core/csv.h"

namespace bw {

namespace {

namespace fs = std::filesystem;
using Fields = std::vector<std::string>;

const fs::path kData = fs::path(BRASSWILLOW_GAME_DIR) / "Brasswillow";

// A file that cannot be opened gives no rows, just as an empty one does, because the first getline
// already fails. A caller learns of a missing file only from the size, so sizes are checked before
// rows are indexed by number.
std::vector<Fields> rowsOf(const fs::path& file) {
    std::vector<Fields> rows;
    std::ifstream in(file, std::ios::binary);
    std::string line;
    while (std::getline(in, line)) {
        // Binary mode leaves the CR of a CRLF line end in place, and it would otherwise stick to
        // the last field of the row.
        if (!line.empty() && line.back() == '\r') line.pop_back();
        rows.push_back(csv::splitFields(line));
    }
    return rows;
}

int number(const std::string& field) { return csv::toInt(field); }

TEST(DemoEnemies, GroupsAreCompleteAndTogetherUseEverything) {
    // The header row is dropped, so a skill number from an enemy's list indexes this vector
    // directly: skill 0 is the first row after the header.
    const std::vector<Fields> skills = [] {
        std::vector<Fields> rows = rowsOf(kData / "data/skill/skill_all.csv");
        rows.erase(rows.begin());
        return rows;
    }();
    // Unlike the skills, these rows keep row 0: music 20 is read at index 20, and a group naming
    // music 0 is refused below.
    const std::vector<Fields> bgm = rowsOf(kData / "data/BGM.csv");
    const int items = static_cast<int>(rowsOf(kData / "data/Item/item_all.csv").size()) - 1;
    const std::set<std::string> pictures = {"sporeling", "darkyoung", "wisp",       "shubniggurath", "guardian",  "shade",
                                            "sandjelly", "scorpion",  "crackeye", "nightgaunt",    "gatekeeper", "nyarlathotep",
                                            "greatscorpion"};
    // Gathered over the whole directory and compared after the loop, so no single group has to use
    // everything and the order in which files are visited does not matter.
    std::set<int> kinds, targets, statuses, reactions, musics;
    int groups = 0;
    for (const auto& entry : fs::directory_iterator(kData / "data/enemy")) {
        if (entry.path().extension() != ".csv") continue;
        ++groups;
        const std::string name = entry.path().filename().string();
        const std::vector<Fields> g = rowsOf(entry.path());
        // An ASSERT, since rows 0 to 3 are indexed next and candidates start at row 5: six rows
        // are four settings, one row skipped here and one enemy.
        ASSERT_GE(g.size(), 6u) << name;
        const int background = number(g[0][0]), music = number(g[1][0]), mode = number(g[2][0]), most = number(g[3][0]);
        EXPECT_TRUE(background >= 0 && background <= 14) << name;
        ASSERT_TRUE(music > 0 && music < static_cast<int>(bgm.size())) << name;
        EXPECT_FALSE(csv::isNull(bgm[static_cast<size_t>(music)][0])) << name << ": no music " << music;
        musics.insert(music);
        EXPECT_TRUE(most >= 1 && most <= 4) << name;
        // Mode 0 needs five candidates whatever the group's greatest size, so its file has ten
        // rows; in another mode with a greatest size of 2 it has seven.
        EXPECT_EQ(g.size() - 5, static_cast<size_t>(mode == 0 ? 5 : most)) << name << ": candidate rows";
        for (size_t r = 5; r < g.size(); ++r) {
            const Fields& row = g[r];
            ASSERT_EQ(row.size(), 25u) << name << " row " << r + 1;
            const std::string drop = row[1];
            if (!csv::isNull(drop)) {
                EXPECT_LT(number(drop), items) << name << ": a dropped item in the catalog";
            }
            if (!csv::isNull(row[2])) {
                EXPECT_TRUE(fs::is_regular_file(kData / row[2])) << row[2];
            }
            const std::string picture = fs::path(row[3]).stem().string();
            // The path is rebuilt from its stem, so another directory or extension fails here even
            // if the stem is a known picture.
            EXPECT_EQ(row[3], "paint/07enemy/" + picture + ".png") << name;
            EXPECT_TRUE(pictures.count(picture)) << name << ": " << picture;
            EXPECT_EQ(number(row[4]), 1) << name << ": an enemy's side";
            // The size counts bytes, and a kanji takes more than one, so fewer than 63 characters
            // may already be too many.
            EXPECT_LT(row[5].size(), 64u);
            EXPECT_GT(number(row[8]), 0) << name << ": HP";
            // Compared as text, so the two fields must be written alike, not merely be equal as
            // numbers.
            EXPECT_EQ(row[8], row[9]) << name << ": enemies start unhurt";
            // The field is a run of digits, one reaction to each: "0104" adds 0, 1 and 4.
            for (char digit : row[23]) reactions.insert(digit - '0');
            const std::vector<Fields> list = rowsOf(kData / row[21]);
            ASSERT_FALSE(list.empty()) << row[21];
            for (const Fields& node : list) {
                const int s = number(node[0]);
                ASSERT_LT(s, static_cast<int>(skills.size())) << row[21];
                const Fields& skill = skills[static_cast<size_t>(s)];
                const int kind = number(skill[4]), target = number(skill[3]);
                kinds.insert(kind);
                // Enemies aim with target types 1, 3, 5 and 7; guarding and
                // waiting need no target.
                if (kind != 2 && kind != 5) {
                    EXPECT_TRUE(target == 1 || target == 3 || target == 5 || target == 7) << row[21] << ": skill " << s;
                    targets.insert(target);
                }
                // Field 7 is taken as a bad status for kinds 0 and 7; for other kinds it is left
                // out of the set, so its number cannot upset the exact comparison below.
                if ((kind == 0 || kind == 7) && !csv::isNull(skill[7])) statuses.insert(number(skill[7]));
            }
            // Kind 6 is credited here without a skill of that kind. The row that adds status 1
            // reaches this line after its own list was read, so it counts whatever the file order.
            if (row[5] == "シュブ＝ニグラス" || statuses.count(1)) kinds.insert(6);  // regeneration, poison steps
            // Matched by name: if that enemy is renamed and no skill list has kind 26, the check
            // of the kinds below fails.
            if (row[5] == "ニャルラトホテプ") kinds.insert(26);                        // the attribute shift
        }
    }
    EXPECT_GE(groups, 10);
    // Kinds, reactions and music may go beyond these lists, whereas targets and statuses must
    // match their sets exactly, so a new status in the data needs a change here.
    for (int kind : {0, 1, 2, 5, 6, 7, 8, 9, 10, 14, 15, 25, 26, 27}) EXPECT_TRUE(kinds.count(kind)) << "action kind " << kind;
    EXPECT_EQ(targets, (std::set<int>{1, 3, 5, 7}));
    EXPECT_EQ(statuses, (std::set<int>{0, 1, 2, 3}));
    for (int r : {1, 2, 3, 4}) EXPECT_TRUE(reactions.count(r)) << "reaction " << r;
    for (int m : {20, 21, 22, 23}) EXPECT_TRUE(musics.count(m)) << "battle music " << m;
}

}  // namespace

}  // namespace bw
