// Party members: character lines, the party start file, joining members,
// derived values, the battle reset and recovery.
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "rules/catalog.h"
#include "rules/monad_catalog.h"
#include "rules/growth.h"
#include "rules/party.h"
#include "test_support.h"

namespace bw {

namespace {

// Skill rows used below: row -> {action kind, power}.
CatalogEntry skill(int actionKind, int power) {
    CatalogEntry entry;
    entry.actionKind = actionKind;
    entry.power = power;
    return entry;
}

// Gives a test an empty party with its own skill catalog in a scratch directory. Files are written
// under "Brasswillow/data/..." but named "data/..." in the calls and inside other files, so the
// rules add the front part themselves.
class PartyTest : public ScratchDirTest {
protected:
    void SetUp() override {
        ScratchDirTest::SetUp();
    }
    // A character line with the given columns 9 (status), 18 (skill list),
    // 19 (monad), 20 (affinity) and 21 (guard).
    static std::string line(const std::string& name, const std::string& hp, const std::string& status,
                            const std::string& skillList, int monad, const std::string& affinity,
                            const std::string& guard) {
        // The columns filled in here are the ones the reading test compares, among them a level of
        // 5.9 to show truncation. The line carries no newline, as the reader is handed a single
        // line.
        return "0," + name + ",5.9,2,120," + hp + ",30,12," + status + ",10,20,14,12,7,150,99,0," + skillList + "," +
               std::to_string(monad) + "," + affinity + "," + guard;
    }
    // Declared before `party`, which is built from it. Rows that a test fills in later still
    // count, because the party looks them up in this same object.
    SkillCatalog skills;
    PartyRecord party{skills};
};

TEST_F(PartyTest, ReadsACharacterLine) {
    // The blank line in the middle is skipped: the list read back is 0, 12, 15, 4.
    writeFile("Brasswillow/data/chara/skills.csv", "0\n12\n\n15\n4\n");
    writeFile("Brasswillow/data/monad/m3.csv", "h\n翠のモナド,説明,3\nh\n12,3\n15,7\n");
    // Has to come before the character line: reading that line marks monad 3 as equipped and works
    // out its progress, which needs the monad to be in the catalog.
    party.monads.load("data/monad/m3.csv");
    PartyMember member;
    readCharacterLine(party, line("ルカ", "104", "101", "data/chara/skills.csv", 3, "43", "2010"), member);
    EXPECT_EQ(member.side, 0);
    EXPECT_EQ(member.name, "ルカ");
    EXPECT_EQ(member.level, 5);  // decimal fractions are truncated
    EXPECT_EQ(member.characterNumber, 2);
    EXPECT_EQ(member.baseMaxHp, 120);
    EXPECT_EQ(member.hp, 104);
    EXPECT_EQ(member.baseMaxMp, 30);
    EXPECT_EQ(member.mp, 12);
    EXPECT_EQ(member.strength, 10);
    EXPECT_EQ(member.vitality, 20);
    EXPECT_EQ(member.magic, 14);
    EXPECT_EQ(member.speed, 12);
    EXPECT_EQ(member.luck, 7);
    EXPECT_EQ(member.exp, 150);
    EXPECT_EQ(member.command, 99);
    EXPECT_EQ(member.chosenEntry, 0);
    EXPECT_EQ(member.skills, (std::vector<int>{0, 12, 15, 4}));
    EXPECT_EQ(member.skillCount(), 4);
    EXPECT_EQ(member.equippedMonad, 3);
    EXPECT_EQ(party.monads.findById(3)->equipped, 1);
    EXPECT_EQ(party.monads.progressOf(3), 2);  // both teachings are already in the list
    // The digits are read from the right, so "43" gives attribute 0 the value 3 and attribute 1
    // the value 4. The guard "2010" is read the same way and becomes 0, 1, 0, 2.
    EXPECT_EQ(member.attributeAffinity, (std::array<int32_t, 8>{3, 4, 0, 0, 0, 0, 0, 0}));
    EXPECT_EQ(member.statusGuard, (std::array<int32_t, 4>{0, 1, 0, 2}));
}

TEST_F(PartyTest, StatusDigitsAndDeath) {
    struct Case {
        std::string status;
        std::string hp;
        int dead, poisoned, paralysed, confused;
    };
    // Only a digit 1 sets a status, so "2" sets none; the middle of three digits is paralysis, a
    // fourth digit sets none of the three, and a minus sign is ignored. Death comes from the HP
    // and not from the digits: "0.5" is truncated to 0 and the member counts as fallen.
    const Case cases[] = {
        {"101", "10", 0, 1, 0, 1}, {"2", "10", 0, 0, 0, 0},    {"10", "10", 0, 0, 1, 0},
        {"111", "0", 1, 1, 1, 1},  {"1000", "0.5", 1, 0, 0, 0}, {"-101", "10", 0, 1, 0, 1},
    };
    for (const Case& c : cases) {
        PartyMember member;
        // "NULL" in the skill column means that there is no list file, and the skills stay empty.
        readCharacterLine(party, line("x", c.hp, c.status, "NULL", 0, "0", "0"), member);
        EXPECT_EQ(member.dead, c.dead) << c.status;
        EXPECT_EQ(member.poisoned, c.poisoned) << c.status;
        EXPECT_EQ(member.paralysed, c.paralysed) << c.status;
        EXPECT_EQ(member.confused, c.confused) << c.status;
        EXPECT_TRUE(member.skills.empty());
    }
}

TEST_F(PartyTest, ShortLineReadsZeros) {
    PartyMember member;
    readCharacterLine(party, "0,ミラ,3", member);
    EXPECT_EQ(member.name, "ミラ");
    EXPECT_EQ(member.level, 3);
    EXPECT_EQ(member.hp, 0);
    // The missing HP column reads as 0, and a member with 0 HP is fallen.
    EXPECT_EQ(member.dead, 1);
    EXPECT_TRUE(member.skills.empty());

    PartyMember longName;
    readCharacterLine(party, "0," + std::string(100, 'n') + ",1", longName);
    // The name is cut to 63 bytes, not characters, since size() counts bytes.
    EXPECT_EQ(longName.name.size(), 63u);
}

TEST_F(PartyTest, DerivedValuesFollowTheExamples) {
    skills.entries = {skill(0, 10), skill(20, 5), skill(22, 5), skill(31, 10), skill(23, 10)};
    PartyMember m;
    m.baseMaxHp = 120;
    // Well above the maximum of 120 on purpose: recomputing must not pull the current HP down to
    // it.
    m.hp = 500;
    m.baseMaxMp = 30;
    m.mp = 3;
    m.strength = 10;
    m.vitality = 20;
    m.magic = 14;
    m.speed = 12;
    m.luck = 7;

    // With no steps or boosts attack is 3 x strength (30) and magic attack 3 x magic (42), while
    // the two defences equal vitality and magic.
    recomputeStats(party, m);
    EXPECT_EQ(m.maxHp, 120);
    EXPECT_EQ(m.maxMp, 30);
    EXPECT_EQ(m.attack, 30);
    EXPECT_EQ(m.magicAttack, 42);
    EXPECT_EQ(m.defence, 20);
    EXPECT_EQ(m.magicDefence, 14);
    EXPECT_EQ(m.accuracy, 229);  // trunc(2.4 + 227 + 0.5833...)
    EXPECT_EQ(m.evasion, 76);
    EXPECT_EQ(m.hp, 500);  // current values are never touched
    EXPECT_EQ(m.mp, 3);

    m.attackStep = 1;
    recomputeStats(party, m);
    EXPECT_EQ(m.attack, 36);  // trunc(30 * 1.2)

    // Back to 0 so that the guard is seen alone: it doubles both defences, 20 to 40 and 14 to 28.
    m.attackStep = 0;
    m.actionKind = 5;  // guarding
    recomputeStats(party, m);
    EXPECT_EQ(m.defence, 40);
    EXPECT_EQ(m.magicDefence, 28);

    m.actionKind = 0;
    // Boosts add up before they are applied: 120 x (1 + 0.5 + 0.5) = 240. Applied one after the
    // other they would give 270.
    m.skills = {0, 1, 1};  // two HP boosts of power 5
    recomputeStats(party, m);
    EXPECT_EQ(m.maxHp, 240);

    m.skills = {0, 2, 3, 4, 99, -1};  // rows outside the catalog add nothing
    // The speed step lowers accuracy and evasion alike, by the factor 0.8.
    m.speedStep = -1;
    m.defenceStep = 1;
    recomputeStats(party, m);
    EXPECT_EQ(m.attack, 45);     // trunc(3 * 10 * 1.5)
    // The order of truncation matters: 229.98 x 2 is cut to 459 first, then 459 x 0.8 = 367.2 is
    // cut to 367.
    EXPECT_EQ(m.accuracy, 367);  // trunc(trunc(229.98 * 2) * 0.8)
    EXPECT_EQ(m.defence, 48);    // trunc(trunc(20 * 2) * 1.2)
    EXPECT_EQ(m.evasion, 60);    // trunc(76 * 0.8)
}

TEST_F(PartyTest, PassiveAffinitiesAndGuards) {
    // 0: reflect fire, 1: void fire, 2: half ice, 3: weak ice, 4: weak thunder,
    // 5: poison immunity, 6: every immunity, 7: an attribute that does not exist
    skills.entries = {skill(11, 1), skill(12, 1), skill(13, 2), skill(16, 2),
                      skill(16, 3), skill(24, 1), skill(24, 99), skill(11, 8)};
    struct Case {
        std::vector<int> skills;
        std::array<int32_t, 8> affinity;
        std::array<int32_t, 4> guard;
    };
    // The affinity codes are 1 reflect, 2 void, 3 half and 4 weak, and the skill's power is the
    // attribute's index. Reflect wins over void, and half over weak, whichever comes first in the
    // list. Power 8 lies past the eight attributes (0 to 7) and changes nothing. For guards the
    // power is the status index, except that 99 sets all four to 2.
    const Case cases[] = {
        {{1}, {0, 2, 0, 0, 0, 0, 0, 0}, {}},  // the first skill counts too
        {{0, 1}, {0, 1, 0, 0, 0, 0, 0, 0}, {}},  // void never replaces reflect
        {{1, 0}, {0, 1, 0, 0, 0, 0, 0, 0}, {}},  // reflect replaces anything
        {{2, 3, 4}, {0, 0, 3, 4, 0, 0, 0, 0}, {}},
        {{3, 2}, {0, 0, 3, 0, 0, 0, 0, 0}, {}},  // weak, then half over it
        {{5}, {}, {0, 2, 0, 0}},
        {{6, 7}, {}, {2, 2, 2, 2}},
    };
    for (const Case& c : cases) {
        // A new member for each case, because recomputing builds on the affinities already stored
        // and earlier results would carry over.
        PartyMember m;
        m.skills = c.skills;
        recomputeStats(party, m);
        EXPECT_EQ(m.attributeAffinity, c.affinity);
        EXPECT_EQ(m.statusGuard, c.guard);
    }
    // A code 12 on an attribute whose affinity is already reflect leaves it.
    PartyMember reflecting;
    reflecting.attributeAffinity[1] = 1;
    reflecting.skills = {1};
    recomputeStats(party, reflecting);
    EXPECT_EQ(reflecting.attributeAffinity[1], 1);
}

TEST_F(PartyTest, HugeStatisticsDoNotOverflow) {
    // Power 50 multiplies the attack by 1 + 5 = 6, on top of the usual 3 x strength.
    skills.entries = {skill(22, 50)};
    PartyMember m;
    m.strength = INT32_MAX;
    m.baseMaxHp = INT32_MAX;
    m.vitality = INT32_MAX;
    m.speed = INT32_MAX;
    m.luck = INT32_MAX;
    // Guarding doubles the defence, which pushes it past the range as well.
    m.actionKind = 5;
    m.skills = {0};
    recomputeStats(party, m);
    // The results stop at INT32_MAX. Signed overflow is undefined in C++, so the capping has to
    // happen before the value is put back into 32 bits.
    EXPECT_EQ(m.attack, INT32_MAX);
    EXPECT_EQ(m.defence, INT32_MAX);
    EXPECT_EQ(m.maxHp, INT32_MAX);
}

TEST_F(PartyTest, BattleResetAndRecovery) {
    PartyMember m;
    m.mp = 17;
    // The fields from here to the skipped turn get leftovers from an earlier battle, so the reset
    // has something to clear.
    m.command = 3;
    m.actionKind = 7;
    m.attackStep = 2;
    m.targetCode = 50;
    m.skipNextTurn = 1;
    // The reset picks the two special behaviours by comparing the name, so renaming such an enemy
    // in the data would switch its behaviour off.
    m.name = "シュブ＝ニグラス";
    resetForBattle(m);
    EXPECT_EQ(m.battleMp, 17);
    EXPECT_EQ(m.actionPower, -1);
    EXPECT_EQ(m.actionSecondary, -1);
    EXPECT_EQ(m.command, 99);
    EXPECT_EQ(m.actionKind, 0);
    EXPECT_EQ(m.attackStep, 0);
    EXPECT_EQ(m.targetCode, 0);
    EXPECT_EQ(m.skipNextTurn, 0);
    EXPECT_EQ(m.regenerates, 1);
    EXPECT_EQ(m.shiftsAttributes, 0);
    m.name = "ニャルラトホテプ";
    resetForBattle(m);
    // The flag was 1 after the first reset; it is worked out anew from the name and not just
    // switched on.
    EXPECT_EQ(m.regenerates, 0);
    EXPECT_EQ(m.shiftsAttributes, 1);

    PartyMember& a = appendEmptyMember(party);
    PartyMember& b = appendEmptyMember(party);
    a.maxHp = 50;
    a.maxMp = 9;
    a.dead = a.poisoned = a.paralysed = a.confused = 1;
    // Above the maximum: recovery sets the HP to exactly 60, so it can also lower it.
    b.hp = 99;
    b.maxHp = 60;
    fullRecover(party);
    EXPECT_EQ(a.hp, 50);
    EXPECT_EQ(a.mp, 9);
    EXPECT_EQ(a.dead + a.poisoned + a.paralysed + a.confused, 0);
    EXPECT_EQ(b.hp, 60);
}

TEST_F(PartyTest, GrowthRestoresWithTheRecomputedMaxima) {
    PartyMember& m = appendEmptyMember(party);
    m.vitality = 10;
    m.baseMaxHp = 80;
    m.baseMaxMp = 30;
    // Out of date on purpose. The maxima have to be recomputed before the HP is filled, or the
    // member would end at 50 and not at 80.
    m.maxHp = 50;  // before the growth
    m.hp = 1;
    m.battleMp = 2;
    m.dead = m.poisoned = m.paralysed = m.confused = 1;
    restoreAfterGrowth(party, m);
    EXPECT_EQ(m.maxHp, 80);
    EXPECT_EQ(m.hp, 80);
    EXPECT_EQ(m.mp, 30);
    EXPECT_EQ(m.battleMp, 30) << "the battle's MP too";
    EXPECT_EQ(m.dead + m.poisoned + m.paralysed + m.confused, 0);
}

TEST_F(PartyTest, ListHelpers) {
    for (const char* name : {"a", "b", "c"}) appendEmptyMember(party).name = name;
    party.members[0]->pose = std::make_unique<MapPose>(MapPose{10, 20, 4, 1});
    // An index past the end is ignored and the list stays as it was.
    removeMember(party, 5);
    EXPECT_EQ(party.members.size(), 3u);
    removeMember(party, 1);
    ASSERT_EQ(party.members.size(), 2u);
    EXPECT_EQ(party.members[1]->name, "c");
    EXPECT_EQ(party.count(), 2);
    removeMember(party, 0);  // the next member leads from where the leader stood
    ASSERT_EQ(party.members.size(), 1u);
    // "c" had no pose of its own; it received the one of the removed leader.
    ASSERT_TRUE(party.leader()->pose);
    EXPECT_EQ(*party.leader()->pose, (MapPose{10, 20, 4, 1}));
    clearMembers(party);
    // An empty party has no leader, so callers must be ready for a null pointer.
    EXPECT_EQ(party.leader(), nullptr);
    EXPECT_EQ(party.count(), 0);
}

// One row of 21 columns, split over two literals. It ends in a newline, so member lines can be
// appended directly.
const char* const kCharaHeader =
    "種別,名前,レベル,キャラ番号,最大HP,HP,最大MP,MP,状態,力,体,魔,速,運,経験値,コマンド,選択,スキル表,モナド,属性耐性,"
    "状態防御\n";

TEST_F(PartyTest, PartyStartFile) {
    skills.entries = {skill(0, 10), skill(20, 5)};
    writeFile("Brasswillow/data/chara/s0.csv", "0\n1\n");
    writeFile("Brasswillow/data/chara_data.csv",
              std::string("2\n320\n240\n2\n") + kCharaHeader +
                  "0,ミラ,1,0,58,10,26,0,111,5,7,13,11,9,0,3,4,data/chara/s0.csv,1,0,0\n"
                  "0,トート,1,1,82,82,20,20,0,8,12,12,5,6,0,99,0,NULL,2,4030,20\n");
    // Reading the start file replaces the old party: two members are expected afterwards, not
    // three.
    appendEmptyMember(party).name = "前のパーティ";
    readPartyStart(party);
    ASSERT_EQ(party.members.size(), 2u);
    EXPECT_EQ(party.count(), 2);
    const PartyMember& mira = *party.members[0];
    EXPECT_EQ(mira.name, "ミラ");
    ASSERT_TRUE(mira.pose);
    // The file supplies 320, 240 and the last 2; the 7 is set by the reader. Only the leader gets
    // a pose.
    EXPECT_EQ(*mira.pose, (MapPose{320, 240, 7, 2}));
    EXPECT_FALSE(party.members[1]->pose);
    EXPECT_EQ(mira.maxHp, 87);  // 58 * 1.5
    // The line says 10 HP, but the members are filled up after the maximum has been recomputed
    // with the boost from s0.csv.
    EXPECT_EQ(mira.hp, 87);     // members start full
    EXPECT_EQ(mira.mp, 26);
    EXPECT_EQ(mira.command, 99);  // reset for battle
    EXPECT_EQ(mira.actionPower, -1);
    EXPECT_EQ(mira.poisoned, 1);  // statuses stay as written
    EXPECT_EQ(mira.dead, 0);
    EXPECT_EQ(party.members[1]->attributeAffinity[1], 3);
}

TEST_F(PartyTest, PartyStartFileLimits) {
    const std::string member = "0,m,1,0,10,10,5,5,0,1,1,1,1,1,0,99,0,NULL,0,0,0\n";
    std::string text = std::string("6\n1\n2\n0\n") + kCharaHeader;
    for (int i = 0; i < 6; ++i) text += member;
    writeFile("Brasswillow/data/chara_data.csv", text);
    readPartyStart(party);
    // The file asks for six members and supplies six lines; the count is cut to the limit of four.
    EXPECT_EQ(party.count(), kMaxPartyMembers);
    EXPECT_EQ(party.members[3]->hp, 10);

    // The file ends inside the pose: the members stay empty.
    writeFile("Brasswillow/data/chara_data.csv", "2\n100\n");
    readPartyStart(party);
    ASSERT_EQ(party.members.size(), 2u);
    EXPECT_EQ(party.leader()->pose->x, 100);
    // The text stops after x, so y falls back to 0, and the count read earlier still decides how
    // many members exist.
    EXPECT_EQ(party.leader()->pose->y, 0);
    EXPECT_EQ(party.members[0]->name, "");

    // Fewer lines than members: the rest stay empty.
    writeFile("Brasswillow/data/chara_data.csv", std::string("3\n1\n2\n0\n") + kCharaHeader + member);
    readPartyStart(party);
    ASSERT_EQ(party.members.size(), 3u);
    EXPECT_EQ(party.members[0]->name, "m");
    EXPECT_EQ(party.members[2]->name, "");

    // A party member keeps at most nine skills.
    std::string many;
    // Twelve rows, three more than a member can keep.
    for (int i = 0; i < 12; ++i) many += std::to_string(i) + "\n";
    writeFile("Brasswillow/data/chara/many.csv", many);
    writeFile("Brasswillow/data/chara_data.csv", std::string("1\n1\n2\n0\n") + kCharaHeader +
                                                     "0,m,1,0,10,10,5,5,0,1,1,1,1,1,0,99,0,data/chara/many.csv,0,0,0\n");
    readPartyStart(party);
    EXPECT_EQ(party.leader()->skillCount(), kMaxMemberSkills);
}

TEST_F(PartyTest, APartyStartFileWithoutMembersStopsTheGame) {
    // Zero, a negative number, text and an empty line all come to the same thing: no members to
    // start with.
    for (const char* count : {"0", "-2147483648", "abc", ""}) {
        writeFile("Brasswillow/data/chara_data.csv", std::string(count) + "\n1\n2\n0\n" + kCharaHeader);
        // EXPECT_EXIT runs the call in a child process, so the exit does not end the test program.
        // The last argument is a pattern looked for in what the child writes to stderr.
        EXPECT_EXIT(readPartyStart(party), ::testing::ExitedWithCode(1), "chara_data.csv") << count;
    }
}

TEST_F(PartyTest, JoiningMemberKeepsItsHpAndBringsItsGrowthTable) {
    // HP 50 of 104 and MP 7 of 14: a joining member keeps these, unlike members of the start file,
    // who begin full.
    writeFile("Brasswillow/data/chara/chara02.csv",
              std::string(kCharaHeader) + "0,ルカ,3,2,104,50,14,7,0,14,13,5,9,8,20,99,0,NULL,3,0,0\n");
    // The character number 2 matches both the number in this file name and the slot tables[2]
    // compared below. The two "h" lines are headers that the loader skips.
    writeFile("Brasswillow/data/growtable/growtable02.csv", "h\nh\n1,2,3,4,5\n");
    GrowthTables tables;
    appendEmptyMember(party).name = "ミラ";
    ASSERT_TRUE(addMemberFromFile("data/chara/chara02.csv", party, tables));
    ASSERT_EQ(party.count(), 2);
    const PartyMember& luka = *party.members[1];
    EXPECT_EQ(luka.name, "ルカ");
    EXPECT_EQ(luka.hp, 50);
    EXPECT_EQ(luka.mp, 7);
    EXPECT_EQ(luka.maxHp, 104);
    EXPECT_EQ(tables.tables[2][0], (GrowthRow{1, 2, 3, 4, 5}));

    appendEmptyMember(party);
    appendEmptyMember(party);
    // The party already holds four members, so the call returns false and the list stays
    // unchanged.
    EXPECT_FALSE(addMemberFromFile("data/chara/chara02.csv", party, tables));
    EXPECT_EQ(party.count(), kMaxPartyMembers);
}

}  // namespace

}  // namespace bw
