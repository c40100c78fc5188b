// Experience, levels and the growth of the five statistics. Every level gives
// three statistic points, each to the statistic that lags furthest behind the
// character's growth table.
#pragma once

#include <array>
#include <cstdint>

namespace bw {

class PartyMember;
struct PartyRecord;

constexpr int kGrowthCharacters = 5;
constexpr int kGrowthRows = 10;  // row r applies to levels 10r .. 10r + 9

// Targets for strength, vitality, magic, speed and luck.
using GrowthRow = std::array<int32_t, 5>;

class GrowthTables {
public:
    std::array<std::array<GrowthRow, kGrowthRows>, kGrowthCharacters> tables{};

    // The row that applies to a level. Levels of 100 and more use the last
    // row; a character number outside 0..4 has all targets 0.
    GrowthRow rowFor(int characterNumber, int level) const;
};

// Reads "Brasswillow/data/growtable/growtable0N.csv" into table N: two header
// lines, then up to ten rows of five targets. Rows the file lacks keep their
// contents. A missing file stops the game. Character numbers outside 0..4
// have no table and read nothing.
void readGrowthTable(int characterNumber, GrowthTables& tables);

// Experience above which a member of the level reaches the next one:
// trunc(1.5185 * level^3.0239); 0 for levels below 1.
int64_t expThreshold(int level);

// Raises by one level every member whose experience is above its threshold,
// with growth, recomputed values and a full recovery. True when any member
// gained a level.
bool checkLevelUps(PartyRecord& party, const GrowthTables& tables);

// The statistic gains of one level for a member whose level was just raised.
void applyLevelGrowth(PartyMember& member, const GrowthTables& tables);

}  // namespace bw
