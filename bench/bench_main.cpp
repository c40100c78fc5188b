// brasswillow-bench: figures, never a verdict.
//
// brasswillow-bench
//   Headless, in process, in a scratch working directory:
//   - the time from start-up to the first presented frame (goal: at most
//     60 ms) and the processor time it took, which other programs on a busy
//     machine disturb less,
//   - frames per second of a title + opening run (title, "スタート", the
//     whole opening story),
//   - frames per second of the field on the largest map with all its walkers
//     (the village of willows), the leader walking to and fro,
//   - frames per second of a battle whose enemy uses a screen-wide effect
//     animation every round (the party attacks; nobody falls),
//   - frames per second of a bare loop that only clears and presents, and
//     the processor time of a battle frame in bare frames.
//
// brasswillow-bench window [GAME [TITLE_SECONDS [OPENING_SECONDS]]]
//   The real game (GAME, by default the brasswillow built beside this
//   benchmark, run with the data directory next to it) in its window on a
//   virtual display (Xvfb), twice: with sound on a dummy audio device, and
//   with no audio device at all. Each run stays TITLE_SECONDS (20) at the
//   title, then Z starts the opening, which runs OPENING_SECONDS (38). It
//   prints the peak resident memory of both runs (the difference is what
//   sound costs), the CPU time as a share of one core at the title (from
//   5 s on, past the start-up) and over the whole run, and the intervals
//   between presented frames (median, 99th percentile, maximum) from 5 s on.
//   The frame times come from a small library preloaded into the game
//   (frame_clock.cpp), so any build of the game can be measured alike.
//   Needs Xvfb and xdotool (scripts/setup.sh with BRASSWILLOW_WINDOW_TESTS=1).
#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "app/battle_dump.h"
#include "scenes/battle/battle_scene.h"
#include "app/field_dump.h"
#include "scenes/field/walk_map.h"
#include "app/game.h"
#include "rules/game_state.h"
#include "platform/platform.h"

namespace fs = std::filesystem;

