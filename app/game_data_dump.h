// The game data in the replay driver's state dump.
#pragma once

namespace bw {

class JsonWriter;
struct GameContext;

// Writes party, leaderPose (only with a party), money, inventory, monads,
// storyProgress, storyFlags (the indices that are set), playSeconds and
// lastSlot as members of the JSON object that is open.
void dumpGameData(JsonWriter& json, const GameContext& ctx);

}  // namespace bw
