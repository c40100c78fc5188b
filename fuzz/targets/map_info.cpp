// Map information files ("data/map/*/..._06_info.csv") as the field enters a
// map: the background is one that exists (or none), the music one of the
// music list (or unchanged), the tiles within 40 x 40, the leader within
// the map range, and the files it names are read (a missing one stops the
// game with its message). The first frames of the visit run.
#include "scenes/field/walk_map.h"
#include "fuzz/harness.h"
#include "rules/save_store.h"
#include "app/game.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    using namespace bw;
    static Game& game = *[] {
        fuzz::startHeadlessPlatform();
        fuzz::emptyDataDir("sound");
        // The field's logic is what counts; its pixels would take most of the time.
        pf::headless::setDrawing(false);
        return new Game;
    }();
    const std::string path = "data/map/02_village/02_village_06_info.csv";
    fuzz::inputFile(path, data, size);
    GameContext& ctx = game.context();
    resetGameData(ctx);
    ctx.state = GameState{};
    if (!fuzz::runReader([&] { setUpNewGame(ctx); })) fuzz::fail(__FILE__, __LINE__, "no new game");
    ctx.state.setNextFilePath(path);
    // Far on in the story: the village's own scripts stay quiet.
    ctx.state.storyProgress.storyStep = 50;
    pf::headless::setKeys({});
    // A fresh visit of the field: the visit of the last run (which may have
    // stopped half-way) is left first, as the game always leaves a scene
    // before it comes back.
    game.setCurrentScene(kSceneTitle);
    game.setCurrentScene(kSceneWalkMap);
    auto& field = game.scene<WalkMap>(kSceneWalkMap);
    for (int frame = 0; frame < 4 && game.currentScene() == kSceneWalkMap; ++frame) {
        if (!fuzz::runReader([&] { game.frame(); })) return 0;
        FUZZ_CHECK(field.mapBackground() >= -1 && field.mapBackground() < kBackgroundCount, "background");
        FUZZ_CHECK(field.currentTrack() >= -1 && field.currentTrack() < ctx.bgm.count(), "music");
        const ChipMap& chips = field.chips();
        FUZZ_CHECK(chips.width >= 0 && chips.width <= kMaxMapTiles && chips.height >= 0 &&
                       chips.height <= kMaxMapTiles, "map size");
        const PartyMember* leader = ctx.data.party.leader();
        FUZZ_CHECK(leader && leader->pose, "no leader on the map");
        FUZZ_CHECK(std::abs(leader->pose->x) <= kMaxMapPosition && std::abs(leader->pose->y) <= kMaxMapPosition,
                   "leader at " + std::to_string(leader->pose->x) + ", " + std::to_string(leader->pose->y));
        const int n = field.encounters().groupCount;
        FUZZ_CHECK(n >= 0 && n <= kMaxEncounterGroups, "encounter groups");
    }
    return 0;
}
