/*
 * Writes the field and the world map as JSON, and places the party on a chosen map for a replay.
 * The dump reads the WalkMap scene object and the shared game state, and adds the WorldMap
 * object's list when that scene is current. Arriving works the other way round: it writes the
 * leader's position, the map path and the fade into shared state, then switches scene. That state
 * has to be complete before the switch, because the scene change itself carries neither map nor
 * position.
 */
#include "app/field_dump.h"

#include <algorithm>

#include "app/character_dump.h"
#include "scenes/field/world_map.h"
#include "scenes/field/walk_map.h"
#include "rules/save_store.h"
#include "app/game.h"
#include "core/json.h"

namespace bw {

namespace {

// Map paths, names and messages are held as CP932, while the dump is UTF-8, so text from the game
// goes through here before it reaches the writer.
std::string utf8(const std::string& cp932) { return pf::cp932ToUtf8(cp932); }

// Opens no object of its own: these become direct members of "field", so their names must not
// clash with the others there.
void dumpRequests(JsonWriter& json, const FieldEventState& fe) {
    json.value("scriptState", fe.scriptState);
    json.value("messageState", fe.messageState);
    json.value("pictureState", fe.pictureState);
    json.value("battleRequest", fe.battleRequest);
    json.value("mapLoaded", fe.mapLoaded);
    json.value("worldMapRequest", fe.worldMapRequest);
    json.value("mapChangeRequest", fe.mapChangeRequest);
    json.value("storyRequest", fe.storyRequest);
    json.value("menuRequest", fe.menuRequest);
    json.value("innRequest", fe.innRequest);
    json.value("shopRequest", fe.shopRequest);
}

void dumpScript(JsonWriter& json, const EventScriptRunner& script, const GameState& state) {
    json.beginObject("script");
    // The line position comes from the shared story progress and not from the runner, and
    // dumpGameData writes the same two numbers under "storyProgress".
    json.value("line", state.storyProgress.scriptLine);
    json.value("lineCount", state.storyProgress.scriptLineCount);
    json.text("speaker", utf8(script.speakerName));
    json.beginArray("message");
    // lineCount is trusted as the bound, so it must not exceed the size of window.lines.
    for (int i = 0; i < script.window.lineCount; ++i) json.elementText(utf8(script.window.lines[static_cast<size_t>(i)]));
    json.endArray();
    json.text("messageText", utf8(script.messageText));
    json.value("portrait", script.portrait);
    json.beginObject("pictures");
    json.value("shown", script.shownPicture);
    json.value("pending", script.pendingPicture);
    json.endObject();
    json.beginArray("pendingEffect");
    // Entry i names the effect whose flag is effectPending[i], so the order here must match that
    // array. With only effectPending[2] set, the dump holds the single value kEffectLeave.
    static constexpr int kEffects[4] = {kEffectJoin, kEffectRest, kEffectLeave, kEffectItem};
    for (int i = 0; i < 4; ++i)
        if (script.effectPending[static_cast<size_t>(i)]) json.element(kEffects[i]);
    json.endArray();
    json.value("slideState", script.slideState);
    json.value("slideStep", script.slideStep);
    json.text("pendingMap", utf8(script.pendingMapPath));
    json.text("pendingBattle", utf8(script.pendingBattle()));
    json.value("lastSound", script.lastScriptSound);
    json.endObject();
}

}  // namespace

namespace {

void dumpEncounters(JsonWriter& json, const EncounterTable& encounters) {
    json.beginObject("encounter");
    json.value("rate", encounters.rate);
    json.value("steps", encounters.steps);
    json.beginArray("groups");
    // As with the message lines, groupCount must stay within the size of groups; entries beyond it
    // are not written.
    for (int i = 0; i < encounters.groupCount; ++i) json.elementText(utf8(encounters.groups[static_cast<size_t>(i)]));
    json.endArray();
    json.endObject();
}

void dumpEvents(JsonWriter& json, const MapEventList& events, const GameState& state) {
    json.beginArray("events");
    for (const MapEvent& e : events.list) {
        json.beginObject();
        json.value("kind", e.kind);
        json.value("x", e.x);
        json.value("y", e.y);
        json.text("target", utf8(e.target));
        // Worked out from the event and the current game state at the time of the dump. Events
        // that are not visible are listed too, with this value telling them apart.
        json.value("visible", MapEventList::visible(e, state));
        json.value("doorFrame", e.doorFrame);
        json.endObject();
    }
    json.endArray();
}

void dumpWorldMap(JsonWriter& json, const WorldMap& worldMap) {
    json.beginObject("worldMap");
    json.value("cursor", worldMap.cursor());
    json.value("listed", worldMap.visibleCount());
    json.beginArray("entries");
    for (size_t i = 0; i < worldMap.entries().size(); ++i) {
        const WorldMapEntry& e = worldMap.entries()[i];
        json.beginObject();
        json.text("name", utf8(e.placeName));
        json.text("map", utf8(e.mapInfoPath));
        // The unlocked places are the first visibleCount() entries. With a count of 3 and five
        // entries, indices 0 to 2 are unlocked and 3 and 4 are not.
        json.value("unlocked", static_cast<int>(i) < worldMap.visibleCount());
        json.endObject();
    }
    json.endArray();
    json.endObject();
}

}  // namespace

void dumpField(JsonWriter& json, Game& game) {
    const SceneId scene = game.currentScene();
    if (scene != kSceneWalkMap && scene != kSceneWorldMap) return;
    const GameContext& ctx = game.context();
    const GameState& state = ctx.state;
    // Read on the world map as well: the WalkMap object outlives its turn as current scene, so
    // "field" then shows what it still holds.
    const auto& field = game.scene<WalkMap>(kSceneWalkMap);

    json.beginObject("field");
    json.text("mapPath", utf8(field.mapPath()));
    json.text("scriptPath", utf8(field.scriptPath()));
    json.value("bgm", field.currentTrack());
    json.value("background", field.mapBackground());
    json.value("width", field.chips().width);
    json.value("height", field.chips().height);
    json.beginObject("camera");
    json.value("x", field.camera().x);
    json.value("y", field.camera().y);
    json.endObject();
    // "leader" is left out when there is no party leader or the leader has no pose yet. The
    // pointer is tested first, so the pose is never looked up through null.
    if (const PartyMember* leader = ctx.data.party.leader(); leader && leader->pose)
        dumpLeaderOnField(json, *leader->pose, "leader");
    dumpRequests(json, state.fieldEvent);
    dumpEncounters(json, field.encounters());
    json.beginArray("walkers");
    for (const Walker& w : field.walkers()) dumpWalker(json, w);
    json.endArray();
    dumpEvents(json, field.events(), state);
    dumpScript(json, field.script(), state);
    json.endObject();

    // Comes after "field" is closed, which makes "worldMap" its neighbour and not a member of it.
    if (scene == kSceneWorldMap) dumpWorldMap(json, game.scene<WorldMap>(kSceneWorldMap));
}

void arriveOnMap(Game& game, const std::string& path, int x, int y) {
    GameContext& ctx = game.context();
    // Must come before the leader is looked up below, or a fresh game would have nobody to place.
    // Unlike startBattleFromReplay, no frames are run here.
    if (ctx.data.party.count() == 0) setUpNewGame(ctx);
    auto& field = game.scene<WalkMap>(kSceneWalkMap);
    field.forgetVisit();
    if (PartyMember* leader = ctx.data.party.leader()) {
        // A leader who has not been on a map may have no pose, so one is made before the position
        // is written. An existing pose is kept, along with its frame and row.
        if (!leader->pose) leader->pose = std::make_unique<MapPose>();
        // Keeps a replay's coordinates within the map limits on both sides: kMaxMapPosition + 5
        // becomes kMaxMapPosition, and a value below -kMaxMapPosition becomes that.
        leader->pose->x = std::clamp(x, -kMaxMapPosition, kMaxMapPosition);
        leader->pose->y = std::clamp(y, -kMaxMapPosition, kMaxMapPosition);
    }
    GameState& state = ctx.state;
    state.setNextFilePath(path);
    state.fade.fieldEntered = 0;
    state.fade.phase = 2;
    // Returns at once when the field is already current, without making the scene leave; the new
    // arrival then rests on the state set above.
    game.setCurrentScene(kSceneWalkMap);
}

}  // namespace bw
