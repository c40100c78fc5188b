// Items and skills used from the party menu on each kind of target: hurt,
// fallen, poisoned, confused; on one member or on all; with the MP and items
// spent, and kinds that do nothing outside battle left unspent.
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "scenes/menu/field_effects.h"
#include "scenes/menu/menu_screens.h"

namespace bw {

namespace {

// Checks what items and skills do from the menu by calling the rule functions directly, without a
// scene or keys. A case builds a fresh party, puts one catalog row and one target state in place,
// makes the call, and compares HP, MP, statuses and what was spent. Rows are written as bare
// numbers in the order action kind, power, secondary, target type, MP cost; the defaults suit
// items, which cost no MP. The last test covers the status screen's labels and bar widths.
CatalogEntry entry(int actionKind, int power, int secondary, int targetType = 2, int mpCost = 0) {
    CatalogEntry e;
    e.actionKind = actionKind;
    e.power = power;
    e.secondary = secondary;
    e.targetType = targetType;
    e.mpCost = mpCost;
    return e;
}

// Three members of 100 HP and 50 MP, each at 40 HP and 10 MP, magic 12.
struct Party {
    SkillCatalog skills;
    ItemCatalog items;
    // Built from `skills`, which therefore has to be declared above it: members are initialised in
    // declaration order.
    PartyRecord party{skills};
    ItemCountList bag;
    Party() {
        for (int i = 0; i < 3; ++i) {
            PartyMember& m = appendEmptyMember(party);
            m.maxHp = 100;
            m.hp = 40;
            m.maxMp = 50;
            m.mp = 10;
            m.magic = 12;
        }
    }
    PartyMember& member(int i) { return *party.members[static_cast<size_t>(i)]; }
};

// How the target stands before.
struct Target {
    bool dead = false;
    bool poisoned = false;
    bool confused = false;
};
// Only a fallen target changes its HP, to 0; the other states keep the starting 40 that the
// expected numbers build on.
void prepare(PartyMember& m, const Target& t) {
    m.dead = t.dead;
    if (t.dead) m.hp = 0;
    m.poisoned = t.poisoned;
    m.confused = t.confused;
}

TEST(MenuItemUse, EachKindOnEachTarget) {
    struct Case {
        const char* what;
        CatalogEntry item;
        Target target;
        // The call's return value, which also decides whether an item is spent. It can be true
        // with nothing changed, as for revival of the living.
        bool used;
        int hp, mp;
        bool dead, poisoned;
    };
    // For kind 10 the power selects an effect and is not the amount itself: 1 gives 50 HP (40 to
    // 90), 2 gives 200, 11 gives 50 MP. For kind 1 it scales with magic: power 5 and magic 12
    // restore 12, so 40 becomes 52.
    const Case cases[] = {
        {"50 HP", entry(10, 1, -1), {}, true, 90, 10, false, false},
        {"200 HP stops at the maximum", entry(10, 2, -1), {}, true, 100, 10, false, false},
        {"all HP", entry(10, 3, -1), {}, true, 100, 10, false, false},
        {"50 MP stops at the maximum", entry(10, 11, -1), {}, true, 40, 50, false, false},
        {"all HP and MP", entry(10, 21, -1), {}, true, 100, 50, false, false},
        {"HP on a fallen member is spent for nothing", entry(10, 1, -1), {.dead = true}, true, 0, 10, true, false},
        {"revival to half", entry(9, -1, -1), {.dead = true}, true, 50, 10, false, false},
        {"revival to full", entry(9, 50, -1), {.dead = true}, true, 100, 10, false, false},
        {"revival of the living is spent for nothing", entry(9, -1, -1), {}, true, 40, 10, false, false},
        {"poison cure", entry(15, -1, 1), {.poisoned = true}, true, 40, 10, false, false},
        {"a status number outside the table", entry(15, -1, 7), {.poisoned = true}, true, 40, 10, false, true},
        {"healing by the user's magic", entry(1, 5, -1), {}, true, 52, 10, false, false},
        {"an attack item is kept", entry(14, 12, -1), {}, false, 40, 10, false, false},
        {"a raise with power 11 gives no MP", entry(8, 11, -1), {}, false, 40, 10, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Party p;
        // The empty row 0 moves the item to catalog row 1 while it lies at bag position 0, so
        // mixing up the two numbers would show.
        p.items.entries = {CatalogEntry{}, c.item};
        p.bag.items = {{1, 2}};
        prepare(p.member(1), c.target);
        // The last two arguments are the position in the bag and the member's index.
        EXPECT_EQ(useItemOnMember(p.party, p.items, p.bag, 0, 1), c.used);
        const PartyMember& m = p.member(1);
        EXPECT_EQ(m.hp, c.hp);
        EXPECT_EQ(m.mp, c.mp);
        EXPECT_EQ(m.dead != 0, c.dead);
        EXPECT_EQ(m.poisoned != 0, c.poisoned);
        EXPECT_EQ(p.bag.items[0].count, c.used ? 1 : 2);
        EXPECT_EQ(p.member(0).hp, 40) << "nobody else is touched";
        // A menu use must leave no amount behind in the change fields.
        EXPECT_EQ(m.hpChange, 0);
        EXPECT_EQ(m.mpChange, 0);
    }
}

TEST(MenuItemUse, TheLastOneStaysListedAndIsNotUsedTwice) {
    Party p;
    p.items.entries = {entry(10, 1, -1)};
    p.bag.items = {{0, 1}};
    p.member(0).hp = 10;
    EXPECT_TRUE(useItemOnMember(p.party, p.items, p.bag, 0, 0));
    // The entry is still at position 0 but its count is 0, so the call refuses and the HP stays at
    // 10 + 50 = 60.
    EXPECT_FALSE(useItemOnMember(p.party, p.items, p.bag, 0, 0));
    EXPECT_EQ(p.member(0).hp, 60);
    EXPECT_EQ(p.bag.items, (std::vector<ItemCount>{{0, 0}}));
    EXPECT_FALSE(useItemOnMember(p.party, p.items, p.bag, 0, 3)) << "no fourth member";
}

TEST(MenuSkillUse, OneMemberAllMembersAndTheCaster) {
    struct Case {
        const char* what;
        CatalogEntry skill;
        Target target;  // member 1
        bool used;
        // What is left of the caster's 10 MP; a refused skill leaves all of it.
        int casterMp;
        std::vector<int> hp;  // of members 0, 1, 2
        bool targetDead;
    };
    // Power 10 with magic 12 heals 24, so 40 becomes 64; power 50 would heal 120 and stops at 100.
    // Target type 3 reaches the whole party for a single charge, 10 - 4 = 6, and type 2 only the
    // chosen member. A cost of 10 is still payable, 11 is not.
    const Case cases[] = {
        {"heal one", entry(1, 10, -1, 2, 4), {}, true, 6, {40, 64, 40}, false},
        {"heal all, charged once", entry(1, 10, -1, 3, 4), {}, true, 6, {64, 64, 64}, false},
        {"heal all leaves the fallen", entry(1, 10, -1, 3, 4), {.dead = true}, true, 6, {64, 0, 64}, true},
        {"MP above the caster's", entry(1, 10, -1, 2, 11), {}, false, 10, {40, 40, 40}, false},
        {"exactly the caster's MP", entry(1, 50, -1, 2, 10), {}, true, 0, {40, 100, 40}, false},
        {"revival", entry(9, 50, -1, 2, 8), {.dead = true}, true, 2, {40, 100, 40}, false},
        {"an attack does nothing here", entry(0, 10, -1, 1, 1), {}, false, 10, {40, 40, 40}, false},
        {"a passive ability does nothing", entry(20, 5, -1, 6, 0), {}, false, 10, {40, 40, 40}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Party p;
        p.skills.entries = {CatalogEntry{}, c.skill};
        prepare(p.member(1), c.target);
        // The numbers are the caster, the skill's catalog row and the target, in that order.
        EXPECT_EQ(useSkillOnMember(p.party, p.skills, 0, 1, 1), c.used);
        EXPECT_EQ(p.member(0).mp, c.casterMp);
        for (int i = 0; i < 3; ++i) EXPECT_EQ(p.member(i).hp, c.hp[static_cast<size_t>(i)]) << "member " << i;
        EXPECT_EQ(p.member(1).dead != 0, c.targetDead);
    }
}

TEST(MenuSkillUse, CuresLeaveTheBattleStateAlone) {
    Party p;
    // In the first row the secondary value picks the one status to cure, here confusion; in the
    // healing row it is the cure flag.
    p.skills.entries = {entry(15, -1, 3, 2, 3), entry(1, 10, 1, 2, 3)};
    PartyMember& caster = p.member(0);
    caster.confused = 1;
    // Differs from the skill's cost of 3, so a menu use that wrote its own cost here would be
    // noticed.
    caster.actionMpCost = 7;
    caster.skipNextTurn = 0;
    EXPECT_TRUE(useSkillOnMember(p.party, p.skills, 0, 0, 0));
    EXPECT_EQ(caster.confused, 0);
    EXPECT_EQ(caster.actionMpCost, 7);
    EXPECT_EQ(caster.skipNextTurn, 0);
    EXPECT_EQ(caster.mp, 7);
    // Healing with the cure flag clears poison, paralysis and confusion.
    PartyMember& other = p.member(2);
    other.poisoned = other.paralysed = other.confused = 1;
    EXPECT_TRUE(useSkillOnMember(p.party, p.skills, 0, 1, 2));
    EXPECT_EQ(other.poisoned + other.paralysed + other.confused, 0);
}

TEST(MenuStatus, NumbersOutsideTheirTables) {
    const std::pair<int, std::string> labels[] = {{0, "-"}, {1, "反"}, {2, "無"}, {3, "半"}, {4, "弱"}, {5, "-"}, {-1, "-"}};
    for (const auto& [code, label] : labels) EXPECT_EQ(affinityLabel(code), label) << code;
    struct Bar {
        int value, maximum, width;
    };
    // The width is value * 150 / maximum, held between 0 and 150: 50 of 100 gives 75, 120 of 100
    // would give 180 and becomes 150. A maximum of 0 gives 0 instead of a division by zero.
    for (const Bar b : {Bar{50, 100, 75}, Bar{0, 0, 0}, Bar{10, 0, 0}, Bar{120, 100, 150}, Bar{-5, 100, 0}}) {
        EXPECT_EQ(barWidth(b.value, b.maximum, 150), b.width) << b.value << "/" << b.maximum;
    }
}

}  // namespace

}  // namespace bw
