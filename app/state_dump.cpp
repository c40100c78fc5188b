// The replay driver's state dump: the whole game state as one JSON object.
#include <string>

#include "app/battle_dump.h"
#include "app/field_dump.h"
#include "app/game.h"
#include "app/game_data_dump.h"
#include "app/menu_dump.h"
#include "app/replay.h"
#include "app/town_dump.h"
#include "core/json.h"
#include "platform/platform.h"
#include "rules/game_state.h"
#include "scenes/story/story_scene.h"
#include "scenes/story/title.h"

namespace bw {

namespace {

// Adds one named member to the object the caller has open, as the other dump helpers here do.
// Scripts reach these values by dotted path, such as settings.volume, so renaming a member breaks
// the scripts that use it.
void dumpSettings(JsonWriter& json, const SystemFile& settings) {
    json.beginObject("settings");
    json.value("volume", settings.volume);
    json.value("decideButton", settings.decideButton);
    json.value("storySpeed", settings.storySpeed);
    json.value("walkSpeed", settings.walkSpeed);
    // An array, so its two entries are told apart by position alone.
    json.beginArray("storySeen");
    json.element(settings.storySeen[0]);
    json.element(settings.storySeen[1]);
    json.endArray();
    json.endObject();
}

// The frame, the scene, the fade, the settings and the sounds playing.
void dumpFrame(JsonWriter& json, Game& game) {
    const GameContext& ctx = game.context();
    const GameState& state = ctx.state;
    json.value("frame", static_cast<long long>(game.framesRun()));
    // The scene is written as its number in the enum, so reordering the scenes changes what a
    // script has to compare with.
    json.value("scene", static_cast<int>(game.currentScene()));
    json.beginObject("fade");
    json.value("phase", state.fade.phase);
    json.value("tick", state.fadeTick);
    json.value("fieldEntered", state.fade.fieldEntered);
    json.endObject();
    dumpSettings(json, ctx.settings);
    // The path is held in code page 932 and the dump is UTF-8, so it is converted before it is
    // written.
    json.text("nextFilePath", pf::cp932ToUtf8(state.nextFilePath));
    json.beginArray("bgmPlaying");
    // The array is written even when nothing plays, and is then empty.
    for (int index : ctx.bgm.playingEntries()) json.element(index);
    json.endArray();
    json.beginArray("sePlaying");
    for (int index : ctx.se.playingEntries()) json.element(index);
    json.endArray();
}

// Written whichever scene is on screen, so outside the title these values don't show that it is
// open; the top-level scene number tells that.
void dumpTitle(JsonWriter& json, Game& game) {
    const auto& title = game.scene<Title>(kSceneTitle);
    json.beginObject("title");
    json.value("mode", static_cast<int>(title.mode()));
    json.value("cursor", title.cursor());
    json.value("slotPopup", title.slotScreen().popupShown());
    json.endObject();
}

// Takes the kind from the scene and the rest from its player. Like the title, it is dumped in
// every scene.
void dumpStory(JsonWriter& json, Game& game) {
    const auto& movie = game.scene<Story>(kSceneStory);
    const StoryPlayer& player = movie.player();
    json.beginObject("story");
    json.value("kind", movie.storyKind());
    json.value("lineCount", player.lineCount);
    json.value("storyNumber", player.storyNumber);
    json.value("current", player.current);
    json.value("frameCounter", player.frameCounter);
    json.value("framesPerLine", player.framesPerLine);
    json.value("picture", player.picture);
    json.value("pictureFadePhase", player.pictureFade.phase);
    json.text("caption", pf::cp932ToUtf8(player.caption));
    json.endObject();
}

}  // namespace

// One writer is passed through all the dumps, and each adds its members to the root object opened
// here. That object must be closed before the text is taken, and each nested one by the helper
// that opened it, or later members would land inside the wrong object.
std::string dumpState(Game& game) {
    JsonWriter json;
    json.beginObject();
    dumpFrame(json, game);
    dumpTitle(json, game);
    dumpStory(json, game);
    dumpGameData(json, game.context());
    dumpTown(json, game);
    dumpMenu(json, game);
    dumpField(json, game);
    dumpBattle(json, game);
    json.endObject();
    return json.str();
}

}  // namespace bw
