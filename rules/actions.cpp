#include "rules/actions.h"

#include <algorithm>
#include <cstdint>
#include <limits>

#include "rules/battle_random.h"
#include "rules/battle_roster.h"
#include "rules/party.h"
#include "rules/recovery.h"

namespace bw {

namespace {

int32_t clampToInt(int64_t v) {
    return static_cast<int32_t>(std::clamp<int64_t>(v, std::numeric_limits<int32_t>::min(),
                                                    std::numeric_limits<int32_t>::max()));
}

bool validStatus(int s) { return s >= 0 && s < 4; }

// What an action leaves on the battler it reached for the displays: the
// kind of result and the numbers, with what they show (changeKind: 0 HP,
// 1 MP, 2 both).
struct Shown {
    int result = kResultNumbers;
    int32_t hp = 0;
    int32_t mp = 0;
    int changeKind = 0;
};

Shown numbers(int32_t hp) { return Shown{kResultNumbers, hp}; }

// A change of status shows no numbers; what numbers would show stays as the
// battler had it.
Shown statusChange(const Battler& target) { return Shown{kResultStatus, 0, 0, target.changeKind}; }

// Every action that shows something ends here: the result goes on the
// battler and the display of the result begins.
void showResult(int& phase, Battler& target, const Shown& shown) {
    target.resultKind = shown.result;
    target.hpChange = shown.hp;
    target.mpChange = shown.mp;
    target.changeKind = shown.changeKind;
    phase = kPhaseShowingResult;
}

bool rollHits(const Battler& actor, const Battler& target) {
    return rollTickSecond() % 100 < hitChancePercent(actor.accuracy, target.evasion);
}

// The bad status of the actor's action lands unless the target is immune or
// (for death) holds a death barrier, which is not used up here.
void inflictStatus(Battler& target, const Battler& actor) {
    const int s = actor.actionSecondary;
    if (uint8_t* status = badStatusByte(target, s)) {
        const bool blocked = target.statusGuard[static_cast<size_t>(s)] == 2 || (s == 0 && target.deathGuard == 1);
        if (!blocked) {
            if (s == 3 && !target.confused) {
                target.skipNextTurn = 1;
                target.actionMpCost = 0;
            }
            *status = 1;
        }
    }
    if (target.dead) {
        target.hp = 0;
        target.poisoned = 0;
        target.paralysed = 0;
        target.confused = 0;
    }
}

int32_t damageOf(int64_t power, int64_t defence) { return clampToInt(std::max<int64_t>(0, power - defence / 2)); }

void actDamage(int& phase, Battler& actor, Battler& target) {
    if (!rollHits(actor, target)) return showResult(phase, target, Shown{kResultMissed});
    const bool wasConfused = target.confused != 0;
    const int32_t damage = damageOf(static_cast<int64_t>(actor.attack) * actor.actionPower / 10, target.defence);
    if (actor.actionSecondary != -1) inflictStatus(target, actor);
    // A blow brings a confused battler back to its senses (it loses its next
    // turn doing so).
    if (wasConfused && target.confused) {
        target.confused = 0;
        target.skipNextTurn = 1;
        target.actionMpCost = 0;
    }
    showResult(phase, target, numbers(damage));
}

void actMagic(int& phase, Battler& actor, Battler& target) {
    if (!rollHits(actor, target)) return showResult(phase, target, Shown{kResultMissed});
    showResult(phase, target,
               numbers(damageOf(static_cast<int64_t>(actor.magicAttack) * actor.actionPower / 10, target.magicDefence)));
}

void actRecover(int& phase, Battler& actor, Battler& target) {
    const int32_t healed = magicRecoveryHp(actor, actor.actionPower, target);
    if (!target.dead && actor.actionSecondary == 1) {
        target.poisoned = 0;
        target.paralysed = 0;
        target.confused = 0;
    }
    showResult(phase, target, numbers(healed));
}

void actRecoverItem(int& phase, Battler& actor, Battler& target) {
    // An item of a power that restores nothing leaves the numbers as they were.
    Shown shown{kResultNumbers, target.hpChange, target.mpChange, target.changeKind};
    if (target.dead) {
        shown.hp = 0;
        shown.mp = 0;
    } else if (const RestoreAmounts restore = itemRecovery(actor.actionPower, target); restore.kind >= 0) {
        shown = Shown{kResultNumbers, restore.hp, restore.mp, restore.kind};
    }
    showResult(phase, target, shown);
}

// Guarding and assisting show nothing of their own.
void actGuardOrAssist(Battler& target) {
    target.hpChange = 0;
    target.mpChange = 0;
}

void actStatusStep(int& phase, Battler& actor) {
    int32_t change = 0;
    if (actor.chosenEntry == kPoisonEntry) {
        const int32_t d = actor.maxHp / 10;
        // Poison never fells.
        change = actor.hp - d > 0 ? d : std::max(0, actor.hp - 1);
    } else if (actor.chosenEntry == kRegenerationEntry) {
        change = actor.maxHp / -10;
    }
    actor.statusTickDone = 1;
    showResult(phase, actor, numbers(change));
}

void actBadStatus(int& phase, Battler& actor, Battler& target) {
    const bool hit = rollHits(actor, target);
    if (hit) inflictStatus(target, actor);
    showResult(phase, target, Shown{hit ? kResultStatus : kResultMissed});
}

void actCure(int& phase, Battler& actor, Battler& target) {
    const int s = actor.actionSecondary;
    if (s == 3 && target.confused) {
        target.skipNextTurn = 1;
        target.actionMpCost = 0;
    }
    if (uint8_t* status = badStatusByte(target, s)) *status = 0;
    showResult(phase, target, statusChange(target));
}

// Raises by one while strictly between -3 and +3; false when unchanged.
bool moveStep(int32_t& step, int d) {
    if (step <= -3 || step >= 3) return false;
    step += d;
    return true;
}

void actUpDown(int& phase, PartyRecord& party, Battler& actor, Battler& target) {
    party.noFurtherEffect = 0;
    const int power = actor.actionPower;
    if (power == -1) {
        target.attackStep = 0;
        target.defenceStep = 0;
        target.speedStep = 0;
    } else {
        const int d = power < 10 ? 1 : -1;
        const int k = power < 10 ? power : power - 10;
        int32_t* steps[3] = {&target.attackStep, &target.defenceStep, &target.speedStep};
        if (k >= 0 && k < 3) {
            if (!moveStep(*steps[k], d)) party.noFurtherEffect = 1;
        } else if (k == 3) {
            bool changed = false;
            for (int32_t* step : steps) changed = moveStep(*step, d) || changed;
            if (!changed) party.noFurtherEffect = 1;
        }
    }
    showResult(phase, target, statusChange(target));
}

void actRevive(int& phase, Battler& actor, Battler& target) {
    int32_t revived = 0;
    if (target.dead) {
        revived = revivalHp(actor.actionPower, target);
        target.dead = 0;
    }
    showResult(phase, target, numbers(revived));
}

void actBarrier(int& phase, Battler& target, bool deathGuard) {
    (deathGuard ? target.deathGuard : target.magicReflect) = 1;
    showResult(phase, target, statusChange(target));
}

void actChangeAttribute(int& phase, Battler& target) {
    for (int k = 0; k < 7; ++k) target.attributeAffinity[static_cast<size_t>(k)] = 1;
    const int a = rollTickSecond() % 5;
    int rest[4];
    int n = 0;
    for (int k = 0; k < 5; ++k)
        if (k != a) rest[n++] = k;
    const int b = rollTickSecond() % 3;
    target.attributeAffinity[static_cast<size_t>(a)] = 4;
    target.attributeAffinity[static_cast<size_t>(rest[b])] = 4;
    showResult(phase, target, statusChange(target));
}

void act(int kind, int& phase, PartyRecord& party, Battler& actor, Battler& target) {
    switch (kind) {
        case kKindDamage: actDamage(phase, actor, target); break;
        case kKindRecover: actRecover(phase, actor, target); break;
        case kKindAssist:
        case kKindGuard: actGuardOrAssist(target); break;
        case kKindStatusStep: actStatusStep(phase, actor); break;
        case kKindBadStatus: actBadStatus(phase, actor, target); break;
        case kKindUpDown: actUpDown(phase, party, actor, target); break;
        case kKindRevive: actRevive(phase, actor, target); break;
        case kKindRecoverItem: actRecoverItem(phase, actor, target); break;
        case kKindMagic: actMagic(phase, actor, target); break;
        case kKindCure: actCure(phase, actor, target); break;
        case kKindDeathGuard: actBarrier(phase, target, true); break;
        case kKindChangeAttribute: actChangeAttribute(phase, target); break;
        case kKindMagicReflect: actBarrier(phase, target, false); break;
        default: break;
    }
}

}  // namespace

void prepareTurn(Battler& battler) {
    if (!(battler.dead || battler.paralysed || battler.skipNextTurn)) return;
    battler.skipNextTurn = 0;
    if (battler.paralysed && battler.poisoned && !battler.statusTickDone && !battler.dead) {
        battler.actionKind = kKindStatusStep;
        battler.chosenEntry = kPoisonEntry;
        battler.command = 2;
    } else {
        battler.actionKind = kKindNone;
    }
}

bool hasAction(int kind) {
    switch (kind) {
        case 0: case 1: case 2: case 5: case 6: case 7: case 8: case 9: case 10:
        case 14: case 15: case 25: case 26: case 27: return true;
        default: return false;
    }
}

int hitChancePercent(int accuracy, int evasion) {
    if (evasion <= 0) return 100;
    const double p = static_cast<double>(accuracy) / evasion * 0.5 * 100;
    if (p >= 100) return 100;
    return std::max(5, static_cast<int>(p));
}

bool aimedAtEnemies(const Battler& actor, int kind) {
    if (actor.side == 0)
        return kind == kKindDamage || kind == kKindBadStatus || kind == kKindMagic ||
               (kind == kKindUpDown && actor.actionPower >= 10);
    return kind == kKindRecover || kind == kKindDeathGuard || kind == kKindChangeAttribute ||
           kind == kKindMagicReflect || (kind == kKindUpDown && actor.actionPower < 10);
}

int expectedReaction(const Battler& target, int attribute) {
    if (attribute >= 1 && attribute <= 4 && target.magicReflect == 1) return kReactionReflect;
    if (attribute < 0 || attribute >= 8) return 0;
    const int code = target.attributeAffinity[static_cast<size_t>(attribute)];
    return code >= 1 && code <= 4 ? code : 0;
}

TargetChoice selectTargets(const BattleRoster& roster, Battler& actor, int kind, int roll) {
    TargetChoice choice;
    const int size = roster.size();
    const int memberCount = roster.memberCount();
    const int code = actor.targetCode;
    if (code == kTargetSide || code == kTargetRandom || code == kTargetEveryone) {
        const int start = aimedAtEnemies(actor, kind) ? memberCount : 0;
        if (start >= size) return choice;
        choice.first = start;
        if (code == kTargetEveryone) {
            choice.hits = size - start;
            choice.candidates = choice.hits;
            return choice;
        }
        int c = 0;
        while (start + c < size && roster.at(start + c)->side == roster.at(start)->side) ++c;
        choice.candidates = c;
        choice.hits = code == kTargetSide ? c : 2 + roll % 3;
        return choice;
    }
    int position = code;
    if (position < 0 || position >= size) {
        // The battler at that position is gone: the first enemy instead.
        position = memberCount;
        actor.targetCode = memberCount;
    }
    if (position >= size) return choice;
    if (roster.at(position)->dead && kind == kKindDamage) {
        // A plain attack on a fallen battler goes to the first living member.
        position = 0;
        actor.targetCode = memberCount;
        for (int steps = 0; steps < memberCount - 1 && position + 1 < size && roster.at(position)->dead;
             ++steps)
            ++position;
    }
    choice.first = position;
    choice.hits = 1;
    choice.candidates = 1;
    return choice;
}

namespace {

// The first target of an action and its number of hits: a status step acts
// on the actor itself.
TargetChoice chooseTargets(const BattleRoster& roster, Battler& actor, int kind) {
    if (kind == kKindStatusStep) return TargetChoice{roster.positionOf(&actor), 1, 1};
    const int roll = actor.targetCode == kTargetRandom ? rollTickSecond() : 0;
    return selectTargets(roster, actor, kind, roll);
}

// The attribute's reaction on a hit the action has acted on: a magic barrier
// that stood before the hit reflects attributes 1..4 and is used up (the
// result then shows on the actor); otherwise the target's affinity voids,
// halves or doubles the HP change. `shown` is the battler the result shows
// on.
int applyAffinity(Battler& actor, Battler& target, int reflectBefore, Battler*& shown) {
    const int a = actor.actionAttribute;
    int reaction = 0;
    if (a >= 1 && a <= 4 && reflectBefore == 1) {
        reaction = kReactionReflect;
        target.magicReflect = 0;
    } else if (a >= 0 && a < 8) {
        reaction = target.attributeAffinity[static_cast<size_t>(a)];
    }
    shown = &target;
    switch (reaction) {
        case kReactionReflect:
            if (&target != &actor) {
                actor.hpChange = target.hpChange;
                actor.resultKind = kResultNumbers;
                actor.changeKind = 0;
                target.hpChange = 0;
                shown = &actor;
            }
            break;
        case 2: target.hpChange = 0; break;
        case 3: target.hpChange = static_cast<int32_t>(target.hpChange * 0.5); break;
        case 4: target.hpChange = clampToInt(static_cast<int64_t>(target.hpChange) * 2); break;
        default: reaction = 0; break;
    }
    return reaction;
}

// For a bad status action (no power, a status as its secondary) the reaction
// says what became of the status instead: blocked by immunity or a death
// barrier (which is used up), or landed.
int statusReaction(const Battler& actor, Battler& target, int reaction) {
    const int s = actor.actionSecondary;
    if (s == -1 || actor.actionPower != -1 || !validStatus(s)) return reaction;
    int r = target.statusGuard[static_cast<size_t>(s)];
    if (s == 0 && target.deathGuard == 1) {
        r = 2;
        target.deathGuard = 0;
    }
    if (target.resultKind == kResultStatus && r != 2) r = kReactionStatusLanded + s;
    return r != 0 ? r : reaction;
}

// Hit i as the displays need it, and its HP and MP slots on the side of the
// battler the result shows on.
void recordHit(ActionRecord& record, const BattleRoster& roster, int i, const Battler& target, const Battler& shown,
               int reaction) {
    HitRecord& hit = record.hits[static_cast<size_t>(i)];
    hit.targetX = target.spriteX;
    hit.targetY = target.spriteY;
    hit.targetIsEnemy = target.side == 1;
    hit.shownX = shown.spriteX;
    hit.shownY = shown.spriteY;
    hit.reaction = reaction;
    hit.hpChange = shown.hpChange;
    hit.mpChange = shown.mpChange;
    hit.resultKind = shown.resultKind;
    hit.changeKind = shown.changeKind;

    HitTable& slots = shown.side == 0 ? record.partyHits : record.enemyHits;
    const int shownPosition = roster.positionOf(&shown);
    slots.hp[static_cast<size_t>(i)] = HitSlot{shownPosition, shown.hpChange};
    slots.mp[static_cast<size_t>(i)] = HitSlot{shownPosition, shown.mpChange};
}

// The caster pays once per action; the poison, regeneration and
// attribute-shift steps cost nothing.
int casterCost(const Battler& actor) {
    const bool fixedStep = actor.itemUsed == 0 && (actor.chosenEntry == kPoisonEntry ||
                                                   actor.chosenEntry == kRegenerationEntry ||
                                                   actor.chosenEntry == kAttributeShiftEntry);
    return fixedStep ? 0 : actor.actionMpCost;
}

}  // namespace

void performAction(BattleRoster& roster, int kind, int& phase, Battler& actor, ActionRecord& record) {
    record.reset();
    if (!hasAction(kind)) return;
    PartyRecord& party = roster.party();
    const int size = roster.size();

    const TargetChoice choice = chooseTargets(roster, actor, kind);
    if (choice.first < 0 || choice.first >= size) return;
    const int groupStart = choice.first;
    const int code = actor.targetCode;
    const int hits = std::clamp(choice.hits, 0, kMaxHits);
    record.targetCode = code;
    (roster.at(choice.first)->side == 0 ? record.partyHits : record.enemyHits).hitCount = hits;

    int position = choice.first;
    int made = 0;
    for (int i = 0; i < hits; ++i) {
        if ((kind == kKindDamage || kind == kKindMagic) && code == kTargetRandom && choice.candidates > 0) {
            position = std::min(groupStart + rollSecond(i) % choice.candidates, size - 1);
        }
        if (position < 0 || position >= size) break;
        Battler& target = kind == kKindStatusStep ? actor : *roster.at(position);
        // A barrier is tested as it stood before this hit, so an action that
        // raises a barrier does not use it up at once.
        const int reflectBefore = target.magicReflect;
        act(kind, phase, party, actor, target);
        recomputeStats(party, target);
        Battler* shown = &target;
        const int reaction = statusReaction(actor, target, applyAffinity(actor, target, reflectBefore, shown));
        recordHit(record, roster, i, target, *shown, reaction);
        ++made;
        position = code == kTargetRandom ? groupStart : position + 1;
    }
    record.hitCount = made;
    record.partyHits.caster = HitSlot{roster.positionOf(&actor), casterCost(actor)};
}

}  // namespace bw
