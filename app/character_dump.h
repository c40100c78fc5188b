// A character in the replay driver's state dump: a party member, a battler,
// a walker or the leader's place on the map, each with the members its
// part of the dump has always had, in the same order.
#pragma once

#include <string>

namespace bw {

class Character;
class JsonWriter;

enum class CharacterView {
    // "party": name, characterNumber, level to maxMp, strength, vitality,
    // magic, speed, luck, attack to evasion, the conditions, the guards,
    // skills, equippedMonad.
    PartyMember,
    // "battle.battlers": name, side, enemyIndex, level to maxMp, battleMp,
    // the conditions, speed, attack to evasion, the steps, guarding,
    // deathGuard, magicReflect, the guards, the chosen action and its
    // changes.
    Battler,
    // "field.walkers": id, name, x, y, direction, frame.
    Walker,
    // "field.leader": x, y, direction, frame.
    FieldLeader,
    // "leaderPose": x, y, frame, row.
    LeaderPose,
};

// Writes the character as a JSON object: the member `key` of the object
// that is open, or with an empty key the next element of the array that is
// open. The three views of a place on the map need the character's pose.
void dumpCharacter(JsonWriter& json, const Character& c, CharacterView view, const std::string& key = "");

}  // namespace bw
