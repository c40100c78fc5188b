/*
 * Starts a battle for a replay by filling in shared game state, and writes a battle and its
 * aftermath as JSON. Starting first sets up a new game when there is no party, then puts the enemy
 * group and script state in place before the scene switch, because Game::setCurrentScene builds
 * its battle request from them. Dumping reads the Battle and AfterBattle scene objects, the shared
 * context and the party, and turns the game's CP932 text into UTF-8 on the way out.
 */
#include "app/battle_dump.h"

#include <algorithm>

#include "app/character_dump.h"
#include "scenes/battle/after_battle_scene.h"
#include "scenes/battle/battle_scene.h"
#include "rules/party.h"
#include "rules/save_store.h"
#include "app/game.h"
#include "core/json.h"

namespace bw {

namespace {

constexpr int kEncounterSound = 4;

// A state not listed gives "none", so dumpAfterBattle can pass in whatever state it finds and
// still write a string.
const char* dialogName(int state) {
    switch (state) {
        case kStateGauge: return "expGauge";
        case kStateGetSkill: return "getSkill";
        case kStateForgetList: return "forgetSkill";
        case kStateForgetConfirm: return "forgetConfirm";
        case kStateDenyConfirm: return "denyConfirm";
        default: return "none";
    }
}

}  // namespace

void startBattleFromReplay(Game& game, const std::string& path, bool story) {
    GameContext& ctx = game.context();
    GameState& state = ctx.state;
    if (ctx.data.party.members.empty()) {
        setUpNewGame(ctx);
        // Scenes run and the shared fade steps only inside Game::frame, so real frames are needed
        // to get the field going. The loop tests before each frame and gives up after 120, so a
        // fade that never reaches phase 0 cannot hang the replay.
        game.setCurrentScene(kSceneWalkMap);
        // The field fades in on the first map.
        for (int i = 0; i < 120 && !(game.currentScene() == kSceneWalkMap && state.fade.phase == 0); ++i) game.frame();
    }
    // The path and the script state must be set before setCurrentScene below, which puts
    // nextFilePath into ToBattle and tests scriptState == 2 beside it. With `story` that test
    // holds; without it the state is 0 and the test fails.
    state.setNextFilePath(path);
    state.fieldEvent.battleRequest = 2;
    // A script's battle refuses escape; a random encounter only ever comes
    // while no script runs (a new game's first map starts one at once).
    state.fieldEvent.scriptState = story ? 2 : 0;
    ctx.se.playOnce(kEncounterSound);
    state.fade.phase = 2;
    game.setCurrentScene(kSceneBattle);
}

namespace {

void dumpBattleFields(JsonWriter& json, const Battle& battle, const GameContext& ctx) {
    const BattleFields& f = battle.fields();
    json.beginObject("battle");
    json.value("phase", f.phase);
    json.value("actorIndex", f.actorIndex);
    json.value("actedCount", f.actedCount);
    json.value("ending", f.ending);
    json.value("battleOutcome", static_cast<int>(ctx.state.battleOutcome));
    json.value("commandCursor", f.commandCursor);
    json.value("listCursor", f.listCursor);
    json.value("menuCommand", f.menuCommand);
    json.value("subWindowOpen", f.subWindowOpen);
    json.value("targetMode", f.targetMode);
    json.value("background", ctx.state.backgroundIndex);
    json.value("bgm", f.bgmTrack);
    json.value("clock", ctx.battleClock.clock);
    json.value("shownHit", ctx.battleClock.shownHit);
    json.value("shiftCounter", battle.shiftCounter());
    json.text("effectName", pf::cp932ToUtf8(battle.effect().effectName()));
    json.beginArray("battlers");
    const BattleRoster& roster = battle.roster();
    // at(i) is dereferenced unchecked, so the roster must hold a battler at each index below
    // size(). Passing no key makes the battler an element of the open array.
    for (int i = 0; i < roster.size(); ++i) dumpBattler(json, *roster.at(i));
    json.endArray();
    json.endObject();
}

void dumpRewards(JsonWriter& json, const GameData& data) {
    json.beginObject("rewards");
    json.value("battleExp", data.party.battleExp);
    json.value("pendingDropItem", data.inventory.pendingDropItem);
    json.text("pendingDrop", pf::cp932ToUtf8(data.party.monads.pendingDrop));
    json.endObject();
}

void dumpAfterBattle(JsonWriter& json, const EndBattle& end, const PartyRecord& party) {
    json.beginObject("afterBattle");
    json.value("state", end.state());
    json.value("cursor", end.cursor());
    json.value("current", end.current());
    json.value("gaugeStep", end.gauge().record().gaugeStep);
    json.value("animating", end.gauge().animating());
    json.beginArray("levelUpFlag");
    // Element i belongs to the member at index i of the "party" array that dumpGameData writes, as
    // both walk party.members in order.
    for (int i = 0; i < party.count(); ++i)
        json.element(static_cast<int>(party.members[static_cast<size_t>(i)]->levelUpFlag));
    json.endArray();
    json.text("itemText", pf::cp932ToUtf8(end.spoils().itemText));
    json.text("monadText", pf::cp932ToUtf8(end.spoils().monadText));
    json.text("dialog", dialogName(end.state()));
    json.beginArray("choices");
    // Without a dialog the array is still written, but empty. Both limits count: with choiceCount
    // 4 and three stored choices, only indices 0 to 2 are read.
    if (const SkillDialog* dialog = end.dialog())
        for (int i = 0; i < dialog->choiceCount && i < static_cast<int>(dialog->choices.size()); ++i)
            json.elementText(pf::cp932ToUtf8(dialog->choices[static_cast<size_t>(i)].text));
    json.endArray();
    // The cast gives null for no dialog or one of another type, and "message" is then left out.
    if (end.state() == kStateGetSkill)
        if (const auto* get = dynamic_cast<const GetSkillDialog*>(end.dialog())) json.text("message", pf::cp932ToUtf8(get->text()));
    json.endObject();
}

}  // namespace

void dumpBattle(JsonWriter& json, Game& game) {
    const SceneId scene = game.currentScene();
    if (scene != kSceneBattle && scene != kSceneAfterBattle) return;
    const GameContext& ctx = game.context();
    // Game keeps its scene objects for the whole run, so Battle can still be read once the
    // after-battle scene is current. scene<> is an unchecked static_cast: the id and the type must
    // match.
    dumpBattleFields(json, game.scene<Battle>(kSceneBattle), ctx);
    dumpRewards(json, ctx.data);
    if (scene == kSceneAfterBattle)
        dumpAfterBattle(json, game.scene<AfterBattle>(kSceneAfterBattle).endBattle(), ctx.data.party);
}

}  // namespace bw
