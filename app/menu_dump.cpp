/*
 * Copies the party menu's cursors, choices and popup into the state dump, fetching the scene from
 * the game without checking whether it is the current one.
 */
#include "app/menu_dump.h"

#include "scenes/menu/party_menu.h"
#include "app/game.h"
#include "core/json.h"

namespace bw {

void dumpMenu(JsonWriter& json, Game& game) {
    const auto& menu = game.scene<Menu>(kSceneMenu);
    json.beginObject("menu");
    json.value("mode", menu.mode());
    json.value("mainCursor", menu.mainCursor());
    json.value("subCursor", menu.subCursor());
    json.value("subState", menu.subState());
    json.value("chosenMember", menu.chosenMember());
    json.value("chosenIndex", menu.chosenIndex());
    json.text("popup", menu.popup());
    json.endObject();
}

}  // namespace bw
