// Every effect of a battle is computed here: damage, healing, bad statuses,
// raising and lowering, revival, barriers and changing attributes. An action
// is chosen by a party member or an enemy and stored on the acting battler
// (actionKind, actionPower, actionSecondary, actionAttribute, targetCode);
// when its turn comes, performAction finds the targets, counts the hits, acts
// on every hit, applies attribute affinities and barriers, and records what
// the displays must show. The actions only compute: HP and MP themselves
// change later, while each hit is shown.
#pragma once

#include <array>
#include <cstdint>

namespace bw {

class Battler;
class BattleRoster;

// The steps of a battle round, and how a battle ends.
enum BattlePhase {
    kPhaseCommandInput = 0,
    kPhaseActionTurn = 1,
    kPhaseShowingResult = 2,  // an action's result is on screen
    kPhaseVictory = 3,
    kPhaseDefeat = 4,
    kPhaseEscape = 5,
};

constexpr int kMaxHits = 10;
constexpr int kActionKinds = 28;

// Action kinds with a meaning of their own in the battle flow.
constexpr int kKindDamage = 0;
constexpr int kKindRecover = 1;
constexpr int kKindAssist = 2;
constexpr int kKindNone = 3;        // no action this round
constexpr int kKindNotChosen = 4;   // nothing chosen yet
constexpr int kKindGuard = 5;
constexpr int kKindStatusStep = 6;  // poison and regeneration steps
constexpr int kKindBadStatus = 7;
constexpr int kKindUpDown = 8;
constexpr int kKindRevive = 9;
constexpr int kKindRecoverItem = 10;
constexpr int kKindMagic = 14;
constexpr int kKindCure = 15;
constexpr int kKindDeathGuard = 25;
constexpr int kKindChangeAttribute = 26;
constexpr int kKindMagicReflect = 27;

// Group target codes; any other code is a list position.
constexpr int kTargetSide = 50;     // a whole side
constexpr int kTargetRandom = 52;   // 2 to 4 hits on random battlers of a side
constexpr int kTargetEveryone = 53; // every battler from the group start

// Fixed skill rows of the status steps.
constexpr int kRegenerationEntry = 70;
constexpr int kPoisonEntry = 71;
constexpr int kAttributeShiftEntry = 84;

// What a battler shows once an action has reached it (resultKind): a miss,
// its numbers (HP, MP or both, as changeKind says), or a change of status
// that shows no numbers.
constexpr int kResultMissed = 0;
constexpr int kResultNumbers = 1;
constexpr int kResultStatus = 2;

// Reactions recorded per hit: 0 none, 1 reflected, 2 void (or a bad status
// blocked), 3 halved, 4 doubled, 10 + s bad status s landed.
constexpr int kReactionReflect = 1;
constexpr int kReactionStatusLanded = 10;

// One HP or MP change for a battler, by list position (-1 none).
struct HitSlot {
    int position = -1;
    int amount = 0;
    bool operator==(const HitSlot&) const = default;
};

// What one side's presenter applies while the hits of an action are shown.
struct HitTable {
    std::array<HitSlot, kMaxHits> hp{};
    std::array<HitSlot, kMaxHits> mp{};  // every hit has its own MP slot
    HitSlot caster{};                    // party only: the caster's MP cost
    int hitCount = 0;
    void reset() { *this = HitTable{}; }
};

// One hit as the effect display needs it, copied when the hit was made.
struct HitRecord {
    int targetX = 0, targetY = 0;
    bool targetIsEnemy = false;
    int shownX = 0, shownY = 0;  // the battler the result shows on
    int reaction = 0;
    int hpChange = 0, mpChange = 0, resultKind = 0, changeKind = 0;
};

// Everything performAction leaves for the displays.
struct ActionRecord {
    HitTable partyHits;
    HitTable enemyHits;
    int hitCount = 0;
    int targetCode = 0;  // the actor's code after the target was chosen
    std::array<HitRecord, kMaxHits> hits{};
    void reset() { *this = ActionRecord{}; }
};

// Performs one action of `actor` of the given kind. Actions that display
// something set `phase` to kPhaseShowingResult; guarding and assisting, and
// kinds without an action, leave it. Both sides' hit slots are cleared first.
void performAction(BattleRoster& roster, int kind, int& phase, Battler& actor, ActionRecord& record);

// A battler's upkeep before it acts, every frame of the action turn: a fallen
// or paralysed battler, or one losing its turn, takes no action, except that
// a paralysed, poisoned one still takes its poison step once per round.
void prepareTurn(Battler& battler);

// Whether the kind has an action class.
bool hasAction(int kind);

// Chance in percent that `accuracy` hits `evasion`: trunc(acc / eva x 50),
// limited to 5..100; an evasion of 0 or less is always hit.
int hitChancePercent(int accuracy, int evasion);

// The first target of an action and the number of hits and candidates.
struct TargetChoice {
    int first = -1;       // list position, -1 when there is no target
    int hits = 0;
    int candidates = 0;
};
// Chooses the first target of `actor` (which may rewrite its targetCode) and
// counts the hits; `roll` is used for the number of random hits.
TargetChoice selectTargets(const BattleRoster& roster, Battler& actor, int kind, int roll);

// The group of a group code starts at the enemies for actions aimed at them.
bool aimedAtEnemies(const Battler& actor, int kind);

// The reaction of `target` to an action of `attribute` without using up any
// barrier (what the analysis shows): 1 when the attribute is 1..4 and the
// target has a magic barrier, else its affinity; 0 for attributes outside.
int expectedReaction(const Battler& target, int attribute);

}  // namespace bw
