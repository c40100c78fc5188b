/*
 * Turns the action kinds of items and skills into effects outside battle and carries them out on
 * party members. Both use functions finish their checks before they take an item or MP, then
 * compute and apply the effect for each target in turn. hpChange and mpChange carry the amounts
 * between these two steps, negative for a gain, and are 0 again afterwards.
 */
#include "scenes/menu/field_effects.h"

#include <algorithm>
#include <cstdint>

#include "core/csv.h"
#include "rules/recovery.h"

namespace bw {

namespace {
PartyMember* memberAt(PartyRecord& party, int index) {
    const int members = party.count();
    return index >= 0 && index < members ? party.members[static_cast<size_t>(index)].get() : nullptr;
}

}  // namespace

FieldEffect itemFieldEffect(int actionKind) {
    switch (actionKind) {
        case 1: return FieldEffect::Recover;
        case 9: return FieldEffect::Revival;
        case 10: return FieldEffect::RecoverItem;
        case 15: return FieldEffect::Cure;
        default: return FieldEffect::None;
    }
}

FieldEffect skillFieldEffect(int actionKind) {
    switch (actionKind) {
        case 1: return FieldEffect::Recover;
        case 9: return FieldEffect::Revival;
        case 15: return FieldEffect::Cure;
        default: return FieldEffect::None;
    }
}

void computeFieldEffect(FieldEffect effect, int power, int secondary, const PartyMember& user, PartyMember& target) {
    // Cleared first, so that a case that breaks off early leaves no older change for
    // applyFieldChanges to apply.
    target.hpChange = 0;
    target.mpChange = 0;
    switch (effect) {
        case FieldEffect::None: break;
        case FieldEffect::Recover:
            // Leaving here also skips the cures that secondary 1 adds below.
            if (target.dead) break;
            target.hpChange = magicRecoveryHp(user, power, target);
            if (secondary == 1) target.poisoned = target.paralysed = target.confused = 0;
            break;
        case FieldEffect::RecoverItem:
        {
            const RestoreAmounts restore = itemRecovery(power, target);
            target.hpChange = restore.hp;
            target.mpChange = restore.mp;
            break;
        }
        case FieldEffect::Revival:
            if (!target.dead) break;
            target.hpChange = revivalHp(power, target);
            // The member counts as living from here on, but its HP rises only in
            // applyFieldChanges.
            target.dead = 0;
            break;
        case FieldEffect::Cure:
            if (uint8_t* status = badStatusByte(target, secondary)) *status = 0;
            break;
    }
}

void applyFieldChanges(PartyMember& target) {
    auto apply = [](int32_t& value, int32_t change, int32_t maximum) {
        // Subtracting a negative change raises the value: 30 HP with a change of -50 and a maximum
        // of 60 gives 80, which the next line cuts to 60. Working in double keeps the subtraction
        // from overflowing int32_t.
        if (value < maximum) value = csv::truncToInt(static_cast<double>(value) - change);
        if (value >= maximum) value = maximum;
    };
    apply(target.hp, target.hpChange, target.maxHp);
    apply(target.mp, target.mpChange, target.maxMp);
    target.hpChange = 0;
    target.mpChange = 0;
}

bool useItemOnMember(PartyRecord& party, const ItemCatalog& items, ItemCountList& bag, int index, int target) {
    PartyMember* member = memberAt(party, target);
    if (!member || index < 0 || index >= static_cast<int>(bag.items.size())) return false;
    ItemCount& entry = bag.items[static_cast<size_t>(index)];
    const CatalogEntry* item = items.entryAt(entry.item);
    if (!item || entry.count <= 0) return false;
    const FieldEffect effect = itemFieldEffect(item->actionKind);
    if (effect == FieldEffect::None) return false;
    // The entry stays in the bag even when its count reaches 0, so a bag position held by the
    // caller still means the same item.
    --entry.count;
    computeFieldEffect(effect, item->power, item->secondary, *member, *member);
    applyFieldChanges(*member);
    return true;
}

bool useSkillOnMember(PartyRecord& party, const SkillCatalog& skills, int caster, int skill, int target) {
    PartyMember* user = memberAt(party, caster);
    const CatalogEntry* entry = skills.entryAt(skill);
    if (!user || !entry) return false;
    const FieldEffect effect = skillFieldEffect(entry->actionKind);
    if (effect == FieldEffect::None || user->mp < entry->mpCost) return false;
    const bool everyone = entry->targetType == kTargetAllMembers;
    if (!everyone && !memberAt(party, target)) return false;
    user->mp -= entry->mpCost;
    const int members = party.count();
    // For a single target the loop runs once, from 2 up to 3 for target 2. For everyone it starts
    // at 0 and target is ignored, which is why the check above lets an invalid target pass in that
    // case.
    for (int i = everyone ? 0 : target; i < (everyone ? members : target + 1); ++i) {
        PartyMember& member = *party.members[static_cast<size_t>(i)];
        computeFieldEffect(effect, entry->power, entry->secondary, *user, member);
        applyFieldChanges(member);
    }
    return true;
}

}  // namespace bw
