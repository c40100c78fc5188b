// Measures, headless, in a scratch working directory:
//   - the time from start-up to the first presented frame,
//   - frames per second of a title + opening run (title, "スタート", the
//     whole opening story),
//   - frames per second of the field on the largest map with all its walkers
//     (the village of willows), the leader walking to and fro,
//   - frames per second of a bare loop that only clears and presents.
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <string>

#include "field/field_dump.h"
#include "field/walk_map.h"
#include "shell/game.h"
#include "shell/game_state.h"
#include "shell/platform/platform.h"

namespace bw {

namespace {
using Clock = std::chrono::steady_clock;

double secondsSince(Clock::time_point t) { return std::chrono::duration<double>(Clock::now() - t).count(); }

void frames(Game& game, int n) {
    for (int i = 0; i < n; ++i) game.frame();
}
}  // namespace
}  // namespace bw

int main() {
    using namespace bw;
    namespace fs = std::filesystem;
    std::string pattern = (fs::temp_directory_path() / "bw-bench-XXXXXX").string();
    const fs::path dir = mkdtemp(pattern.data());
    fs::create_directory_symlink(fs::path(BRASSWILLOW_GAME_DIR) / "Brasswillow", dir / "Brasswillow");
    fs::current_path(dir);

    const auto start = Clock::now();
    startPlatform(true);
    double firstFrame = 0;
    double gameFps = 0;
    int gameFrames = 0;
    double fieldFps = 0;
    const int fieldFrames = 3000;
    std::string fieldMap;
    {
        Game game;
        game.frame();  // start-up ends with the first frame drawn
        game.frame();  // ... and presented at the start of the next
        firstFrame = secondsSince(start);

        const auto t = Clock::now();
        frames(game, 60);
        pf::headless::setKeys({pf::physicalKey("Z")});
        frames(game, 1);
        pf::headless::setKeys({});
        // Until the opening has handed over to the field.
        int n = 61;
        while (game.currentScene() != kSceneWalkMap && n < 20000) {
            game.frame();
            ++n;
        }
        frames(game, 60);
        gameFrames = n + 60;
        gameFps = gameFrames / secondsSince(t);

        arriveOnMap(game, "data/map/02_village/02_village_06_info.csv", 560, 400);
        frames(game, 40);
        const WalkMap& field = game.scene<WalkMap>(kSceneWalkMap);
        fieldMap = std::to_string(field.chips().width) + " x " + std::to_string(field.chips().height) + ", " +
                   std::to_string(field.walkers().size()) + " walkers";
        const int right = pf::physicalKey("Right");
        const int left = pf::physicalKey("Left");
        const auto f = Clock::now();
        for (int i = 0; i < fieldFrames; i += 60) {
            pf::headless::setKeys({(i / 60) % 2 ? left : right});
            frames(game, 60);
        }
        pf::headless::setKeys({});
        fieldFps = fieldFrames / secondsSince(f);
    }

    const int bareFrames = 3000;
    const auto t = Clock::now();
    for (int i = 0; i < bareFrames; ++i) {
        pf::present();
        pf::clearScreen();
    }
    const double bareFps = bareFrames / secondsSince(t);
    pf::shutdown();

    std::printf("start-up to first presented frame: %.1f ms\n", firstFrame * 1000);
    std::printf("title + opening: %d frames, %.0f frames/s (headless)\n", gameFrames, gameFps);
    std::printf("field, village of willows (%s): %d frames, %.0f frames/s (headless)\n", fieldMap.c_str(),
                fieldFrames, fieldFps);
    std::printf("bare clear + present loop: %d frames, %.0f frames/s (headless)\n", bareFrames, bareFps);
    fs::current_path(dir.parent_path());
    fs::remove_all(dir);
    return 0;
}
