// Experience thresholds, level-ups and the growth of the statistics.
#include <climits>
#include <string>

#include <gtest/gtest.h>

#include "rules/catalog.h"
#include "rules/growth.h"
#include "rules/party.h"
#include "test_support.h"

namespace bw {

namespace {

// Pins the arithmetic that turns experience into levels and levels into statistics. The plain
// tests feed the threshold function, the table lookup and a single level's growth with hand-worked
// numbers. The party tests then run the level check, which compares a member's experience with the
// threshold of the present level and, once it is exceeded, raises the level, applies the growth
// and refills the member. The last test reads a table from a file written on the spot. Members are
// set up by hand, so the expected values follow from the numbers in each test.
TEST(Growth, ExperienceThresholds) {
    const std::pair<int, int64_t> table[] = {{1, 1},       {2, 12},       {3, 42},         {4, 100},       {5, 197},
                                             {10, 1604},   {20, 13049},   {50, 208415},    {99, 1644432}};
    for (const auto& [level, threshold] : table) EXPECT_EQ(expThreshold(level), threshold) << level;
    EXPECT_EQ(expThreshold(0), 0);
    EXPECT_EQ(expThreshold(-3), 0);
    EXPECT_GT(expThreshold(INT_MAX), int64_t{INT32_MAX});  // no level that high is ever reached
}

// The five statistics as one value, so that a single comparison covers them all and a point given
// to the wrong one also fails the test.
struct Stats {
    int32_t strength, vitality, magic, speed, luck;
    bool operator==(const Stats&) const = default;
};

Stats statsOf(const PartyMember& m) { return {m.strength, m.vitality, m.magic, m.speed, m.luck}; }

// Character 0 by default, so growth reads tables[0]. The base maxima of 100 and 40 are what the
// expected HP and MP gains are added to.
PartyMember memberWith(Stats s, int level, int characterNumber = 0) {
    PartyMember m;
    m.strength = s.strength;
    m.vitality = s.vitality;
    m.magic = s.magic;
    m.speed = s.speed;
    m.luck = s.luck;
    m.level = level;
    m.characterNumber = characterNumber;
    m.baseMaxHp = 100;
    m.baseMaxMp = 40;
    return m;
}

// A level hands out three points one at a time, measuring the lag behind the table's row again
// after each. HP grows by 10 plus one per point that went to vitality, MP by 5 plus one per point
// that went to magic: three points in magic give 5 + 3 = 8. With every statistic above its target,
// strength takes all three.
TEST(Growth, PointsGoToTheStatisticThatLagsMost) {
    GrowthTables tables;
    // Row 1 serves level 10, the level given to the members below.
    tables.tables[0][1] = {20, 20, 20, 20, 20};
    struct Case {
        const char* what;
        Stats before;
        Stats after;
        int hpGain, mpGain;
    };
    const Case cases[] = {
        // 10 against 8, then 9 against 8, then 8 ties 8 and the later one wins.
        {"example", {10, 12, 14, 16, 18}, {12, 13, 14, 16, 18}, 11, 5},
        {"all above", {30, 30, 30, 30, 30}, {33, 30, 30, 30, 30}, 10, 5},
        {"speed at target", {30, 30, 30, 20, 30}, {30, 30, 30, 23, 30}, 10, 5},
        {"magic behind", {20, 20, 10, 20, 20}, {20, 20, 13, 20, 20}, 10, 8},
        {"ties go to the later statistic", {19, 20, 20, 20, 19}, {20, 20, 20, 20, 21}, 10, 5},
    };
    for (const Case& c : cases) {
        PartyMember m = memberWith(c.before, 10);
        applyLevelGrowth(m, tables);
        EXPECT_EQ(statsOf(m), c.after) << c.what;
        EXPECT_EQ(m.baseMaxHp, 100 + c.hpGain) << c.what;
        EXPECT_EQ(m.baseMaxMp, 40 + c.mpGain) << c.what;
    }
}

// A row covers ten levels: level 9 reads row 0 and level 95 row 9. Levels outside the table are
// held to its first or last row, while a character number without a table gets a row of zeros.
TEST(Growth, RowsByLevelAndCharactersWithoutATable) {
    GrowthTables tables;
    tables.tables[1][0] = {1, 1, 1, 1, 1};
    tables.tables[1][9] = {9, 9, 9, 9, 9};
    EXPECT_EQ(tables.rowFor(1, 9), (GrowthRow{1, 1, 1, 1, 1}));
    EXPECT_EQ(tables.rowFor(1, 95), (GrowthRow{9, 9, 9, 9, 9}));
    EXPECT_EQ(tables.rowFor(1, 250), (GrowthRow{9, 9, 9, 9, 9}));  // beyond the table: its last row
    EXPECT_EQ(tables.rowFor(1, -4), (GrowthRow{1, 1, 1, 1, 1}));
    EXPECT_EQ(tables.rowFor(-1, 5), GrowthRow{});
    EXPECT_EQ(tables.rowFor(7, 5), GrowthRow{});

    PartyMember stranger = memberWith({5, 5, 5, 5, 5}, 3, 7);
    applyLevelGrowth(stranger, tables);
    // With zero targets every 5 is already above its goal, so all three points land in strength: 5
    // + 3 = 8.
    EXPECT_EQ(statsOf(stranger), (Stats{8, 5, 5, 5, 5}));

    // Growth stops at the largest 32-bit value; a plain addition would overflow here.
    PartyMember strong = memberWith({INT32_MAX, INT32_MAX, INT32_MAX, INT32_MAX, INT32_MAX}, 3, 7);
    strong.baseMaxHp = INT32_MAX;
    applyLevelGrowth(strong, tables);
    EXPECT_EQ(strong.strength, INT32_MAX);
    EXPECT_EQ(strong.baseMaxHp, INT32_MAX);
}

// A party whose tables stay at their defaults. The skills are declared before the party because
// members are constructed in that order and the party is built from them.
class LevelUps : public ::testing::Test {
protected:
    // The tests keep the returned reference while adding further members, so a member must not
    // move when the party grows.
    PartyMember& add(int level, int exp) {
        PartyMember& m = appendEmptyMember(party);
        m.level = level;
        m.exp = exp;
        m.baseMaxHp = 50;
        m.baseMaxMp = 20;
        return m;
    }
    SkillCatalog skills;
    PartyRecord party{skills};
    GrowthTables tables;
};

// Experience must exceed the threshold, not just reach it: 1 against 1 leaves the first member
// waiting, 2 against 1 lifts the second. The third has 50, which passes 1, 12 and 42 in three
// separate calls and stops at 100.
TEST_F(LevelUps, OneLevelPerCallAndAFullRecovery) {
    PartyMember& waiting = add(1, 1);
    PartyMember& ready = add(1, 2);
    ready.dead = ready.poisoned = ready.paralysed = ready.confused = 1;
    PartyMember& far = add(1, 50);
    EXPECT_TRUE(checkLevelUps(party, tables));
    EXPECT_EQ(waiting.level, 1);
    EXPECT_EQ(waiting.levelUpFlag, 0);
    EXPECT_EQ(ready.level, 2);
    EXPECT_EQ(ready.levelUpFlag, 1);
    // All targets 0: ties go to the later statistic, so luck, speed, magic.
    EXPECT_EQ(statsOf(ready), (Stats{0, 0, 1, 1, 1}));
    EXPECT_EQ(ready.baseMaxHp, 60);
    EXPECT_EQ(ready.maxHp, 60);
    EXPECT_EQ(ready.hp, 60);
    // 20 + 5, and one more for the point that went to magic.
    EXPECT_EQ(ready.mp, 26);
    EXPECT_EQ(ready.battleMp, 26);
    EXPECT_EQ(ready.dead + ready.poisoned + ready.paralysed + ready.confused, 0);
    EXPECT_EQ(far.level, 2);
    EXPECT_TRUE(checkLevelUps(party, tables));
    EXPECT_EQ(far.level, 3);
    EXPECT_TRUE(checkLevelUps(party, tables));
    EXPECT_EQ(far.level, 4);
    EXPECT_EQ(ready.level, 2);
    EXPECT_FALSE(checkLevelUps(party, tables));  // 50 is not above 100
    EXPECT_EQ(far.level, 4);
}

class GrowthFile : public ScratchDirTest {};

// The blank line between the rows takes up no row of its own, and the columns missing from the
// short row are read as 0.
TEST_F(GrowthFile, ReadsRowsAfterTwoHeaders) {
    writeFile("Brasswillow/data/growtable/growtable03.csv", "title\n力,体,魔,速,運\n8,11,22,18,14\n\n12,16,31\n");
    GrowthTables tables;
    tables.tables[3][2] = {7, 7, 7, 7, 7};
    readGrowthTable(3, tables);
    EXPECT_EQ(tables.tables[3][0], (GrowthRow{8, 11, 22, 18, 14}));
    EXPECT_EQ(tables.tables[3][1], (GrowthRow{12, 16, 31, 0, 0}));
    EXPECT_EQ(tables.tables[3][2], (GrowthRow{7, 7, 7, 7, 7}));  // rows the file lacks stay
    readGrowthTable(9, tables);  // no table, no file read
    readGrowthTable(-1, tables);
}

}  // namespace

}  // namespace bw
