// The battle in the replay driver: starting a battle as the field does, and
// the battle's part of the state dump.
#pragma once

#include <string>

namespace bw {

class Game;
class JsonWriter;

// Starts a battle against the enemy group file `path` (relative to the data
// directory) as the field starts a random encounter, or, with `story`, as an
// event script does (escape refused). Without a game in play a new one is
// set up first and the field entered, as after the opening.
void startBattleFromReplay(Game& game, const std::string& path, bool story);

// While the battle (scene 3) or the after-battle scene (scene 6) is current:
// "battle" and "rewards", and in scene 6 "afterBattle".
void dumpBattle(JsonWriter& json, Game& game);

}  // namespace bw
