// Event scripts ("data/map/*/..._05_script_*.csv") as the field runs them:
// the laboratory's first script, started by its map when a new game begins,
// played with decide pressed on every other frame. Whatever the script
// holds, it ends within the frames its lines allow (moving the story on), or
// hands the game to the scene it asks for (a battle, a story); its lines
// are at most 100, and the message window shows at most 255 bytes of whole
// characters a line.
#include "scenes/field/walk_map.h"
#include "fuzz/harness.h"
#include "rules/save_store.h"
#include "app/game.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    using namespace bw;
    // Long scripts add nothing but frames.
    if (size > 8192) return 0;
    static Game& game = *[] {
        fuzz::startHeadlessPlatform();
        fuzz::emptyDataDir("sound");
        pf::headless::setDrawing(false);
        return new Game;
    }();
    static const int decideKey = pf::physicalKey("Z");
    const std::string path = "data/map/01_laboratory/01_laboratory_05_script_00.csv";
    fuzz::inputFile(path, data, size);
    const bool text = fuzz::wellFormedCp932(data, size);  // whole characters are asked for
    GameContext& ctx = game.context();
    resetGameData(ctx);
    ctx.state = GameState{};
    ctx.standing.clear();
    if (!fuzz::runReader([&] { setUpNewGame(ctx); })) fuzz::fail(__FILE__, __LINE__, "no new game");
    pf::headless::setKeys({});
    // A fresh visit of the field: the visit of the last run (which may have
    // stopped half-way) is left first, as the game always leaves a scene
    // before it comes back.
    game.setCurrentScene(kSceneTitle);
    game.setCurrentScene(kSceneWalkMap);
    const auto& field = game.scene<WalkMap>(kSceneWalkMap);
    const EventScriptRunner& script = field.script();
    const std::string staleMessage = script.messageText;
    const std::string staleSpeaker = script.speakerName;
    int limit = 600;
    bool started = false;
    for (int frame = 1; game.currentScene() == kSceneWalkMap && ctx.state.storyProgress.storyStep == 0; ++frame) {
        pf::headless::setKeys(frame % 2 == 0 ? std::vector<int>{decideKey} : std::vector<int>{});
        // A file the script names may be missing: the game stops with its message.
        if (!fuzz::runReader([&] { game.frame(); })) return 0;
        if (!started && field.scriptPath() == "data/map/01_laboratory/01_laboratory_05_script_00.csv") {
            started = true;
            FUZZ_CHECK(static_cast<int>(script.lines.size()) <= kMaxScriptLines, "lines");
            limit = frame + 600 + 400 * static_cast<int>(script.lines.size());
        }
        // Whole characters are asked of what this script said: until it
        // says something, the runner still holds the words of the last run.
        for (const std::string* said : {&script.messageText, &script.speakerName})
            FUZZ_CHECK(fuzz::keptWithin(*said, 255, text && *said != (said == &script.messageText ? staleMessage : staleSpeaker)),
                       "message " + fuzz::show(*said));
        FUZZ_CHECK(ctx.data.party.count() >= 0 && ctx.data.party.count() <= kMaxPartyMembers, "party size");
        if (frame >= limit) {
            const FieldEventState& fe = ctx.state.fieldEvent;
            fuzz::fail(__FILE__, __LINE__,
                       "the script does not end (" + std::to_string(script.lines.size()) + " lines, line " +
                           std::to_string(ctx.state.storyProgress.scriptLine) + "; script " +
                           std::to_string(fe.scriptState) + ", message " + std::to_string(fe.messageState) +
                           ", picture " + std::to_string(fe.pictureState) + ", map change " +
                           std::to_string(fe.mapChangeRequest) + ", battle " + std::to_string(fe.battleRequest) +
                           ", story " + std::to_string(fe.storyRequest) + ", fade " +
                           std::to_string(ctx.state.fade.phase) + ", slide " + std::to_string(script.slideState) + ")");
        }
    }
    pf::headless::setKeys({});
    FUZZ_CHECK(started, "the laboratory did not start its script");
    return 0;
}
