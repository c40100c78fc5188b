// The characters in the replay driver's state dump: a party member, a
// battler, a walker or the leader's place on the map, each with the members
// its part of the dump has always had, in the same order. Each writes a JSON
// object: the member `key` of the object that is open, or with an empty key
// the next element of the array that is open.
#pragma once

#include <string>

namespace bw {

class Battler;
class JsonWriter;
class PartyMember;
struct MapPose;
struct Walker;

// "party": name, characterNumber, level to maxMp, strength, vitality, magic,
// speed, luck, attack to evasion, the conditions, the guards, skills,
// equippedMonad.
void dumpPartyMember(JsonWriter& json, const PartyMember& member, const std::string& key = "");
// "battle.battlers": name, side, enemyIndex, level to maxMp, battleMp, the
// conditions, speed, attack to evasion, the steps, guarding, deathGuard,
// magicReflect, the guards, the chosen action and its changes.
void dumpBattler(JsonWriter& json, const Battler& battler, const std::string& key = "");
// "field.walkers": id, name, x, y, direction, frame.
void dumpWalker(JsonWriter& json, const Walker& walker, const std::string& key = "");
// "field.leader": x, y, direction, frame.
void dumpLeaderOnField(JsonWriter& json, const MapPose& pose, const std::string& key);
// "leaderPose": x, y, frame, row.
void dumpLeaderPose(JsonWriter& json, const MapPose& pose, const std::string& key);

}  // namespace bw
