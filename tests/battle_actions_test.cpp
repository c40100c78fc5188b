// The battle's rules on small fixtures: the formulas with their truncations,
// targets, hit counts, reactions and barriers, every action class, the hit
// slots, the order of turns and the enemies' choices.
#include <gtest/gtest.h>

#include <array>
#include <vector>

#include "rules/actions.h"
#include "scenes/battle/battle_effect.h"
#include "scenes/shared/battle_icons.h"
#include "rules/item_count_list.h"
#include "scenes/battle/battle_scene.h"
#include "rules/enemy_group.h"
#include "rules/battle_roster.h"
#include "rules/party.h"
#include "test_support.h"

namespace bw {

namespace {

// The fields are filled by position, so a short list sets the first ones and leaves the rest at
// these defaults: {10, 15} changes only vitality, and hp can be given only after the five before
// it.
struct Stats {
    int strength = 10, vitality = 10, magic = 10, speed = 5, luck = 5, hp = 100;
};

// A party and its enemies, built in code.
class Arena : public ::testing::Test {
protected:
    // Puts one battler on side 0, the party, or side 1, the enemies, and gives it full HP and 50
    // MP. Tests keep the returned reference while they add more battlers, so both lists must leave
    // existing ones where they are. Members come first in the roster: a member added after an
    // enemy would shift that enemy's position and every target code aimed at it.
    Battler& add(int side, Stats s = {}) {
        Battler& c = side == 0 ? appendEmptyMember(party) : roster.appendEnemy();
        c.side = side;
        c.name = side == 0 ? "member" : "enemy";
        c.strength = s.strength;
        c.vitality = s.vitality;
        c.magic = s.magic;
        c.speed = s.speed;
        c.luck = s.luck;
        c.baseMaxHp = s.hp;
        c.hp = s.hp;
        c.baseMaxMp = 50;
        c.mp = 50;
        c.level = 1;
        resetForBattle(c);
        recomputeStats(party, c);
        c.actionKind = kKindNotChosen;
        return c;
    }
    // The actor's action: kind, power, secondary, attribute and target.
    static void aim(Battler& actor, int kind, int power, int secondary, int attribute, int target) {
        // The target is a position in the roster, members first and then enemies, or one of the
        // kTarget codes. It is stored in the actor, and selectTargets may rewrite it.
        actor.actionKind = kind;
        actor.actionPower = power;
        actor.actionSecondary = secondary;
        actor.actionAttribute = attribute;
        actor.targetCode = target;
    }
    // Runs the stored action from phase 1 and returns the phase it ends in: 2 when there is a
    // result to show, 1 when there is none. The record belongs to the fixture and is written anew
    // by each call, so check it before the next one.
    int perform(Battler& actor) {
        int phase = 1;
        performAction(roster, actor.actionKind, phase, actor, record);
        return phase;
    }

