/*
 * Writes characters into the state dump in two layers. The public functions open and close the
 * JSON object under the caller's key, and the helpers above them write members into whatever
 * object is open, so a helper must not be called without one. Party members and battlers share the
 * helpers for growth, combat stats, conditions and guards, and walkers and the field's leader
 * share the one for facing. The order of the calls is the order of the members in the dump.
 */
#include "app/character_dump.h"

#include "core/json.h"
#include "platform/platform.h"
#include "rules/party.h"
#include "scenes/field/field_characters.h"

namespace bw {

namespace {

// level, exp, hp, maxHp, mp, maxMp
void dumpGrowth(JsonWriter& json, const Battler& c) {
    // Both writeMember and writeBattler come through here, so a member added or moved changes the
    // "party" and the "battlers" entries alike.
    json.value("level", c.level);
    json.value("exp", c.exp);
    json.value("hp", c.hp);
    json.value("maxHp", c.maxHp);
    json.value("mp", c.mp);
    json.value("maxMp", c.maxMp);
}

// attack, magicAttack, defence, magicDefence, accuracy, evasion
void dumpCombatStats(JsonWriter& json, const Battler& c) {
    json.value("attack", c.attack);
    json.value("magicAttack", c.magicAttack);
    json.value("defence", c.defence);
    json.value("magicDefence", c.magicDefence);
    json.value("accuracy", c.accuracy);
    json.value("evasion", c.evasion);
}

void dumpConditions(JsonWriter& json, const Battler& c) {
    // The comparison reduces the stored number to a yes or no: 1 and 3 both come out as true, and
    // the number itself is not kept in the dump.
    json.value("dead", c.dead != 0);
    json.value("poisoned", c.poisoned != 0);
    json.value("paralysed", c.paralysed != 0);
    json.value("confused", c.confused != 0);
}

void dumpGuards(JsonWriter& json, const Battler& c) {
    // The codes are written raw and unfiltered, so a code's position in the array is its index in
    // the battler's own list.
    json.beginArray("attributeAffinity");
    for (int32_t code : c.attributeAffinity) json.element(code);
    json.endArray();
    json.beginArray("statusGuard");
    for (int32_t code : c.statusGuard) json.element(code);
    json.endArray();
}

void writeMember(JsonWriter& json, const PartyMember& c) {
    json.text("name", pf::cp932ToUtf8(c.name));
    json.value("characterNumber", c.characterNumber);
    dumpGrowth(json, c);
    json.value("strength", c.strength);
    json.value("vitality", c.vitality);
    json.value("magic", c.magic);
    // Speed is written here by the caller and not by dumpCombatStats, because the two kinds of
    // object place it differently: between magic and luck for a member, after the conditions for a
    // battler.
    json.value("speed", c.speed);
    json.value("luck", c.luck);
    dumpCombatStats(json, c);
    dumpConditions(json, c);
    dumpGuards(json, c);
    json.beginArray("skills");
    // No entry is skipped, so element i is c.skills[i] whatever it holds.
    for (int skill : c.skills) json.element(skill);
    json.endArray();
    json.value("equippedMonad", c.equippedMonad);
}

void writeBattler(JsonWriter& json, const Battler& c) {
    json.text("name", pf::cp932ToUtf8(c.name));
    json.value("side", c.side);
    json.value("enemyIndex", c.enemyIndex);
    dumpGrowth(json, c);
    // Written beside the "mp" that dumpGrowth has just put out: the two are separate fields and
    // can differ.
    json.value("battleMp", c.battleMp);
    dumpConditions(json, c);
    json.value("speed", c.speed);
    dumpCombatStats(json, c);
    json.value("attackStep", c.attackStep);
    json.value("defenceStep", c.defenceStep);
    json.value("speedStep", c.speedStep);
    json.value("guarding", c.guarding);
    json.value("deathGuard", c.deathGuard);
    json.value("magicReflect", c.magicReflect);
    dumpGuards(json, c);
    json.value("command", c.command);
    json.value("actionKind", c.actionKind);
    json.value("chosenEntry", c.chosenEntry);
    json.value("targetCode", c.targetCode);
    json.value("hpChange", c.hpChange);
    json.value("mpChange", c.mpChange);
}

// x, y, then the facing by name and the picture frame.
void dumpFacing(JsonWriter& json, const MapPose& pose) {
    json.value("x", pose.x);
    json.value("y", pose.y);
    // The direction is worked out from the frame alone, so it cannot disagree with it. The raw
    // frame follows because a name may not tell which exact picture was shown.
    json.text("direction", facingName(pose.frame));
    json.value("frame", pose.frame);
}

}  // namespace

void dumpPartyMember(JsonWriter& json, const PartyMember& member, const std::string& key) {
    json.beginObject(key);
    writeMember(json, member);
    json.endObject();
}

// dumpBattleFields calls this without a key for each battler in the roster, which gives unnamed
// objects in its array.
void dumpBattler(JsonWriter& json, const Battler& battler, const std::string& key) {
    json.beginObject(key);
    writeBattler(json, battler);
    json.endObject();
}

void dumpWalker(JsonWriter& json, const Walker& walker, const std::string& key) {
    json.beginObject(key);
    json.value("id", walker.walkerId);
    json.text("name", pf::cp932ToUtf8(walker.name));
    dumpFacing(json, walker.pose);
    json.endObject();
}

void dumpLeaderOnField(JsonWriter& json, const MapPose& pose, const std::string& key) {
    json.beginObject(key);
    dumpFacing(json, pose);
    json.endObject();
}

// Unlike dumpLeaderOnField this writes the raw row and no direction name, so the two objects are
// not interchangeable for a reader of the dump.
void dumpLeaderPose(JsonWriter& json, const MapPose& pose, const std::string& key) {
    json.beginObject(key);
    json.value("x", pose.x);
    json.value("y", pose.y);
    json.value("frame", pose.frame);
    json.value("row", pose.row);
    json.endObject();
}

}  // namespace bw
