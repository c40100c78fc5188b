// What a battle leaves: the experience gauge, the spoils and the skills the
// monads teach.
#include <gtest/gtest.h>

#include <limits>

#include "scenes/shared/time_keeper.h"
#include "scenes/battle/after_battle.h"
#include "rules/growth.h"
#include "rules/party.h"
#include "scenes/battle/skill_dialogs.h"
#include "scenes/shared/game_context.h"
#include "test_support.h"

namespace bw {

namespace {

class Rewards : public ScratchDirTest {
protected:
    void SetUp() override {
        ScratchDirTest::SetUp();
        for (int i = 0; i < 3; ++i) {
            PartyMember& m = appendEmptyMember(data.party);
            m.name = "member";
            m.level = 1;
            m.equippedMonad = 1;
        }
        data.items.entries.resize(4);
        for (int i = 0; i < 4; ++i) data.items.entries[static_cast<size_t>(i)].name = "item" + std::to_string(i);
        data.skills.entries.resize(20);
        for (int i = 0; i < 20; ++i) data.skills.entries[static_cast<size_t>(i)].name = "skill" + std::to_string(i);
        writeFile("Brasswillow/data/monad/m1.csv", "h\nmonad one,teaches,1\nh\n5,3\n7,6\n");
        writeFile("Brasswillow/data/monad/m2.csv", "h\nmonad two,teaches,2\nh\n9,1\n");
        data.party.monads.load("data/monad/m1.csv");
    }
    PartyMember& member(int i) { return *data.party.members[static_cast<size_t>(i)]; }
    GameData data;
    TimeKeeper clock;
};

TEST_F(Rewards, TheGaugeGrowsInQuartersAfterFiveStillSteps) {
    data.party.battleExp = 10;
    member(0).exp = 100;
    member(1).exp = 7;
    member(1).dead = 1;
    member(2).exp = std::numeric_limits<int32_t>::max() - 5;
    member(0).levelUpFlag = 1;
    ExpGaugeRecord gauge;
    prepareGauge(data.party, clock, gauge);
    EXPECT_EQ(member(0).levelUpFlag, 0);
    EXPECT_EQ(gauge.expSteps[0], (std::array<int32_t, 5>{100, 102, 105, 107, 110}));
    EXPECT_EQ(gauge.expSteps[1], (std::array<int32_t, 5>{7, 7, 7, 7, 7})) << "the fallen gain nothing";
    EXPECT_EQ(gauge.expSteps[2][4], std::numeric_limits<int32_t>::max()) << "no overflow";

    std::vector<int> seen;
    int frames = 0;
    while (runGaugeStep(data.party, clock, gauge) && frames < 100) {
        ++frames;
        if (seen.empty() || seen.back() != member(0).exp) seen.push_back(member(0).exp);
    }
    EXPECT_EQ(seen, (std::vector<int>{100, 102, 105, 107, 110}));
    EXPECT_GE(frames, 27);
    EXPECT_LE(frames, 32);
    EXPECT_EQ(gauge.gaugeStep, 10);
}

TEST_F(Rewards, TheBarNeverDividesByAnEmptyBand) {
    struct Case {
        int level, exp, width;
    };
    // Thresholds: level 1 -> 1, level 2 -> 12; below level 1 both are 0.
    for (const Case& c : {Case{2, 1, 0}, Case{2, 12, 200}, Case{2, 6, 90}, Case{2, 500, 200}, Case{0, 5, 0}, Case{-3, 5, 0}}) {
        PartyMember m;
        m.level = c.level;
        m.exp = c.exp;
        EXPECT_EQ(expBarWidth(m), c.width) << c.level << " " << c.exp;
    }
}

TEST_F(Rewards, SpoilsAddTheItemAndTheMonadUnlessHeldAlready) {
    struct Case {
        int drop, held;
        const char* itemText;
        int countAfter;
    };
    for (const Case& c : {Case{-1, 0, "なし", 0}, Case{2, 0, "item2", 1}, Case{2, 98, "item2", 99}, Case{2, 99, "なし", 99},
                          Case{2, 120, "なし", 120}, Case{9, 0, "なし", 0}}) {
        data.inventory.items.clear();
        if (c.held > 0) data.inventory.items.push_back({2, c.held});
        data.inventory.pendingDropItem = c.drop;
        data.party.monads.pendingDrop = "NULL";
        const Spoils s = grantSpoils(data);
        EXPECT_EQ(s.itemText, c.itemText) << c.drop << " " << c.held;
        EXPECT_EQ(s.monadText, "なし");
        const int held = findItem(data.inventory, c.drop < 0 ? 2 : c.drop);
        EXPECT_EQ(held < 0 ? 0 : data.inventory.items[static_cast<size_t>(held)].count, c.countAfter) << c.drop << " " << c.held;
    }
    data.party.monads.pendingDrop = "data/monad/m2.csv";
    EXPECT_EQ(grantSpoils(data).monadText, "monad two");
    EXPECT_EQ(grantSpoils(data).monadText, "なし") << "owned already";
    EXPECT_EQ(data.party.monads.ownedCount(), 2);
}

TEST_F(Rewards, AMonadTeachesOnceTheLevelIsReached) {
    PartyMember& m = member(0);
    m.skills = {0};
    m.level = 3;
    EXPECT_EQ(dueSkill(data.party, m), -1) << "no level gained in this battle";
    m.levelUpFlag = 1;
    m.level = 2;
    EXPECT_EQ(dueSkill(data.party, m), -1) << "the teaching wants level 3";
    m.level = 3;
    EXPECT_EQ(dueSkill(data.party, m), 5);
    m.hp = 1;
    m.dead = 1;
    learnDueSkill(data.party, m);
    EXPECT_EQ(m.skills, (std::vector<int>{0, 5}));
    EXPECT_EQ(m.dead, 0) << "learning restores";
    EXPECT_EQ(dueSkill(data.party, m), -1) << "the next one wants level 6";
    m.level = 6;
    m.skills = {0, 1, 2};
    m.replaceIndex = 2;  // past the learned skills
    EXPECT_FALSE(replaceWithDueSkill(data.party, m));
    EXPECT_EQ(m.skills, (std::vector<int>{0, 1, 2}));
    EXPECT_EQ(data.party.monads.progressOf(1), 1) << "nothing given";
    m.replaceIndex = 1;
    EXPECT_TRUE(replaceWithDueSkill(data.party, m));
    EXPECT_EQ(m.skills, (std::vector<int>{0, 1, 7}));
    EXPECT_EQ(dueSkill(data.party, m), -1) << "everything taught";
    giveUpDueSkill(data.party, m);
    EXPECT_EQ(data.party.monads.progressOf(1), 2);
}

}  // namespace

}  // namespace bw