    // The order of these members matters: the party is built on the catalog and the roster on the
    // party. Tests rely on that link when they add rows to the catalog or clear the members and
    // then work through the roster.
    SkillCatalog skills;
    PartyRecord party{skills};
    BattleRoster roster{party};
    ActionRecord record;
};

// The figure is half the ratio in percent, truncated: 229 against 157 gives 229 * 50 / 157 = 72.9,
// so 72. Accuracy of twice the evasion is thus enough for 100, and an evasion of 0 or less gives
// 100 without a division.
TEST(HitChance, IsAccuracyOverEvasionLimitedToFiveAndOneHundred) {
    struct Case {
        int accuracy, evasion, percent;
    };
    for (const Case& c : {Case{10, 200, 5}, Case{400, 100, 100}, Case{229, 157, 72}, Case{229, 160, 71},
                          Case{230, 115, 100}, Case{100, 0, 100}, Case{100, -5, 100}, Case{0, 50, 5}})
        EXPECT_EQ(hitChancePercent(c.accuracy, c.evasion), c.percent) << c.accuracy << " / " << c.evasion;
}

// With these fixtures attack is three times strength, and the power counts in tenths. Each part is
// truncated before the subtraction: strength 10 with power 10 gives 30, half of defence 15 gives
// 7, and 30 - 7 = 23.
TEST_F(Arena, DamageAndHealingFollowTheirFormulasWithTruncation) {
    struct Case {
        const char* what;
        int kind, power, secondary;
        Stats actor, target;
        int hpChange;
    };
    // Spells take three times the caster's magic and subtract half the target's: 39 * 1.5 = 58.5
    // becomes 58, less 6 is 52. Healing takes twice the magic, 24 * 0.7 = 16.8, and ignores the
    // target's. A negative change restores HP, a positive one costs it.
    const Case cases[] = {
        {"plain attack 30 against defence 15", kKindDamage, 10, -1, {10}, {10, 15}, 23},
        {"strong blow, power 16", kKindDamage, 16, -1, {14}, {10, 13}, 61},          // trunc(42*1.6) - 6
        {"weaker than half the defence", kKindDamage, 10, -1, {3}, {10, 30}, 0},
        {"spell, magic 13, power 15", kKindMagic, 15, -1, {10, 10, 13}, {10, 10, 12}, 52},  // 58 - 6
        {"spell, power 11", kKindMagic, 11, -1, {10, 10, 13}, {10, 10, 5}, 40},           // trunc(42.9) - 2
        {"heal, magic 12, power 7", kKindRecover, 7, -1, {10, 10, 12}, {}, -16},          // trunc(-16.8)
        {"full heal, power 50", kKindRecover, 50, -1, {}, {10, 10, 10, 5, 5, 81}, -81},
        {"potion +50", kKindRecoverItem, 1, -1, {}, {}, -50},
        {"potion +200", kKindRecoverItem, 2, -1, {}, {}, -200},
        {"item of another power", kKindRecoverItem, 7, -1, {}, {}, 0},
    };
    for (const Case& c : cases) {
        // Both sides are emptied so that the new actor stands at position 0 and the new target at
        // 1, the position aimed at below. Battlers left from the case before would move them.
        party.members.clear();
        roster.releaseEnemies();
        Battler& actor = add(0, c.actor);
        Battler& target = add(1, c.target);
        aim(actor, c.kind, c.power, c.secondary, 7, 1);
        EXPECT_EQ(perform(actor), 2) << c.what;
        EXPECT_EQ(target.hpChange, c.hpChange) << c.what;
        EXPECT_EQ(target.resultKind, 1) << c.what;
        EXPECT_EQ(record.hits[0].hpChange, c.hpChange) << c.what;
        // The hit tables are indexed by the number of the hit, and the position of whoever was hit
        // is inside the slot. Slot 0 here therefore names position 1.
        EXPECT_EQ(record.enemyHits.hp[0], (HitSlot{1, c.hpChange})) << c.what;
    }
}

// The actor stands at 0, the ally at 1 and the enemy at 2. The steps share these three battlers
// and build on each other, so a step moved elsewhere may start from another state.
TEST_F(Arena, EveryActionClassActsOnItsTarget) {
    Battler& actor = add(0, {10, 10, 12});
    Battler& ally = add(0, {10, 10, 10, 5, 5, 81});
    Battler& enemy = add(1);
    auto act = [&](int kind, int power, int secondary, int target) {
        aim(actor, kind, power, secondary, 7, target);
        return perform(actor);
    };

    ally.dead = 1;
    ally.hp = 0;
    EXPECT_EQ(act(kKindRevive, -1, -1, 1), 2);
    EXPECT_EQ(ally.dead, 0) << "revival takes effect at once";
    EXPECT_EQ(ally.hpChange, -40) << "half of 81, truncated";

    ally.poisoned = ally.paralysed = ally.confused = 1;
    // Magic 12 with power 6 gives 24 * 0.6 = 14.4, truncated to 14. The cure comes on top of the
    // healing, in the same action.
    act(kKindRecover, 6, 1, 1);
    EXPECT_EQ(ally.hpChange, -14);
    EXPECT_EQ(ally.poisoned + ally.paralysed + ally.confused, 0) << "secondary 1 cures every bad status";

    ally.confused = 1;
    // For this kind the secondary value 3 names confusion, the same number that inflicts it.
    act(kKindCure, -1, 3, 1);
    EXPECT_EQ(ally.confused, 0);
    EXPECT_EQ(ally.skipNextTurn, 1) << "coming to one's senses costs the next turn";
    EXPECT_EQ(ally.resultKind, 2);

    // Item power 21 restores both values in full, here the 81 HP and 50 MP of the ally. A
    // changeKind of 2 stands for both numbers being shown.
    act(kKindRecoverItem, 21, -1, 1);
    EXPECT_EQ(ally.hpChange, -81);
    EXPECT_EQ(ally.mpChange, -50);
    EXPECT_EQ(ally.changeKind, 2);

    act(kKindDeathGuard, -1, -1, 1);
    EXPECT_EQ(ally.deathGuard, 1);
    act(kKindMagicReflect, -1, -1, 1);
    EXPECT_EQ(ally.magicReflect, 1);

    enemy.hpChange = 7;
    // The 7 set just before is a leftover to be cleared: without it, a guard that never touched
    // hpChange would pass as well.
    EXPECT_EQ(act(kKindGuard, -1, -1, 2), 1) << "guarding shows nothing";
    EXPECT_EQ(enemy.hpChange, 0);
    EXPECT_EQ(act(kKindAssist, -1, -1, 2), 1);

    act(kKindBadStatus, -1, 1, 2);
    EXPECT_EQ(enemy.poisoned, 1);
    EXPECT_EQ(enemy.resultKind, 2);
    // The reaction code of a status that lands is a base plus the status number: 0 death, 1
    // poison, 2 paralysis, 3 confusion.
    EXPECT_EQ(record.hits[0].reaction, kReactionStatusLanded + 1);

    // The first seven attributes are dealt out anew, two as weak (4) and five as reflecting (1).
    // Which ones become weak is left open, so only the counts are checked.
    act(kKindChangeAttribute, -1, -1, 2);
    int weak = 0, reflect = 0;
    for (int a = 0; a < 7; ++a) {
        weak += enemy.attributeAffinity[static_cast<size_t>(a)] == 4;
        reflect += enemy.attributeAffinity[static_cast<size_t>(a)] == 1;
    }
    EXPECT_EQ(weak, 2);
    EXPECT_EQ(reflect, 5);
    EXPECT_EQ(enemy.attributeAffinity[7], 0) << "attribute 7 keeps its code";

    // The poison step: the actor itself, never below 1 HP.
    enemy.hp = 5;
    enemy.chosenEntry = kPoisonEntry;
    // The target code 0 points at the first member, yet the step must fall on the enemy that
    // performs it. With 5 HP left, the loss is cut from 8 to 4 so that 1 HP remains.
    aim(enemy, kKindStatusStep, -1, -1, 7, 0);
    EXPECT_EQ(perform(enemy), 2);
    EXPECT_EQ(enemy.hpChange, 4) << "8 would fell it";
    EXPECT_EQ(enemy.statusTickDone, 1);
    // Poison and regeneration share one action kind; chosenEntry alone tells them apart.
    enemy.chosenEntry = kRegenerationEntry;
    perform(enemy);
    EXPECT_EQ(enemy.hpChange, -10);

    // A kind without an action does nothing.
    aim(actor, 12, 1, -1, 7, 2);
    EXPECT_EQ(perform(actor), 1);
    EXPECT_EQ(record.hitCount, 0);
}

// Covers what an action leaves in the number fields of its target. Results of kind status set both
// changes to 0, and most keep changeKind from the action before, while a bad status and the
// results shown as numbers set it to 0.
TEST_F(Arena, AStatusChangeShowsNoNumbersAndKeepsWhatTheyShow) {
    Battler& actor = add(0);
    Battler& ally = add(0);
    add(1);
    struct Case {
        const char* what;
        int kind, power, secondary;
        int result, changeKind;
    };
    const Case cases[] = {
        {"cure", kKindCure, -1, 1, kResultStatus, 2},
        {"raising", kKindUpDown, 0, -1, kResultStatus, 2},
        {"death barrier", kKindDeathGuard, -1, -1, kResultStatus, 2},
        {"magic barrier", kKindMagicReflect, -1, -1, kResultStatus, 2},
        {"changed attributes", kKindChangeAttribute, -1, -1, kResultStatus, 2},
        {"bad status", kKindBadStatus, -1, 1, kResultStatus, 0},
        {"healing", kKindRecover, 5, -1, kResultNumbers, 0},
        {"revival of one standing", kKindRevive, -1, -1, kResultNumbers, 0},
    };
    for (const Case& c : cases) {
        // Each case starts with the full restore, which fills hpChange, mpChange and changeKind.
        // Without those old values, a field that was kept could not be told from one that was
        // reset.
        aim(actor, kKindRecoverItem, 21, -1, 7, 1);
        perform(actor);
        ASSERT_EQ(ally.changeKind, 2) << "an item restoring HP and MP shows both";
        aim(actor, c.kind, c.power, c.secondary, 7, 1);
        EXPECT_EQ(perform(actor), kPhaseShowingResult) << c.what;
        EXPECT_EQ(ally.resultKind, c.result) << c.what;
        EXPECT_EQ(ally.changeKind, c.changeKind) << c.what;
        if (c.result == kResultStatus) {
            EXPECT_EQ(ally.hpChange + ally.mpChange, 0) << c.what;
        }
    }

    // An item that restores nothing leaves the numbers as they were; on a
    // fallen member they become 0, shown as before.
    ally.hpChange = 12;
    ally.mpChange = 3;
    ally.changeKind = 1;
    // Power 7 matches no item effect. The result is still shown as numbers, so the 12 and 3 set
    // above must come through unchanged.
    aim(actor, kKindRecoverItem, 7, -1, 7, 1);
    EXPECT_EQ(perform(actor), kPhaseShowingResult);
    EXPECT_EQ(ally.resultKind, kResultNumbers);
    EXPECT_EQ(ally.hpChange, 12);
    EXPECT_EQ(ally.mpChange, 3);
    ally.dead = 1;
    ally.hp = 0;
    aim(actor, kKindRecoverItem, 1, -1, 7, 1);
    perform(actor);
    EXPECT_EQ(ally.hpChange, 0);
    EXPECT_EQ(ally.mpChange, 0);
    EXPECT_EQ(ally.changeKind, 1);
}

// Power 0 raises attack, 10 lowers it, 13 lowers attack, defence and speed together, and -1 takes
// the steps back. The party's noFurtherEffect is written by each of these actions and is 1 only
// when no step moved.
TEST_F(Arena, RaisingAndLoweringStopAtThreeSteps) {
    Battler& actor = add(0);
    Battler& target = add(0, {10});
    aim(actor, kKindUpDown, 0, -1, 7, 1);
    for (int i = 1; i <= 3; ++i) {
        perform(actor);
        EXPECT_EQ(target.attackStep, i);
        EXPECT_EQ(party.noFurtherEffect, 0);
    }
    EXPECT_EQ(target.attack, 48) << "trunc(30 x 1.6)";
    perform(actor);
    EXPECT_EQ(target.attackStep, 3);
    EXPECT_EQ(party.noFurtherEffect, 1) << "a fourth raise changes nothing";
    actor.actionPower = 10;
    perform(actor);
    EXPECT_EQ(target.attackStep, 3) << "a step at +3 does not move either way";
    EXPECT_EQ(party.noFurtherEffect, 1);
    // Attack is held at +3 while defence and speed each drop to -1. Since two of the three moved,
    // the action counts as having had an effect.
    actor.actionPower = 13;  // all three down
    perform(actor);
    EXPECT_EQ(target.defenceStep, -1);
    EXPECT_EQ(target.speedStep, -1);
    EXPECT_EQ(party.noFurtherEffect, 0) << "some steps changed";
    actor.actionPower = -1;
    perform(actor);
    EXPECT_EQ(target.attackStep + target.defenceStep + target.speedStep, 0);
}

// The affinity codes are 0 normal, 1 reflect, 2 void, 3 half and 4 double, and the reaction
// recorded is the same number. From a blow of 23, half is 11.5, truncated to 11, and double is 46.
TEST_F(Arena, AffinitiesHalveDoubleVoidAndReflect) {
    Battler& actor = add(0, {10});
    Battler& enemy = add(1, {10, 15});
    struct Case {
        int affinity, reaction, targetChange, actorChange;
    };
    for (const Case& c : {Case{0, 0, 23, 0}, Case{2, 2, 0, 0}, Case{3, 3, 11, 0}, Case{4, 4, 46, 0}, Case{1, 1, 0, 23}}) {
        enemy.attributeAffinity[0] = c.affinity;
        // Cleared so that a value found here afterwards comes from this blow being reflected. The
        // reflected 23 is still worked out against the target's defence of 15; the attacker's own
        // defence of 10 would give 30 - 5 = 25.
        actor.hpChange = 0;
        aim(actor, kKindDamage, 10, -1, 0, 1);
        perform(actor);
        EXPECT_EQ(record.hits[0].reaction, c.reaction) << c.affinity;
        EXPECT_EQ(enemy.hpChange, c.targetChange) << c.affinity;
        EXPECT_EQ(actor.hpChange, c.actorChange) << c.affinity;
        // A reflected hit is shown on, and taken by, the attacker.
        const HitTable& shownSide = c.reaction == 1 ? record.partyHits : record.enemyHits;
        EXPECT_EQ(shownSide.hp[0], (HitSlot{c.reaction == 1 ? 0 : 1, c.reaction == 1 ? 23 : c.targetChange}));
    }
    // Healing is turned by affinities like damage.
    enemy.attributeAffinity[4] = 3;
    aim(actor, kKindRecover, 10, -1, 4, 1);
    perform(actor);
    EXPECT_EQ(enemy.hpChange, -10) << "a heal of 20 halved";
    EXPECT_EQ(expectedReaction(enemy, 4), 3);
    // The attribute is an index into a table of eight, 0 to 7. Numbers on either side of it must
    // give the normal reaction without reading the table.
    EXPECT_EQ(expectedReaction(enemy, -1), 0);
    EXPECT_EQ(expectedReaction(enemy, 8), 0);
}

TEST_F(Arena, BarriersAreUsedUpByWhatTheyStop) {
    Battler& caster = add(0, {10, 10, 13});
    Battler& ally = add(0);
    Battler& enemy = add(1, {10, 10, 10});

    // A magic barrier turns one spell of attribute 1..4 back on its caster.
    enemy.magicReflect = 1;
    // Asking for the expected reaction must not use up the barrier, because the spell that follows
    // still has to be turned back by it.
    EXPECT_EQ(expectedReaction(enemy, 2), 1);
    aim(caster, kKindMagic, 15, -1, 2, 2);
    perform(caster);
    EXPECT_EQ(record.hits[0].reaction, 1);
    // The damage is the one the target would have taken: 58 less half of the enemy's magic 10 is
    // 53. The caster's own magic 13 would give 52.
    EXPECT_EQ(caster.hpChange, 53);
    EXPECT_EQ(enemy.hpChange, 0);
    EXPECT_EQ(enemy.magicReflect, 0);
    perform(caster);
    EXPECT_EQ(enemy.hpChange, 53) << "the next spell hits";

    // Raising a barrier with an attribute the barrier reflects does not use
    // up the barrier it raises.
    aim(caster, kKindMagicReflect, -1, -1, 4, 1);
    // If the barrier were set before the reaction is judged, this action of attribute 4 would be
    // reflected by it and spend it at once.
    perform(caster);
    EXPECT_EQ(ally.magicReflect, 1);
    EXPECT_EQ(record.hits[0].reaction, 0);

    // A death barrier stops one pure death action and is gone.
    ally.deathGuard = 1;
    aim(enemy, kKindBadStatus, -1, 0, 5, 1);
    perform(enemy);
    EXPECT_EQ(ally.dead, 0);
    EXPECT_EQ(ally.deathGuard, 0);
    EXPECT_EQ(record.hits[0].reaction, 2);
    // The same action again, now without a barrier. Death takes effect inside the action: dead and
    // hp are set at once, with no hpChange left to apply.
    perform(enemy);
    EXPECT_EQ(ally.dead, 1);
    EXPECT_EQ(ally.hp, 0);
    EXPECT_EQ(record.hits[0].reaction, kReactionStatusLanded + 0);

    // Immunity blocks; a status number outside 0..3 does nothing.
    caster.statusGuard[3] = 2;
    aim(enemy, kKindBadStatus, -1, 3, 5, 0);
    // A blocked status gives reaction 2, the same code as a voided blow, while an unknown status
    // number gives 0 as if nothing had been tried.
    perform(enemy);
    EXPECT_EQ(caster.confused, 0);
    EXPECT_EQ(record.hits[0].reaction, 2);
    aim(enemy, kKindBadStatus, -1, 7, 5, 0);
    perform(enemy);
    EXPECT_EQ(record.hits[0].reaction, 0);
}

// Waking comes before the blow's own status. In the other order, a blow that confuses would wake
// its target again straight away.
TEST_F(Arena, AConfusedBattlerWakesWhenStruck) {
    Battler& actor = add(0, {10});
    Battler& enemy = add(1);
    enemy.confused = 1;
    aim(actor, kKindDamage, 10, -1, 0, 1);
    perform(actor);
    EXPECT_EQ(enemy.confused, 0);
    EXPECT_EQ(enemy.skipNextTurn, 1);
    // A blow that confuses leaves the target confused.
    enemy.skipNextTurn = 0;
    aim(actor, kKindDamage, 10, 3, 0, 1);
    perform(actor);
    EXPECT_EQ(enemy.confused, 1);
    EXPECT_EQ(enemy.skipNextTurn, 1) << "falling into confusion costs a turn";
}

TEST_F(Arena, TargetsAreListPositions) {
    Battler& a = add(0);
    Battler& b = add(0);
    Battler& e0 = add(1);
    Battler& e1 = add(1);
    (void)e0;

    // Groups start at the enemies for attacks, at the party for help.
    struct Group {
        // The flag tells which list is aimed at and not whether it is hostile: an enemy that heals
        // gives true, as its own side is the enemies. For kKindUpDown the power decides, since 0
        // helps and 13 harms.
        int side, kind, power;
        bool enemies;
    };
    for (const Group& g : {Group{0, kKindDamage, 10, true}, Group{0, kKindMagic, 10, true}, Group{0, kKindBadStatus, -1, true},
                           Group{0, kKindUpDown, 13, true}, Group{0, kKindUpDown, 0, false}, Group{0, kKindRecover, 10, false},
                           Group{1, kKindRecover, 10, true}, Group{1, kKindDeathGuard, -1, true},
                           Group{1, kKindUpDown, 0, true}, Group{1, kKindUpDown, 13, false}, Group{1, kKindRevive, -1, false},
                           Group{1, kKindMagic, 10, false}}) {
        Battler probe;
        probe.side = g.side;
        probe.actionPower = g.power;
        EXPECT_EQ(aimedAtEnemies(probe, g.kind), g.enemies) << g.side << " kind " << g.kind;
    }

    a.targetCode = kTargetSide;
    a.actionPower = 10;
    TargetChoice side = selectTargets(roster, a, kKindDamage, 0);
    // The enemies start right after the two members, so the first position equals the size of the
    // party.
    EXPECT_EQ(side.first, 2);
    EXPECT_EQ(side.hits, 2);
    a.targetCode = kTargetRandom;
    // Two to four hits by the roll.
    for (const auto& [roll, hits] : {std::pair{0, 2}, {1, 3}, {2, 4}, {3, 2}, {32767, 3}})
        EXPECT_EQ(selectTargets(roster, a, kKindDamage, roll).hits, hits) << "roll " << roll;
    a.targetCode = kTargetEveryone;
    EXPECT_EQ(selectTargets(roster, a, kKindRecover, 0).hits, 4);

    // The chosen enemy was unlinked: the target is whoever stands there now,
    // or the first enemy when the position is past the end.
    a.targetCode = 3;
    Battler* current = nullptr;
    roster.at(2)->dead = 1;
    EXPECT_EQ(roster.removeFallenEnemies(current), 1);
    TargetChoice shifted = selectTargets(roster, a, kKindDamage, 0);
    // With the first enemy gone, the other one moves from 3 to 2 and position 3 is past the end.
    // The choice falls back to the first enemy and rewrites the actor's code to match.
    EXPECT_EQ(shifted.first, 2);
    EXPECT_EQ(a.targetCode, 2);
    EXPECT_EQ(roster.at(2), &e1);

    // A plain attack on a fallen member goes to the first living one.
    e1.targetCode = 0;
    a.dead = 1;
    // The member at 0 has fallen, so the blow goes to the one at 1. The code stored in the
    // attacker becomes 2 and not 1, so the target must be read from the returned choice and not
    // from the code.
    EXPECT_EQ(selectTargets(roster, e1, kKindDamage, 0).first, 1);
    EXPECT_EQ(e1.targetCode, 2) << "the code is set to the first enemy's position";
    e1.targetCode = 0;
    EXPECT_EQ(selectTargets(roster, e1, kKindRecover, 0).first, 0) << "only plain attacks move";
    (void)b;
}

// Chance in battle comes from the clock: at frame 0 a draw is seeded with the
// second of the minute (plus the hit number for where a random hit lands).
// 1767225600 is a whole minute.
constexpr int64_t kMinute = 1767225600;

// A hit needs a draw below the chance: 38 hits at 39 % but misses at 38 %. Accuracy 78 against
// evasion 100 gives the 39, and 76 gives the 38.
TEST_F(Arena, AnAttackThatMissesChangesNothing) {
    struct Case {
        const char* what;
        int kind;
        int second;  // of the clock: the draw is 38 at second 1, 0 at second 0
        int accuracy, evasion;
        bool hits;
    };
    const Case cases[] = {
        {"blow, 5 % to hit, draw 38", kKindDamage, 1, 10, 200, false},
        {"blow, 5 % to hit, draw 0", kKindDamage, 0, 10, 200, true},
        {"blow, 39 % to hit, draw 38", kKindDamage, 1, 78, 100, true},
        {"blow, 38 % to hit, draw 38", kKindDamage, 1, 76, 100, false},
        {"spell, 5 % to hit, draw 38", kKindMagic, 1, 10, 200, false},
        {"bad status, 5 % to hit, draw 38", kKindBadStatus, 1, 10, 200, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        party.members.clear();
        roster.releaseEnemies();
        Battler& actor = add(0);
        Battler& target = add(1);
        pf::headless::setClock(kMinute + c.second);
        aim(actor, c.kind, c.kind == kKindBadStatus ? -1 : 10, c.kind == kKindBadStatus ? 2 : -1, 7, 1);
        // Both values are set after add, which has already run recomputeStats, so the chance is
        // exactly the one named in the case.
        actor.accuracy = c.accuracy;
        target.evasion = c.evasion;
        EXPECT_EQ(perform(actor), 2) << "a miss is shown too";
        EXPECT_EQ(target.resultKind != 0, c.hits);
        EXPECT_EQ(target.hpChange > 0 || target.paralysed != 0, c.hits);
        if (!c.hits) {
            EXPECT_EQ(target.hpChange, 0);
            EXPECT_EQ(target.paralysed, 0);
            // A miss still fills its slot with the target's position and a change of 0, so the
            // display knows where to show it. Only the resultKind of 0 tells it from a hit.
            EXPECT_EQ(record.enemyHits.hp[0], (HitSlot{1, 0}));
            EXPECT_EQ(record.hits[0].resultKind, 0);
        }
    }
}

// Each hit has its own seed, the second plus the hit number, so neighbouring cases overlap: seed 1
// gives position 6 both as the second hit at second 0 and as the first at second 1. One enemy may
// be struck more than once.
TEST_F(Arena, RandomHitsLandOnPositionsOfTheAimedGroup) {
    struct Case {
        int second;
        std::vector<int> positions;  // list positions hit, in order
    };
    // Four members of the party in front, then three enemies at 4, 5, 6.
    const Case cases[] = {
        {0, {4, 6}},
        {1, {6, 6, 6, 6}},
        {5, {5, 6, 5}},
        {9, {4, 5}},
        {10, {5, 4, 4}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.second);
        party.members.clear();
        roster.releaseEnemies();
        // Strength 1 gives an attack of 3, less than half the targets' defence of 10, so the blows
        // do no damage and nobody falls while the hits are counted.
        Battler& actor = add(0, {1});
        for (int i = 0; i < 3; ++i) add(0);
        for (int i = 0; i < 3; ++i) add(1, {10, 10, 10, 5, 5, 999});
        pf::headless::setClock(kMinute + c.second);
        aim(actor, kKindDamage, 10, -1, 7, kTargetRandom);
        actor.accuracy = 1000;
        perform(actor);
        ASSERT_EQ(record.hitCount, static_cast<int>(c.positions.size()));
        for (size_t i = 0; i < c.positions.size(); ++i) {
            EXPECT_EQ(record.enemyHits.hp[i].position, c.positions[i]) << "hit " << i;
            EXPECT_TRUE(record.hits[i].targetIsEnemy) << "hit " << i;
        }
    }
}

TEST_F(Arena, EveryActionClearsBothSidesHitSlots) {
    Battler& member = add(0, {10});
    add(0);
    Battler& enemy = add(1, {10});
    add(1);
    // Everyone is healed: slots on both sides.
    aim(member, kKindRecover, 10, -1, 7, kTargetEveryone);
    perform(member);
    EXPECT_EQ(record.hitCount, 4);
    // Hits are numbered across both sides. Everyone starts at position 0, so here the hit number
    // equals the position, and each table has gaps where the other side was hit.
    EXPECT_EQ(record.partyHits.hp[1].position, 1);
    EXPECT_EQ(record.enemyHits.hp[3].position, 3);
    // A single hit next: nothing of the group action is left to apply again.
    member.actionMpCost = 5;
    aim(member, kKindDamage, 10, -1, 7, 2);
    perform(member);
    EXPECT_EQ(record.hitCount, 1);
    EXPECT_EQ(record.enemyHits.hp[0].position, 2);
    // A position of -1 marks an empty slot. Slots left over from the group action would otherwise
    // heal battlers that this blow never reached.
    for (int i = 1; i < kMaxHits; ++i) {
        EXPECT_EQ(record.partyHits.hp[static_cast<size_t>(i)].position, -1) << i;
        EXPECT_EQ(record.enemyHits.hp[static_cast<size_t>(i)].position, -1) << i;
    }
    EXPECT_EQ(record.partyHits.caster, (HitSlot{0, 5})) << "the cost replaces, it is not added";
    // The poison step of a member costs nothing.
    member.chosenEntry = kPoisonEntry;
    aim(member, kKindStatusStep, -1, -1, 7, 0);
    // The member's actionMpCost is still 5 from the blow before, so the 0 shows that the status
    // step does not charge it.
    perform(member);
    EXPECT_EQ(record.partyHits.caster, (HitSlot{0, 0}));
    (void)enemy;
}

// The pick is an index into the list, or -1 when nobody is left. Battlers whose command is
// kCommandActed or whose action is kKindNone are passed over, whatever their speed.
TEST(TurnOrder, FastestFirstTiesToTheEarlierPosition) {
    std::vector<Battler> b(4);
    auto order = [&] {
        std::vector<const Battler*> list;
        for (const Battler& c : b) list.push_back(&c);
        return pickFastest(list);
    };
    int speeds[] = {5, 9, 9, 3};
    for (size_t i = 0; i < b.size(); ++i) {
        b[i].speed = speeds[i];
        b[i].command = 1;
        b[i].actionKind = kKindDamage;
    }
    EXPECT_EQ(order(), 1);
    b[1].command = kCommandActed;
    EXPECT_EQ(order(), 2);
    b[2].actionKind = kKindNone;
    EXPECT_EQ(order(), 0);
    // Speeds of 0 and below still act.
    b[0].speed = 0;
    // A search that began with a best speed of 0 would never find this one and would end the round
    // with a battler still waiting.
    b[3].speed = -2;
    EXPECT_EQ(order(), 0);
    b[0].command = kCommandActed;
    EXPECT_EQ(order(), 3);
    b[3].command = kCommandActed;
    EXPECT_EQ(order(), -1);
}

// Being fallen outweighs everything else. A paralysed battler loses its chosen action, but if
// poisoned it takes the poison step in its place, once, until statusTickDone bars a second. Poison
// alone leaves the chosen action standing.
TEST(TurnOrder, TheUpkeepTakesTheTurnOfWhoCannotAct) {
    struct Case {
        const char* what;
        // dead, paralysed, poisoned, losing its turn, poison step taken
        std::array<uint8_t, 5> state;
        int kind;   // after the upkeep; kKindDamage was chosen
        int entry;  // chosenEntry after, 1 before
    };
    const Case cases[] = {
        {"able", {0, 0, 0, 0, 0}, kKindDamage, 1},
        {"able and poisoned", {0, 0, 1, 0, 0}, kKindDamage, 1},
        {"fallen", {1, 0, 0, 0, 0}, kKindNone, 1},
        {"fallen while poisoned and paralysed", {1, 1, 1, 0, 0}, kKindNone, 1},
        {"losing its turn", {0, 0, 0, 1, 0}, kKindNone, 1},
        {"paralysed", {0, 1, 0, 0, 0}, kKindNone, 1},
        {"paralysed and poisoned", {0, 1, 1, 0, 0}, kKindStatusStep, kPoisonEntry},
        {"paralysed and poisoned, step taken", {0, 1, 1, 0, 1}, kKindNone, 1},
    };
    for (const Case& c : cases) {
        Battler b;
        // The pointers must stay in the same order as the values in the cases, since the two are
        // matched by index alone.
        uint8_t* const state[5] = {&b.dead, &b.paralysed, &b.poisoned, &b.skipNextTurn, &b.statusTickDone};
        for (size_t k = 0; k < c.state.size(); ++k) *state[k] = c.state[k];
        b.actionKind = kKindDamage;
        b.chosenEntry = 1;
        prepareTurn(b);
        EXPECT_EQ(b.actionKind, c.kind) << c.what;
        EXPECT_EQ(b.chosenEntry, c.entry) << c.what;
        EXPECT_EQ(b.skipNextTurn, 0) << c.what << ": a lost turn is lost once";
    }
}

// The expected values follow buckets of 100 / n, truncated, with the last one taking what is left.
// For n = 7 the width is 14, so roll 33 falls in bucket 2, and 99 / 14 = 7 is held to 6.
TEST(EnemyChoice, SkillBucketsCoverTheWholeRoll) {
    struct Case {
        int n;
        std::vector<int> expected;  // node for rolls 0, 32, 33, 66, 67, 99
    };
    const int rolls[] = {0, 32, 33, 66, 67, 99};
    for (const Case& c : {Case{1, {0, 0, 0, 0, 0, 0}}, Case{2, {0, 0, 0, 1, 1, 1}}, Case{3, {0, 0, 1, 2, 2, 2}},
                          Case{7, {0, 2, 2, 4, 4, 6}}}) {
        for (size_t i = 0; i < 6; ++i) EXPECT_EQ(skillBucket(rolls[i], c.n), c.expected[i]) << c.n << " roll " << rolls[i];
    }
    // Without skills there is no bucket to choose, and the answer is -1 instead of a division by
    // zero.
    EXPECT_EQ(skillBucket(50, 0), -1);
}

// A weight of 0 stands for a fallen battler. Three equal weights get 33 rolls each, 0 to 98, so
// roll 99 is left over and must go to the last one with a weight, even when a fallen one follows
// it. With no weight at all the pick is -1.
TEST(EnemyChoice, WeightedTargetsNeverPickTheFallen) {
    struct Case {
        std::vector<int> weights;
        int roll, pick;
    };
    const Case cases[] = {
        {{1, 0, 1}, 0, 0},  {{1, 0, 1}, 49, 0}, {{1, 0, 1}, 50, 2}, {{1, 0, 1}, 99, 2},
        {{1, 1, 1}, 32, 0}, {{1, 1, 1}, 33, 1}, {{1, 1, 1}, 99, 2},
        // The remainder of the truncation goes to the last living one.
        {{1, 1, 1, 0}, 99, 2}, {{0, 1}, 0, 1}, {{0, 0}, 40, -1},
    };
    for (const Case& c : cases) EXPECT_EQ(weightedPick(c.roll, c.weights), c.pick) << c.roll;
}

// An empty skill list and a number outside the catalog both end in kKindNone. With row 0 usable,
// the action is copied from the catalog, and target type 3 becomes kTargetSide.
TEST_F(Arena, AnEnemyWithoutAUsableSkillTakesNoAction) {
    skills.entries.push_back(CatalogEntry{});  // row 0: a plain attack
    skills.entries[0].targetType = 3;
    skills.entries[0].actionKind = kKindDamage;
    skills.entries[0].power = 12;
    add(0);
    Battler& enemy = add(1);
    enemy.skills = {};
    chooseEnemyAction(roster, enemy);
    EXPECT_EQ(enemy.actionKind, kKindNone);
    enemy.skills = {5};  // outside the catalog
    chooseEnemyAction(roster, enemy);
    EXPECT_EQ(enemy.actionKind, kKindNone);
    enemy.skills = {0};
    // A leftover cost from an earlier action. Choosing must replace it with the cost of the chosen
    // entry, which is 0 here.
    enemy.actionMpCost = 9;
    chooseEnemyAction(roster, enemy);
    EXPECT_EQ(enemy.actionKind, kKindDamage);
    EXPECT_EQ(enemy.actionPower, 12);
    EXPECT_EQ(enemy.targetCode, kTargetSide);
    EXPECT_EQ(enemy.command, 2);
    EXPECT_EQ(enemy.actionMpCost, 0);
}

// The flag for no further effect replaces the message only for kKindUpDown; the reflecting barrier
// shows its own text even when the flag is set.
TEST(EffectDisplay, MessagesAndNumbersShowWhatHappened) {
    EXPECT_EQ(bannerMessage(kKindStatusStep, 100, false), "毒ダメージ");
    EXPECT_EQ(bannerMessage(kKindUpDown, 49, false), "攻撃力が上がった");
    EXPECT_EQ(bannerMessage(kKindUpDown, 49, true), "これ以上は効果がない");
    EXPECT_EQ(bannerMessage(kKindMagicReflect, 99, true), "魔法を反射するバリアを展開した");
    EXPECT_EQ(bannerMessage(kKindDamage, 49, false), "") << "other kinds show no message";
    EXPECT_EQ(bannerMessage(kKindStatusStep, 270, false), "") << "no message of that key";
    struct Case {
        int value;
        const char* digits;
    };
    // Only the last four digits are shown, without sign or leading zeros: 10005 leaves 0005, shown
    // as 5, while 0 itself keeps one digit.
    for (const Case& c : {Case{1234, "1234"}, Case{12345, "2345"}, Case{0, "0"}, Case{-50, "50"}, Case{10005, "5"}, Case{7, "7"}})
        EXPECT_EQ(shownDigits(c.value), c.digits) << c.value;
}

class DataFiles : public ScratchDirTest {};

// Rows are numbered from 0 after the header. A row that cannot be used keeps its number but has 0
// frames, so the rows after it are still found under their own index.
TEST_F(DataFiles, TheEffectTableKeepsWithinItsRows) {
    writeFile("Brasswillow/data/skill/EffectGraphic.csv",
              "5\nheader\n"
              "paint/a.png,S,6\n"
              "NULL,L,4\n"          // the picture of the row before
              "paint/b.png,Q,3\n"   // no such size
              "paint/c.png,LL,12\n" // more frames than an animation has
              "paint/d.png,S,2\n"
              "paint/e.png,S,2\n");  // beyond the five of line 1
    BattleIcons icons;
    icons.load();
    ASSERT_EQ(icons.animationCount(), 5);
    EXPECT_EQ(icons.animation(1)->path, "paint/a.png");
    EXPECT_EQ(icons.frameCount(0), 6);
    EXPECT_TRUE(icons.isScreenWide(1));
    EXPECT_FALSE(icons.isScreenWide(0));
    EXPECT_EQ(icons.frameCount(2), 0);
    EXPECT_EQ(icons.frameCount(3), 0);
    EXPECT_EQ(icons.frameCount(5), 0) << "outside the table";
    EXPECT_EQ(icons.frameCount(-1), 0);
    EXPECT_EQ(icons.frame(330), -1);
    EXPECT_EQ(icons.reactionIcon(0), -1);
}

// The fourth line of a group file is the most enemies to appear, held between 1 and 4. The cases
// write only two rows, so the loader must fill a larger group without reading past them.
TEST_F(DataFiles, GroupFilesKeepWithinFourEnemiesAndTheRowsTheyHave) {
    writeFile("Brasswillow/data/e/s.csv", "0\n");
    writeFile("Brasswillow/data/monad/m1.csv", "h\nparty monad,x,1\nh\n0,1\n3,2\n");
    // The row starts with a comma because each case puts the experience in front of it. Two rows
    // of 2147483647 would overflow when added, which is why the sum is checked for staying at 0 or
    // above.
    const std::string row = ",NULL,data/monad/m9.csv,paint/x.png,1,enemy,1,-1,10,10,0,0,0,1,1,1,1,1,0,99,0,data/e/s.csv,1,0,0\n";
    SkillCatalog skills;
    PartyRecord party{skills};
    // The monad file must already be written at this point, since loading a missing one ends the
    // process.
    party.monads.load("data/monad/m1.csv");
    PartyMember& member = appendEmptyMember(party);
    member.name = "member";
    BattleRoster roster{party};
    ItemCountList inventory;
    struct Case {
        const char* what;
        std::string file;
        int most;
    };
    const Case cases[] = {
        {"no enemies at most", "1\n20\n1\n0\nh\n5" + row, 1},
        {"nine at most", "1\n20\n1\n9\nh\n5" + row + "6" + row, 4},
        {"fewer rows than five", "1\n20\n0\n3\nh\n2147483647" + row + "2147483647" + row, 3},
    };
    for (const Case& c : cases) {
        writeFile("Brasswillow/data/e/g.csv", c.file);
        // The size of the group depends on the clock, so nine different seconds are tried and only
        // the limits are checked, not an exact count.
        for (int second = 0; second < 60; second += 7) {
            pf::headless::setClock(1767225600 + second);
            const EnemyGroup g = loadEnemyGroup(roster, inventory, "data/e/g.csv");
            EXPECT_GE(g.count, 1) << c.what;
            EXPECT_LE(g.count, c.most) << c.what;
            // The group is loaded again and again with no release in between, so this also checks
            // that each load replaces the enemies of the one before.
            EXPECT_EQ(roster.enemyCount(), g.count) << c.what;
            EXPECT_GE(g.exp, 0) << c.what << ": the sum stays within int32";
            for (int i = 1; i < roster.size(); ++i) EXPECT_EQ(roster.at(i)->name, "enemy") << c.what;
        }
    }
    // An enemy's monad number leaves the party's monads alone.
    EXPECT_EQ(party.monads.findById(1)->equipped, 0);
    EXPECT_EQ(party.monads.progressOf(1), 0);
    // What the enemy may leave behind is kept as a file name, apart from the party's own monads.
    // The -1 below means that no item is waiting to drop.
    EXPECT_EQ(party.monads.pendingDrop, "data/monad/m9.csv");
    EXPECT_EQ(inventory.pendingDropItem, -1);
    roster.releaseEnemies();
    EXPECT_EQ(roster.size(), 1);
}

}  // namespace

}  // namespace bw
