#include "app/game_data_dump.h"

#include <algorithm>

#include "rules/item_count_list.h"
#include "rules/party.h"
#include "rules/game_state.h"
#include "core/json.h"
#include "platform/platform.h"
#include "scenes/shared/game_context.h"

namespace bw {

namespace {

void dumpMember(JsonWriter& json, const Character& member) {
    json.beginObject();
    json.text("name", pf::cp932ToUtf8(member.name));
    json.value("characterNumber", member.characterNumber);
    json.value("level", member.level);
    json.value("exp", member.exp);
    json.value("hp", member.hp);
    json.value("maxHp", member.maxHp);
    json.value("mp", member.mp);
    json.value("maxMp", member.maxMp);
    json.value("strength", member.strength);
    json.value("vitality", member.vitality);
    json.value("magic", member.magic);
    json.value("speed", member.speed);
    json.value("luck", member.luck);
    json.value("attack", member.attack);
    json.value("magicAttack", member.magicAttack);
    json.value("defence", member.defence);
    json.value("magicDefence", member.magicDefence);
    json.value("accuracy", member.accuracy);
    json.value("evasion", member.evasion);
    json.value("dead", member.dead != 0);
    json.value("poisoned", member.poisoned != 0);
    json.value("paralysed", member.paralysed != 0);
    json.value("confused", member.confused != 0);
    json.beginArray("attributeAffinity");
    for (int32_t code : member.attributeAffinity) json.element(code);
    json.endArray();
    json.beginArray("statusGuard");
    for (int32_t code : member.statusGuard) json.element(code);
    json.endArray();
    json.beginArray("skills");
    for (int skill : member.skills) json.element(skill);
    json.endArray();
    json.value("equippedMonad", member.equippedMonad);
    json.endObject();
}

}  // namespace

void dumpGameData(JsonWriter& json, const GameContext& ctx) {
    const GameData& data = ctx.data;
    const PartyRecord& party = data.party;
    const int members = std::clamp<int>(party.memberCount, 0, static_cast<int>(party.members.size()));
    json.beginArray("party");
    for (int i = 0; i < members; ++i) dumpMember(json, *party.members[static_cast<size_t>(i)]);
    json.endArray();
    if (const Character* leader = party.leader(); leader && leader->pose && members > 0) {
        json.beginObject("leaderPose");
        json.value("x", leader->pose->x);
        json.value("y", leader->pose->y);
        json.value("frame", leader->pose->frame);
        json.value("row", leader->pose->row);
        json.endObject();
    }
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
    for (size_t i = 0; i < state.storyFlags.size(); ++i) {
        if (state.storyFlags[i] != 0) json.element(static_cast<int>(i));
    }
    json.endArray();

    json.value("playSeconds", data.playSeconds);
    json.value("lastSlot", data.lastSlot);
}

}  // namespace bw
