// Items and skills used outside battle, from the party menu: healing,
// revival and cures of bad statuses. The amounts follow the battle's rules
// for the same actions (recovery by magic or by item, revival, curing a bad
// status), but nothing here touches what only a battle turn uses (the MP cost
// of the coming turn, a skipped turn), so a cure in the menu leaves the
// member's battle state as it was.
//
// The amounts come from combatants/recovery.h, which the battle's actions
// use too.
#pragma once

#include "rules/catalog.h"
#include "rules/item_count_list.h"
#include "rules/party.h"

namespace bw {

// What an item or a skill does outside battle. Every other kind of action
// (attacks, raises, barriers, passive abilities) does nothing there.
enum class FieldEffect {
    None,
    Recover,      // action kind 1: healing by the user's magic
    RecoverItem,  // action kind 10: a fixed amount of HP and/or MP
    Revival,      // action kind 9
    Cure,         // action kind 15: one bad status
};

// Items: kinds 1, 9, 10 and 15 act outside battle.
FieldEffect itemFieldEffect(int actionKind);
// Skills: kinds 1, 9 and 15 act outside battle.
FieldEffect skillFieldEffect(int actionKind);

// Computes what `effect` (with the entry's power and secondary value) by
// `user` does to `target`: the HP and MP to restore go into target.hpChange
// and target.mpChange (negative = restored); revival and cures change the
// statuses at once.
//   Recover: a fallen target gets nothing; power 50 restores all HP, any
//     other power trunc(magic x 2 x power / 10) of the user's 魔; secondary 1
//     also cures poison, paralysis and confusion.
//   RecoverItem: a fallen target gets nothing; power 1, 2, 3 restore 50, 200,
//     all HP; 11, 12, 13 the same of MP; 21 all HP and MP; other powers
//     nothing.
//   Revival: a fallen target rises with all HP (power 50) or half of it; a
//     living one gets nothing.
//   Cure: bad status `secondary` (0 death, 1 poison, 2 paralysis, 3
//     confusion) is cleared; a number outside 0..3 changes nothing.
void computeFieldEffect(FieldEffect effect, int power, int secondary, const PartyMember& user, PartyMember& target);

// Applies the computed changes the way the menu shows them: HP rises only
// while below the maximum and stops at it, the same for MP; the changes go
// back to 0.
void applyFieldChanges(PartyMember& target);

// Uses the item at bag position `index` on party member `target`: the
// target uses it on itself. Nothing happens (false) when there is no such
// entry or member, the entry's count is 0, or the item does nothing outside
// battle; otherwise one is spent, even when it has no effect.
bool useItemOnMember(PartyRecord& party, const ItemCatalog& items, ItemCountList& bag, int index, int target);

// Member `caster` uses skill row `skill` on member `target`, or on every
// member when the skill's target type is 3. Nothing happens (false) when the
// skill does nothing outside battle or its MP cost is above the caster's MP;
// otherwise the MP is spent once, even when nobody is helped.
bool useSkillOnMember(PartyRecord& party, const SkillCatalog& skills, int caster, int skill, int target);

// The skill's target type that reaches every member at once.
constexpr int kTargetAllMembers = 3;

}  // namespace bw
