/*
 * Writes the lasting game data, from party to play time, straight into the JSON object the caller
 * has open. It reads the context without changing it and calls no scene, so it does not depend on
 * which one is current. Party members and the leader's pose go through the character dump; the
 * rest is written here.
 */
#include "app/game_data_dump.h"

#include <algorithm>

#include "app/character_dump.h"
#include "rules/item_count_list.h"
#include "rules/party.h"
#include "rules/game_state.h"
#include "core/json.h"
#include "platform/platform.h"
#include "scenes/shared/game_context.h"

namespace bw {

void dumpGameData(JsonWriter& json, const GameContext& ctx) {
    const GameData& data = ctx.data;
    const PartyRecord& party = data.party;
    const int members = party.count();
    json.beginArray("party");
    for (int i = 0; i < members; ++i)
        dumpPartyMember(json, *party.members[static_cast<size_t>(i)]);
    json.endArray();
    if (const PartyMember* leader = party.leader(); leader && leader->pose && members > 0)
        dumpLeaderPose(json, *leader->pose, "leaderPose");
    json.value("money", party.money);

    json.beginArray("inventory");
    for (const ItemCount& entry : data.inventory.items) {
        json.beginObject();
        json.value("item", entry.item);
        json.value("count", entry.count);
        json.endObject();
    }
    json.endArray();

    json.beginArray("monads");
    // Starts at 1, so entry 0 is never written. With no entries, or only that one, the array comes
    // out empty. Readers should go by "id", as positions here are one lower than in the catalog.
    for (size_t k = 1; k < party.monads.entries.size(); ++k) {
        const CatalogEntry& monad = party.monads.entries[k];
        json.beginObject();
        json.value("id", monad.id);
        json.text("name", pf::cp932ToUtf8(monad.name));
        json.value("progress", monad.progress);
        json.value("equipped", monad.equipped != 0);
        json.endObject();
    }
    json.endArray();

    const GameState& state = ctx.state;
    json.beginObject("storyProgress");
    json.value("scriptLineCount", state.storyProgress.scriptLineCount);
    json.value("storyStep", state.storyProgress.storyStep);
    json.value("scriptLine", state.storyProgress.scriptLine);
    json.endObject();
    json.beginArray("storyFlags");
    // Lists indices, not values: flags 0, 1, 0, 5 give [1, 3], and the 5 itself is not recorded.
    for (size_t i = 0; i < state.storyFlags.size(); ++i) {
        if (state.storyFlags[i] != 0) json.element(static_cast<int>(i));
    }
    json.endArray();

    json.value("playSeconds", data.playSeconds);
    json.value("lastSlot", data.lastSlot);
}

}  // namespace bw
