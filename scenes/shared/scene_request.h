// Where a scene asks the game to go next. A scene never builds or names
// another scene: it hands one of these to switchTo(), and the game's scene
// flow opens the scene that takes it, current from the next frame on.
#pragma once

#include <string>
#include <variant>

#include "rules/game_state.h"

namespace bw {

// The title screen (after the ending, after a defeat).
struct ToTitle {};
// The field again, on the map of the game in play (back from the inn, the
// shop, the menu or a battle; after a story; after a load).
struct ToField {};
// The field on another map: its map information file (in the data
// directory), chosen on the world map; the party arrives where the map
// information puts it.
struct ToMap {
    std::string path;
};
struct ToWorldMap {};
// A battle against an enemy group (its file in the data directory); one
// that a story's script started cannot be fled.
struct ToBattle {
    std::string group;
    bool story = false;
};
// After the battle: the rewards after a victory or an escape, the game-over
// picture after a defeat.
struct ToBattleEnd {
    BattleOutcome outcome = BattleOutcome::Victory;
};
// A story scene, read from its file (in the data directory).
struct ToStory {
    std::string file;
};
struct ToInn {};
struct ToShop {};
struct ToMenu {};

using SceneRequest =
    std::variant<ToTitle, ToField, ToMap, ToWorldMap, ToBattle, ToBattleEnd, ToStory, ToInn, ToShop, ToMenu>;

}  // namespace bw
