/*
 * Copies the current state of the inn and shop scenes into JSON for the caller. Each scene is
 * fetched from the game by its scene number and becomes one nested object, filled from its
 * accessors. Both go through one shared helper for the speaker and talk lines, and game text is
 * converted from CP932 on the way out.
 */
#include "app/town_dump.h"

#include "app/game.h"
#include "core/json.h"
#include "platform/platform.h"
#include "scenes/town/inn.h"
#include "scenes/town/shop.h"

namespace bw {

namespace {
// Adds its keys to whichever object is open, so it must be called between that scene's beginObject
// and endObject.
void dumpTalk(JsonWriter& json, const RoomBackdrop& backdrop) {
    json.text("speaker", pf::cp932ToUtf8(backdrop.speaker()));
    json.beginArray("talk");
    const MessageWindow& talk = backdrop.talk();
    // Stops at lineCount, not at the size of lines; a count of 0 still writes an empty array.
    for (int i = 0; i < talk.lineCount; ++i) json.elementText(pf::cp932ToUtf8(talk.lines[static_cast<size_t>(i)]));
    json.endArray();
}
}  // namespace

void dumpTown(JsonWriter& json, Game& game) {
    const auto& inn = game.scene<Inn>(kSceneInn);
    json.beginObject("inn");
    json.value("state", inn.state());
    json.value("cursor", inn.cursor());
    json.value("messageIndex", inn.messageIndex());
    json.value("started", inn.started());
    dumpTalk(json, inn.backdrop());
    json.value("nightPhase", inn.backdrop().nightPhase);
    json.value("nightTick", inn.backdrop().nightTick);
    json.endObject();

    const auto& shop = game.scene<Shop>(kSceneShop);
    const ShopDeal& deal = shop.deal();
    json.beginObject("shop");
    json.value("state", shop.state());
    json.value("cursor", shop.cursor());
    json.value("messageIndex", shop.messageIndex());
    json.value("started", shop.started());
    json.beginArray("stock");
    // Stock is a flat array of item numbers, while sellRows below holds objects.
    for (const ItemCount& entry : deal.stock.items) json.element(entry.item);
    json.endArray();
    json.value("selectedItem", deal.selectedItem);
    json.value("maxQuantity", deal.maxQuantity);
    json.value("unitPrice", deal.unitPrice);
    json.value("sellItem", deal.sellItem);
    json.value("buyQuantity", shop.buyQuantity());
    json.value("sellQuantity", shop.sellQuantity());
    json.value("firstBuyRow", shop.firstBuyRow());
    json.beginArray("sellRows");
    for (const Shop::Row& row : shop.sellRows()) {
        json.beginObject();
        json.value("item", row.item);
        json.text("name", pf::cp932ToUtf8(row.name));
        // The row's price is display text, so it is written as a string, unlike the numeric
        // unitPrice.
        json.text("price", pf::cp932ToUtf8(row.price));
        json.endObject();
    }
    json.endArray();
    json.value("firstSellRow", shop.firstSellRow());
    dumpTalk(json, shop.backdrop());
    json.endObject();
}

}  // namespace bw