namespace bw {

namespace {
using Clock = std::chrono::steady_clock;

double secondsSince(Clock::time_point t) { return std::chrono::duration<double>(Clock::now() - t).count(); }

void frames(Game& game, int n) {
    for (int i = 0; i < n; ++i) game.frame();
}

// Processor time of this thread, for comparisons that other programs on a
// busy machine should not disturb.
double cpuSeconds() {
    timespec ts{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &ts);
    return static_cast<double>(ts.tv_sec) + ts.tv_nsec * 1e-9;
}

// Processor time of the whole process (start-up may start threads of its own).
double processCpuSeconds() {
    timespec ts{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &ts);
    return static_cast<double>(ts.tv_sec) + ts.tv_nsec * 1e-9;
}

void write(const fs::path& path, const std::string& text) {
    fs::create_directories(path.parent_path());
    std::ofstream(path, std::ios::binary) << text;
}

// The data directory as built, seen through links, with the bench's own
// enemy group: a sandstorm (skill 59, the screen-wide wave) every round,
// harmless.
void layOutData(const fs::path& real) {
    fs::create_directories("Brasswillow/data");
    for (const auto& e : fs::directory_iterator(real))
        if (e.path().filename() != "data") fs::create_directory_symlink(e.path(), fs::path("Brasswillow") / e.path().filename());
    for (const auto& e : fs::directory_iterator(real / "data"))
        fs::create_symlink(e.path(), fs::path("Brasswillow/data") / e.path().filename());
    write("Brasswillow/data/bench/skills.csv", "59\n");
    write("Brasswillow/data/bench/wave.csv",
          "4\n20\n1\n1\nheader\n"
          "1,NULL,NULL,paint/07enemy/sandjelly.png,1,Sandstorm,9,-1,30000,30000,0,0,0,1,99,0,99,0,0,99,0,"
          "data/bench/skills.csv,0,0,0\n");
}

// A fresh scratch working directory whose "Brasswillow/" is `data`.
fs::path scratchDir(const fs::path& data) {
    std::string pattern = (fs::temp_directory_path() / "bw-bench-XXXXXX").string();
    const fs::path dir = mkdtemp(pattern.data());
    fs::create_directory_symlink(fs::absolute(data), dir / "Brasswillow");
    return dir;
}

int headlessBench() {
    std::string pattern = (fs::temp_directory_path() / "bw-bench-XXXXXX").string();
    const fs::path dir = mkdtemp(pattern.data());
    fs::current_path(dir);
    layOutData(fs::absolute(fs::path(BRASSWILLOW_GAME_DIR) / "Brasswillow"));

    const auto start = Clock::now();
    const double startCpu = processCpuSeconds();
    startPlatform(true);
    double firstFrame = 0;
    double firstFrameCpu = 0;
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
        firstFrameCpu = processCpuSeconds() - startCpu;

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

    std::printf("start-up to first presented frame: %.1f ms (processor time %.1f ms; goal: at most 60 ms)\n",
                firstFrame * 1000, firstFrameCpu * 1000);
    std::printf("title + opening: %d frames, %.0f frames/s (headless)\n", gameFrames, gameFps);
    std::printf("field, village of willows (%s): %d frames, %.0f frames/s (headless)\n", fieldMap.c_str(),
                fieldFrames, fieldFps);
    std::printf("battle with a screen-wide effect: %d frames, %.0f frames/s (headless)\n", battleFrames, battleFps);
    std::printf("bare clear + present loop: %d frames, %.0f frames/s (headless)\n", bareFrames, bareFps);
    std::printf("processor time per frame: battle %.3f ms, bare %.3f ms; a battle frame costs %.2f bare frames "
                "(goal: at most 3)\n",
                battleCpu * 1000, bareCpu * 1000, battleCpu / bareCpu);
    fs::current_path(dir.parent_path());
    fs::remove_all(dir);
    return 0;
}

// ---- window mode ---------------------------------------------------------------------

int64_t monotonicNs() {
    timespec t{};
    clock_gettime(CLOCK_MONOTONIC, &t);
    return static_cast<int64_t>(t.tv_sec) * 1000000000 + t.tv_nsec;
}

// Starts a program; the child first sets the variables and the directory.
pid_t spawn(const std::vector<std::string>& args, const std::vector<std::pair<std::string, std::string>>& env,
            const fs::path& dir = {}, int keepFd = -1) {
    const pid_t pid = fork();
    if (pid != 0) return pid;
    for (const auto& [name, value] : env) setenv(name.c_str(), value.c_str(), 1);
    if (!dir.empty() && chdir(dir.c_str()) != 0) _exit(127);
    const int null = open("/dev/null", O_RDWR);
    dup2(null, STDIN_FILENO);
    dup2(null, STDOUT_FILENO);
    dup2(null, STDERR_FILENO);
    for (int fd = 3; fd < 256; ++fd)
        if (fd != keepFd) close(fd);
    std::vector<char*> argv;
    for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    execvp(argv[0], argv.data());
    _exit(127);
}

// A virtual display; its number comes back once it is ready.
struct VirtualDisplay {
    pid_t pid = -1;
    std::string name;
    bool start() {
        int fds[2];
        if (pipe(fds) != 0) return false;
        pid = spawn({"Xvfb", "-displayfd", std::to_string(fds[1]), "-screen", "0", "800x600x24", "-nolisten", "tcp"},
                    {}, {}, fds[1]);
        close(fds[1]);
        std::string number;
        char c;
        while (read(fds[0], &c, 1) == 1 && c != '\n') number += c;
        close(fds[0]);
        if (number.empty()) return false;
        name = ":" + number;
        return true;
    }
    ~VirtualDisplay() {
        if (pid > 0) {
            kill(pid, SIGTERM);
            waitpid(pid, nullptr, 0);
        }
    }
};

// CPU time (user + system) of a running process, in seconds.
double cpuSeconds(pid_t pid) {
    std::ifstream in("/proc/" + std::to_string(pid) + "/stat");
    std::string text((std::istreambuf_iterator<char>(in)), {});
    const size_t close = text.rfind(')');  // the command name may hold spaces
    if (close == std::string::npos) return 0;
    std::istringstream fields(text.substr(close + 2));
    std::string field;
    double ticks = 0;
    // Fields 3.. follow the name; utime and stime are fields 14 and 15.
    for (int n = 3; n <= 15 && fields >> field; ++n)
        if (n >= 14) ticks += std::stod(field);
    return ticks / static_cast<double>(sysconf(_SC_CLK_TCK));
}

// Peak resident memory of a running process, in MB.
double peakResidentMb(pid_t pid) {
    std::ifstream in("/proc/" + std::to_string(pid) + "/status");
    std::string line;
    while (std::getline(in, line))
        if (line.rfind("VmHWM:", 0) == 0) return std::stod(line.substr(6)) / 1024.0;
    return 0;
}

void sleepUntilNs(int64_t deadline) {
    timespec t{static_cast<time_t>(deadline / 1000000000), static_cast<long>(deadline % 1000000000)};
    while (clock_nanosleep(CLOCK_MONOTONIC, TIMER_ABSTIME, &t, nullptr) == EINTR) {
    }
}

struct Intervals {
    int count = 0;
    double medianMs = 0, p99Ms = 0, maxMs = 0;
};

// Intervals between the presented frames that fall in [from, to).
Intervals intervals(const std::vector<int64_t>& times, int64_t from, int64_t to) {
    std::vector<double> ms;
    for (size_t i = 1; i < times.size(); ++i)
        if (times[i - 1] >= from && times[i] < to) ms.push_back(static_cast<double>(times[i] - times[i - 1]) / 1e6);
    Intervals r;
    if (ms.empty()) return r;
    std::sort(ms.begin(), ms.end());
    r.count = static_cast<int>(ms.size());
    r.medianMs = ms[ms.size() / 2];
    r.p99Ms = ms[std::min(ms.size() - 1, ms.size() * 99 / 100)];
    r.maxMs = ms.back();
    return r;
}

struct WindowRun {
    bool ok = false;
    double peakMb = 0;
    double titleCpu = 0;  // share of one core
    double runCpu = 0;
    Intervals title, whole;
};

constexpr double kSettleSeconds = 5;

WindowRun runWindow(const fs::path& game, const std::string& display, const std::string& audioDriver,
                    double titleSeconds, double openingSeconds, const fs::path& shim) {
    WindowRun r;
    const fs::path dir = scratchDir(game.parent_path() / "Brasswillow");
    // The build's first settings: volume level 3, so the music really plays.
    {
        std::ofstream settings(dir / "SystemFile.dat", std::ios::binary);
        const char bytes[18] = {0, 0, 0, 0, static_cast<char>(153), 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0};
        settings.write(bytes, sizeof bytes);
    }
    const fs::path frameLog = dir / "frames.txt";
    const int64_t start = monotonicNs();
    const pid_t pid = spawn({game.string()},
                            {{"DISPLAY", display},
                             {"SDL_AUDIODRIVER", audioDriver},
                             {"LD_PRELOAD", shim.string()},
                             {"BRASSWILLOW_FRAME_LOG", frameLog.string()}},
                            dir);
    auto at = [&](double seconds) { return start + static_cast<int64_t>(seconds * 1e9); };

    sleepUntilNs(at(kSettleSeconds));
    const double cpuSettled = cpuSeconds(pid);
    sleepUntilNs(at(titleSeconds));
    const double cpuTitle = cpuSeconds(pid);
    const pid_t key = spawn({"timeout", "10", "xdotool", "search", "--name", "^Brasswillow", "windowfocus", "--sync", "key", "z"},
                            {{"DISPLAY", display}});
    waitpid(key, nullptr, 0);
    sleepUntilNs(at(titleSeconds + openingSeconds));
    const double cpuEnd = cpuSeconds(pid);
    r.peakMb = peakResidentMb(pid);
    const int64_t end = monotonicNs();
    kill(pid, SIGTERM);  // the game takes it as the window being closed
    int status = 0;
    waitpid(pid, &status, 0);
    r.ok = WIFEXITED(status) && WEXITSTATUS(status) == 0;

    r.titleCpu = (cpuTitle - cpuSettled) / (titleSeconds - kSettleSeconds);
    r.runCpu = cpuEnd / (static_cast<double>(end - start) / 1e9);
    std::vector<int64_t> times;
    std::ifstream in(frameLog);
    for (long long t; in >> t;) times.push_back(t);
    r.title = intervals(times, at(kSettleSeconds), at(titleSeconds));
    r.whole = intervals(times, at(kSettleSeconds), end);
    if (times.empty()) r.ok = false;
    fs::remove_all(dir);
    return r;
}

int windowBench(int argc, char** argv) {
    const fs::path game = fs::absolute(argc > 2 ? argv[2] : BRASSWILLOW_GAME_DIR "/brasswillow");
    const double titleSeconds = argc > 3 ? std::atof(argv[3]) : 20;
    const double openingSeconds = argc > 4 ? std::atof(argv[4]) : 38;
    const fs::path shim = fs::absolute(BRASSWILLOW_FRAME_CLOCK);
    if (!fs::exists(game) || !fs::exists(game.parent_path() / "Brasswillow") || titleSeconds <= kSettleSeconds) {
        std::fprintf(stderr, "usage: brasswillow-bench window [GAME [TITLE_SECONDS>5 [OPENING_SECONDS]]]\n"
                             "GAME needs its data directory Brasswillow/ beside it\n");
        return 2;
    }
    VirtualDisplay display;
    if (!display.start()) {
        std::fprintf(stderr, "brasswillow-bench: cannot start Xvfb (BRASSWILLOW_WINDOW_TESTS=1 scripts/setup.sh)\n");
        return 1;
    }
    std::printf("%s in a window on Xvfb: %.0f s at the title, then %.0f s of the opening\n", game.c_str(),
                titleSeconds, openingSeconds);
    std::fflush(stdout);
    // "dummy" plays into nothing at the real pace; an unknown driver opens no device.
    const WindowRun on = runWindow(game, display.name, "dummy", titleSeconds, openingSeconds, shim);
    const WindowRun off = runWindow(game, display.name, "no-audio-device", titleSeconds, openingSeconds, shim);

    std::printf("%-38s %12s %12s\n", "", "audio on", "no audio");
    auto row = [](const char* what, double a, double b, const char* unit) {
        std::printf("%-38s %9.1f %-2s %9.1f %-2s\n", what, a, unit, b, unit);
    };
    row("peak resident memory", on.peakMb, off.peakMb, "MB");
    row("CPU at the title (share of one core)", on.titleCpu * 100, off.titleCpu * 100, "%");
    row("CPU over the run", on.runCpu * 100, off.runCpu * 100, "%");
    auto frameRows = [](const char* when, const Intervals& a, const Intervals& b) {
        std::printf("frame interval, %-22s %9.2f ms %9.2f ms  (median)\n", when, a.medianMs, b.medianMs);
        std::printf("%-38s %9.2f ms %9.2f ms  (99th percentile)\n", "", a.p99Ms, b.p99Ms);
        std::printf("%-38s %9.2f ms %9.2f ms  (maximum; %d and %d frames)\n", "", a.maxMs, b.maxMs, a.count,
                    b.count);
    };
    frameRows("title", on.title, off.title);
    frameRows("whole run", on.whole, off.whole);
    std::printf("sound adds %.1f MB to the peak resident memory (goal: at most 20 MB)\n", on.peakMb - off.peakMb);
    std::printf("sound adds %.2f ms to the 99th percentile frame interval of the whole run (goal: at most 1 ms)\n",
                on.whole.p99Ms - off.whole.p99Ms);
    std::printf("goals: CPU at the title at most 10 %%; 99th percentile frame interval at most 17.5 ms\n");
    if (!on.ok || !off.ok) {
        std::fprintf(stderr, "brasswillow-bench: a run did not end cleanly or presented no frames\n");
        return 1;
    }
    return 0;
}
}  // namespace
}  // namespace bw

int main(int argc, char** argv) {
    if (argc > 1 && std::strcmp(argv[1], "window") == 0) return bw::windowBench(argc, argv);
    if (argc > 1) {
        std::fprintf(stderr, "usage: brasswillow-bench [window [GAME [TITLE_SECONDS [OPENING_SECONDS]]]]\n");
        return 2;
    }
    return bw::headlessBench();
}
