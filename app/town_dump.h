// The inn and the shop in the replay driver's state dump.
#pragma once

namespace bw {

class Game;
class JsonWriter;

// Writes "inn" (state, cursor, messageIndex, started, speaker, talk lines,
// nightPhase, nightTick) and "shop" (state, cursor, messageIndex, started,
// stock, selectedItem, maxQuantity, unitPrice, sellItem, buyQuantity,
// sellQuantity, firstBuyRow, sellRows, firstSellRow, speaker, talk lines)
// as members of the JSON object that is open. Texts are UTF-8.
void dumpTown(JsonWriter& json, Game& game);

}  // namespace bw
