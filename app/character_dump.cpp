#include "app/character_dump.h"

#include "core/json.h"
#include "platform/platform.h"
#include "rules/party.h"
#include "scenes/field/field_characters.h"

namespace bw {

namespace {

// level, exp, hp, maxHp, mp, maxMp
void dumpGrowth(JsonWriter& json, const Character& c) {
    json.value("level", c.level);
    json.value("exp", c.exp);
    json.value("hp", c.hp);
    json.value("maxHp", c.maxHp);
    json.value("mp", c.mp);
    json.value("maxMp", c.maxMp);
}

// attack, magicAttack, defence, magicDefence, accuracy, evasion
void dumpCombatStats(JsonWriter& json, const Character& c) {
    json.value("attack", c.attack);
    json.value("magicAttack", c.magicAttack);
    json.value("defence", c.defence);
    json.value("magicDefence", c.magicDefence);
    json.value("accuracy", c.accuracy);
    json.value("evasion", c.evasion);
}

void dumpConditions(JsonWriter& json, const Character& c) {
    json.value("dead", c.dead != 0);
    json.value("poisoned", c.poisoned != 0);
    json.value("paralysed", c.paralysed != 0);
    json.value("confused", c.confused != 0);
}

void dumpGuards(JsonWriter& json, const Character& c) {
    json.beginArray("attributeAffinity");
    for (int32_t code : c.attributeAffinity) json.element(code);
    json.endArray();
    json.beginArray("statusGuard");
    for (int32_t code : c.statusGuard) json.element(code);
    json.endArray();
}

void dumpPartyMember(JsonWriter& json, const Character& c) {
    json.text("name", pf::cp932ToUtf8(c.name));
    json.value("characterNumber", c.characterNumber);
    dumpGrowth(json, c);
    json.value("strength", c.strength);
    json.value("vitality", c.vitality);
    json.value("magic", c.magic);
    json.value("speed", c.speed);
    json.value("luck", c.luck);
    dumpCombatStats(json, c);
    dumpConditions(json, c);
    dumpGuards(json, c);
    json.beginArray("skills");
    for (int skill : c.skills) json.element(skill);
    json.endArray();
    json.value("equippedMonad", c.equippedMonad);
}

void dumpBattler(JsonWriter& json, const Character& c) {
    json.text("name", pf::cp932ToUtf8(c.name));
    json.value("side", c.side);
    json.value("enemyIndex", c.enemyIndex);
    dumpGrowth(json, c);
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
    json.text("direction", facingName(pose.frame));
    json.value("frame", pose.frame);
}

void dumpView(JsonWriter& json, const Character& c, CharacterView view) {
    switch (view) {
        case CharacterView::PartyMember: dumpPartyMember(json, c); return;
        case CharacterView::Battler: dumpBattler(json, c); return;
        case CharacterView::Walker:
            json.value("id", c.walkerId);
            json.text("name", pf::cp932ToUtf8(c.name));
            dumpFacing(json, *c.pose);
            return;
        case CharacterView::FieldLeader: dumpFacing(json, *c.pose); return;
        case CharacterView::LeaderPose:
            json.value("x", c.pose->x);
            json.value("y", c.pose->y);
            json.value("frame", c.pose->frame);
            json.value("row", c.pose->row);
            return;
    }
}

}  // namespace

void dumpCharacter(JsonWriter& json, const Character& c, CharacterView view, const std::string& key) {
    json.beginObject(key);
    dumpView(json, c, view);
    json.endObject();
}

}  // namespace bw
