// The field and the world map in the replay driver: the state dump and the
// arrival on a map.
#pragma once

#include <string>

namespace bw {

class Game;
class JsonWriter;

// While the field or the world map is current: "field" with the map, the
// camera, the leader, the requests, the encounters, the walkers, the events,
// the script and the message; on the world map also "worldMap" with the
// cursor and the destinations. Members of the JSON object that is open.
void dumpField(JsonWriter& json, Game& game);

// As if the party had just come through an exit onto the map information
// file `path` at (x, y): a new game is set up first when none is, then the
// field is entered (or reloads) and fades in on that map.
void arriveOnMap(Game& game, const std::string& path, int x, int y);

}  // namespace bw
