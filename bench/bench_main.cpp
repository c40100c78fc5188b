// Measures, headless, in a scratch working directory:
//   - the time from start-up to the first presented frame,
//   - frames per second of a title + opening run (title, "スタート", the
//     whole opening story),
//   - frames per second of a battle whose enemy uses a screen-wide effect
//     animation every round (the party attacks; nobody falls),
//   - frames per second of a bare loop that only clears and presents.
#include <time.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "battle/battle_dump.h"
#include "battle/battle_scene.h"
#include "shell/game.h"
#include "shell/game_state.h"
#include "shell/platform/platform.h"

namespace bw {

namespace {
using Clock = std::chrono::steady_clock;

double secondsSince(Clock::time_point t) { return std::chrono::duration<double>(Clock::now() - t).count(); }

// Processor time of this thread, for comparisons that other programs on a
// busy machine should not disturb.
double cpuSeconds() {
    timespec ts{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &ts);
    return static_cast<double>(ts.tv_sec) + ts.tv_nsec * 1e-9;
}

void frames(Game& game, int n) {
    for (int i = 0; i < n; ++i) game.frame();
}

void write(const std::filesystem::path& path, const std::string& text) {
    std::filesystem::create_directories(path.parent_path());
    std::ofstream(path, std::ios::binary) << text;
}

// The data directory as built, seen through links, with the bench's own
// enemy group; an effect table cut from pictures the build has when it has
// none yet (its wave: four frames 320 pixels wide).
void layOutData(const std::filesystem::path& real) {
    namespace fs = std::filesystem;
    fs::create_directories("Brasswillow/data/skill");
    for (const auto& e : fs::directory_iterator(real))
        if (e.path().filename() != "data") fs::create_directory_symlink(e.path(), fs::path("Brasswillow") / e.path().filename());
    for (const auto& e : fs::directory_iterator(real / "data"))
        if (e.path().filename() != "skill") fs::create_symlink(e.path(), fs::path("Brasswillow/data") / e.path().filename());
    for (const auto& e : fs::directory_iterator(real / "data/skill"))
        fs::create_symlink(e.path(), fs::path("Brasswillow/data/skill") / e.path().filename());
    if (!fs::exists("Brasswillow/data/skill/EffectGraphic.csv")) {
        std::string table = "34\npath,size,frames\n";
        for (int k = 0; k < 34; ++k) table += k == 7 ? "paint/08background/dune.jpg,L,4\n" : "paint/04face/f_00.png,S,3\n";
        write("Brasswillow/data/skill/EffectGraphic.csv", table);
    }
    // A sandstorm (skill 59, the screen-wide wave) every round, harmless.
    write("Brasswillow/data/bench/skills.csv", "59\n");
    write("Brasswillow/data/bench/wave.csv",
          "4\n20\n1\n1\nheader\n"
          "1,NULL,NULL,paint/07enemy/sandjelly.png,1,Sandstorm,9,-1,30000,30000,0,0,0,1,99,0,99,0,0,99,0,"
          "data/bench/skills.csv,0,0,0\n");
}
}  // namespace
}  // namespace bw

int main() {
    using namespace bw;
    namespace fs = std::filesystem;
    std::string pattern = (fs::temp_directory_path() / "bw-bench-XXXXXX").string();
    const fs::path dir = mkdtemp(pattern.data());
    fs::current_path(dir);
    layOutData(fs::path(BRASSWILLOW_GAME_DIR) / "Brasswillow");

    const auto start = Clock::now();
    startPlatform(true);
    double firstFrame = 0;
    double gameFps = 0;
    int gameFrames = 0;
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
    }

    // A battle: the party attacks whenever asked; the enemy's sandstorm
    // covers the screen every round.
    const int battleFrames = 6000;
    double battleFps = 0;
    double battleCpu = 0;
    {
        Game game;
        startBattleFromReplay(game, "data/bench/wave.csv", false);
        frames(game, 60);
        const int z = pf::physicalKey("Z");
        const auto t = Clock::now();
        const double cpu = cpuSeconds();
        for (int i = 0; i < battleFrames; ++i) {
            const bool ask = game.scene<Battle>(kSceneBattle).fields().phase == kPhaseCommandInput && i % 2 == 0;
            pf::headless::setKeys(ask ? std::vector<int>{z} : std::vector<int>{});
            game.frame();
        }
        battleFps = battleFrames / secondsSince(t);
        battleCpu = (cpuSeconds() - cpu) / battleFrames;
        pf::headless::setKeys({});
    }

    const int bareFrames = 3000;
    const auto t = Clock::now();
    const double cpu = cpuSeconds();
    for (int i = 0; i < bareFrames; ++i) {
        pf::present();
        pf::clearScreen();
    }
    const double bareFps = bareFrames / secondsSince(t);
    const double bareCpu = (cpuSeconds() - cpu) / bareFrames;
    pf::shutdown();

    std::printf("start-up to first presented frame: %.1f ms\n", firstFrame * 1000);
    std::printf("title + opening: %d frames, %.0f frames/s (headless)\n", gameFrames, gameFps);
    std::printf("battle with a screen-wide effect: %d frames, %.0f frames/s (headless)\n", battleFrames, battleFps);
    std::printf("bare clear + present loop: %d frames, %.0f frames/s (headless)\n", bareFrames, bareFps);
    std::printf("processor time per frame: battle %.3f ms, bare %.3f ms; a battle frame costs %.2f bare frames "
                "(goal: at most 3)\n",
                battleCpu * 1000, bareCpu * 1000, battleCpu / bareCpu);
    fs::current_path(dir.parent_path());
    fs::remove_all(dir);
    return 0;
}
