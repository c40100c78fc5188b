// The party menu in the replay driver's state dump.
#pragma once

namespace bw {

class Game;
class JsonWriter;

// Writes "menu" (mode, mainCursor, subCursor, subState, chosenMember,
// chosenIndex, popup) as a member of the JSON object that is open.
void dumpMenu(JsonWriter& json, Game& game);

}  // namespace bw
