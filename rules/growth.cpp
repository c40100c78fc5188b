/*
 * Levels members up from their experience and spends each level's points by the growth tables.
 * readGrowthTable must have filled a character's table first, otherwise its targets are 0.
 * checkLevelUps raises the level before calling applyLevelGrowth, which picks its row by the new
 * level, and restoreAfterGrowth follows so that it works from the grown values.
 */
#include "rules/growth.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "core/csv.h"
#include "rules/party.h"
#include "core/fatal.h"

namespace bw {

GrowthRow GrowthTables::rowFor(int characterNumber, int level) const {
    if (characterNumber < 0 || characterNumber >= kGrowthCharacters) return GrowthRow{};
    // Level 37 uses row 3; level 120 would give 12 and is held at 9.
    const int row = std::clamp(level / 10, 0, kGrowthRows - 1);
    return tables[static_cast<size_t>(characterNumber)][static_cast<size_t>(row)];
}

void readGrowthTable(int characterNumber, GrowthTables& tables) {
    if (characterNumber < 0 || characterNumber >= kGrowthCharacters) return;
    csv::DataFile file(std::string("Brasswillow/data/growtable/growtable0") + std::to_string(characterNumber) +
                       ".csv");
    if (!file.isOpen()) fatalFileOpenBox("成長テーブルのファイルがありません", file.path());
    std::string header;
    file.readLine(header);
    file.readLine(header);
    auto& table = tables.tables[static_cast<size_t>(characterNumber)];
    std::vector<std::string> fields;
    for (size_t r = 0; r < table.size() && file.readRecord(fields); ++r) {
        if (fields.size() < table[r].size()) {
            csv::reportDataProblem(file.where() + ": five targets expected; the missing ones read as 0");
        }
        for (size_t k = 0; k < table[r].size(); ++k) table[r][k] = csv::toInt(csv::fieldAt(fields, k));
    }
}

int64_t expThreshold(int level) {
    if (level < 1) return 0;
    const double value = 1.5185 * std::pow(static_cast<double>(level), 3.0239);
    // Converting a double beyond the int64 range is undefined, so huge values stop here.
    if (value >= 9.2e18) return std::numeric_limits<int64_t>::max();
    return static_cast<int64_t>(value);
}

bool checkLevelUps(PartyRecord& party, const GrowthTables& tables) {
    bool gained = false;
    for (auto& node : party.members) {
        PartyMember& member = *node;
        // One call raises a member by one level at most, however much experience is left over.
        // Level 1 needs 2 points, as its threshold truncates to 1.
        if (member.exp <= expThreshold(member.level)) continue;
        if (member.level == std::numeric_limits<int32_t>::max()) continue;
        ++member.level;
        member.levelUpFlag = 1;
        applyLevelGrowth(member, tables);
        restoreAfterGrowth(party, member);
        gained = true;
    }
    return gained;
}

void applyLevelGrowth(PartyMember& member, const GrowthTables& tables) {
    const GrowthRow targets = tables.rowFor(member.characterNumber, member.level);
    int32_t* const stats[5] = {&member.strength, &member.vitality, &member.magic, &member.speed, &member.luck};
    int choice = 0;
    for (int round = 0; round < 3; ++round) {
        int64_t differences[5];
        for (int k = 0; k < 5; ++k) differences[k] = static_cast<int64_t>(targets[static_cast<size_t>(k)]) - *stats[k];
        int64_t best = 0;
        if (differences[0] >= 0) {
            best = differences[0];
            choice = 0;
        }
        for (int k = 1; k < 5; ++k) {
            // Ties go to the later statistic, and one above its target is passed over. If all five
            // are above, the previous round's choice stands, or strength in the first round.
            // Differences 2, 0, 2, 1, 0 raise magic, then strength, then speed.
            if (differences[k] >= best) {
                best = differences[k];
                choice = k;
            }
        }
        *stats[choice] = csv::saturatingAdd(*stats[choice], 1);
        if (choice == 1) member.baseMaxHp = csv::saturatingAdd(member.baseMaxHp, 1);
        if (choice == 2) member.baseMaxMp = csv::saturatingAdd(member.baseMaxMp, 1);
    }
    member.baseMaxHp = csv::saturatingAdd(member.baseMaxHp, 10);
    member.baseMaxMp = csv::saturatingAdd(member.baseMaxMp, 5);
}

}  // namespace bw
