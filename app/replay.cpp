// Running a replay script: the game headless, one command after another,
// then the number of frames played.
#include "app/replay.h"

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "app/battle_dump.h"
#include "app/field_dump.h"
#include "app/game.h"
#include "app/json_path.h"
#include "app/open_from_field.h"
#include "app/replay_walk.h"
#include "core/atomic_file.h"
#include "platform/platform.h"
#include "rules/game_state.h"
#include "scenes/field/walk_map.h"

namespace bw {

namespace {

using Command = ReplayCommand;
using Verb = ReplayCommand::Verb;

constexpr long long kWalkFrameCap = 6000;  // 100 s of walking
constexpr long long kSettleFrameCap = 600;
constexpr long long kBattleFrameCap = 30000;  // one battle fought on the way

std::string pointText(WalkPoint p) { return "(" + std::to_string(p.x) + ", " + std::to_string(p.y) + ")"; }

// The walking keys of one frame as physical keys.
std::vector<int> arrowKeys(WalkKeys keys) {
    std::vector<int> down;
    if (keys.dx > 0) down.push_back(pf::physicalKey("Right"));
    if (keys.dx < 0) down.push_back(pf::physicalKey("Left"));
    if (keys.dy > 0) down.push_back(pf::physicalKey("Down"));
    if (keys.dy < 0) down.push_back(pf::physicalKey("Up"));
    return down;
}

// What has the field's attention other than walking, "" when the leader is
// free to walk.
std::string fieldBusy(Game& game) {
    if (game.currentScene() != kSceneWalkMap) return "scene " + std::to_string(game.currentScene());
    const GameState& state = game.context().state;
    const FieldEventState& fe = state.fieldEvent;
    if (fe.battleRequest != 0) return "a battle";
    if (fe.storyRequest != 0) return "a story scene";
    if (fe.worldMapRequest != 0) return "the world map";
    if (fe.mapChangeRequest != 0) return "a map change";
    if (fe.menuRequest != 0) return "the menu";
    if (fe.innRequest != 0) return "the inn";
    if (fe.shopRequest != 0) return "the shop";
    if (fe.messageState != 0) return "a message";
    if (fe.scriptState != 0) return "an event script";
    if (state.fade.phase != 0) return "a fade";
    return "";
}

// The field is only fading in (after a map load, a battle, the menu ...):
// nothing has asked for anything yet.
bool fieldSettling(Game& game) {
    if (game.currentScene() != kSceneWalkMap) return false;
    const GameState& state = game.context().state;
    const FieldEventState& fe = state.fieldEvent;
    if (fe.scriptState != 0 || fe.messageState != 0) return false;
    for (int r : {fe.battleRequest, fe.storyRequest, fe.worldMapRequest, fe.mapChangeRequest, fe.menuRequest,
                  fe.innRequest, fe.shopRequest})
        if (r == 1) return false;
    return !fieldBusy(game).empty();
}

// A battle that started on a walk is still on: fought, ending, or the field
// fading back in (a lost battle ends at the title).
bool battleOnTheWay(Game& game) {
    const SceneId scene = game.currentScene();
    return fieldBusy(game) == "a battle" || fieldSettling(game) || (scene != kSceneWalkMap && scene != kSceneTitle);
}

// Where the walker of that name (UTF-8) stands on the field, if it is there.
std::optional<WalkPoint> walkerNamed(const WalkMap& field, const std::string& name) {
    for (const Walker& w : field.walkers())
        if (pf::cp932ToUtf8(w.name) == name) return WalkPoint{w.pose.x, w.pose.y};
    return std::nullopt;
}

// The way up to a walker: the spot in front of it where the leader already
// stands, or else a walk to the nearest spot that can be reached (neither
// when every spot is taken or walled off for now).
struct Approach {
    std::optional<TalkSpot> standingAt;
    std::optional<std::vector<WalkKeys>> plan;
};
Approach approachWalker(const WalkWorld& world, WalkPoint walker, WalkPoint from) {
    Approach a;
    for (const TalkSpot& s : talkSpots(world, walker, from)) {
        if (arrivedAt(world, from, s.at)) {
            a.standingAt = s;
            return a;
        }
        if (!a.plan) a.plan = planWalk(world, from, s.at);
    }
    return a;
}

std::string describe(const JsonLookup& found) {
    if (found.kind == JsonLookup::Kind::Missing) return "nothing";
    if (found.kind == JsonLookup::Kind::Container) return "an object or array";
    return "'" + found.text + "'";
}

bool matches(const JsonLookup& found, const std::string& value) {
    return found.kind == JsonLookup::Kind::Scalar && found.text == value;
}

// Plays the commands of one script on a game of its own. The first check
// that fails (status 1) or file that cannot be written (status 2) ends it.
class ScriptRunner {
public:
    explicit ScriptRunner(std::string scriptPath) : scriptPath_(std::move(scriptPath)) {}

    int play(const std::vector<Command>& commands) {
        for (const Command& c : commands) {
            if (status_ != 0) break;
            run(c);
        }
        report();
        return status_;
    }

private:
    void run(const Command& c) {
        switch (c.verb) {
            case Verb::Wait: runFrames(c.count, {}); break;
            case Verb::Press: press(c); break;
            case Verb::Hold: runFrames(c.count, c.keys); break;
            case Verb::Shot: shot(c); break;
            case Verb::State: state(c); break;
            case Verb::Clock: pf::headless::setClock(c.count); break;
            case Verb::Story: story(c); break;
            case Verb::Scene: openFromField(*game_, townSceneNamed(c.file)); break;
            case Verb::Map: arriveOnMap(*game_, c.file, c.x, c.y); break;
            case Verb::Battle: startBattleFromReplay(*game_, c.file, c.count == 1); break;
            case Verb::WalkTo: walkTo(c); break;
            case Verb::Talk: talk(c); break;
            case Verb::Expect: expect(c); break;
            case Verb::Until: until(c); break;
            case Verb::Restart: restart(); break;
        }
    }

    // ---- the commands ------------------------------------------------------------

    void press(const Command& c) {
        runFrames(1, c.keys);
        runFrames(1, {});
    }

    void shot(const Command& c) {
        if (!pf::headless::saveScreenshot(c.file)) writeFailed(c);
    }

    void state(const Command& c) {
        if (!writeFileAtomically(c.file, dumpState(*game_))) writeFailed(c);
    }

    // As a map event starts a story: the screen is covered and the story
    // player fades in.
    void story(const Command& c) {
        GameState& state = game_->context().state;
        state.setNextFilePath(c.file);
        state.fieldEvent.storyRequest = 2;
        state.fade.phase = 2;
        game_->setCurrentScene(kSceneStory);
    }

    void expect(const Command& c) {
        const JsonLookup found = lookUp(c.name);
        if (!matches(found, c.value))
            fail(c, "expect " + c.name + ": '" + c.value + "' wanted, the state has " + describe(found));
    }

    // The keys go down every other frame, as a player taps them.
    void until(const Command& c) {
        long long n = 0;
        for (; !matches(lookUp(c.name), c.value); ++n) {
            if (n >= c.count) {
                fail(c, "until " + c.name + " " + c.value + ": not reached in " + std::to_string(c.count) +
                            " frames, the state has " + describe(lookUp(c.name)));
                return;
            }
            runFrames(1, n % 2 == 0 ? c.keys : std::vector<int>{});
        }
        std::printf("%suntil %s %s: %lld frames\n", where(c).c_str(), c.name.c_str(), c.value.c_str(), n);
    }

    // As when the game is closed and started again: a new game object reads
    // the settings and slot files afresh.
    void restart() {
        framesBefore_ += game_->framesRun();
        game_.reset();
        pf::headless::setKeys({});
        game_ = std::make_unique<Game>();
    }

    void walkTo(const Command& c) {
        const WalkPoint goal{c.x, c.y};
        const std::string what = "walkto " + std::to_string(c.x) + " " + std::to_string(c.y) + ": ";
        long long frames = settleField();
        if (!fieldOnScreen(c, what)) return;
        long long walked = 0;
        while (true) {
            const WalkPoint from = leaderAt(*game_);
            const std::string busy = fieldBusy(*game_);
            if (busy == "a battle" && !c.keys.empty()) {
                if (!fightOnTheWay(c, what, from, frames)) return;
                continue;
            }
            if (!busy.empty()) {
                std::printf("%s%s%s took over at %s after %lld frames\n", where(c).c_str(), what.c_str(),
                            busy.c_str(), pointText(from).c_str(), frames);
                return;
            }
            WalkWorld world = walkWorldOf(*game_);
            if (arrivedAt(world, from, goal)) {
                std::printf("%s%sarrived at %s after %lld frames\n", where(c).c_str(), what.c_str(),
                            pointText(from).c_str(), frames);
                return;
            }
            if (walked >= kWalkFrameCap) {
                fail(c, what + "still at " + pointText(from) + " after " + std::to_string(walked) +
                            " frames of walking");
                return;
            }
            const long long before = walked;
            if (!walkTowards(c, what, world, from, goal, walked)) return;
            frames += walked - before;
        }
    }

    // Walks up to the walker named c.value (re-aiming as it wanders), faces
    // it and presses decide, as a player would; a walker that stepped away
    // or another one answering means another try.
    void talk(const Command& c) {
        const std::string what = "talk " + c.value + ": ";
        settleField();
        if (!fieldOnScreen(c, what)) return;
        const auto& field = game_->scene<WalkMap>(kSceneWalkMap);
        if (!walkerNamed(field, c.value)) {
            fail(c, what + "no walker of that name on " + pf::cp932ToUtf8(field.mapPath()));
            return;
        }
        long long walked = 0;
        for (long long attempt = 1; attempt <= c.count; ++attempt) {
            const std::optional<TalkSpot> spot = walkUpTo(c, what, walked);
            if (!spot) return;
            if (speakTo(c, *spot)) {
                std::printf("%s%sanswered after %lld frames of walking, %lld %s\n", where(c).c_str(), what.c_str(),
                            walked, attempt, attempt == 1 ? "try" : "tries");
                return;
            }
        }
        fail(c, what + "no answer after " + std::to_string(c.count) + " tries");
    }

    // ---- walking -----------------------------------------------------------------

    // Frames with no key while the field is only fading in (after an
    // arrival); how many.
    long long settleField() {
        long long frames = 0;
        for (; fieldSettling(*game_) && frames < kSettleFrameCap; ++frames) runFrames(1, {});
        return frames;
    }

    bool fieldOnScreen(const Command& c, const std::string& what) {
        if (game_->currentScene() == kSceneWalkMap) return true;
        fail(c, what + "the field is not on screen");
        return false;
    }

    // Follows a walk planned in `world` from `from` while the leader goes
    // where it should, nothing else takes over and `onCourse` (asked after
    // every frame; it may bring the world up to date) holds. Counts the
    // frames in `walked`; how many it took.
    long long followPlan(const WalkWorld& world, WalkPoint from, const std::vector<WalkKeys>& plan,
                         long long& walked, const std::function<bool()>& onCourse) {
        WalkPoint expected = from;
        long long frames = 0;
        for (const WalkKeys& keys : plan) {
            expected = stepLeader(world, expected, keys);
            runFrames(1, arrowKeys(keys));
            ++frames;
            ++walked;
            if (!fieldBusy(*game_).empty() || !(leaderAt(*game_) == expected) || !onCourse()) break;
        }
        return frames;
    }

    // One leg of a walkto: along a new plan until a walker steps in the way
    // (or the walking time is up), or a frame of waiting while walkers alone
    // are in the way. False (the command failed) when there is no way there.
    bool walkTowards(const Command& c, const std::string& what, WalkWorld& world, WalkPoint from, WalkPoint goal,
                     long long& walked) {
        const std::optional<std::vector<WalkKeys>> plan = planWalk(world, from, goal);
        if (plan) {
            followPlan(world, from, *plan, walked, [&] {
                if (walked >= kWalkFrameCap) return false;
                world = walkWorldOf(*game_);
                return true;
            });
            return true;
        }
        world.walkers.clear();
        if (!planWalk(world, from, goal)) {
            fail(c, what + "no way there from " + pointText(from) + " on " +
                        pf::cp932ToUtf8(game_->scene<WalkMap>(kSceneWalkMap).mapPath()));
            return false;
        }
        runFrames(1, {});
        ++walked;
        return true;
    }

    // A battle that came on a walk, fought with the command's keys down
    // every other frame until the party is back and the field has faded in.
    // False (the command failed) when it did not end back on the field.
    bool fightOnTheWay(const Command& c, const std::string& what, WalkPoint from, long long& frames) {
        long long n = 0;
        for (; n < kBattleFrameCap && battleOnTheWay(*game_); ++n)
            // No key on the field itself: it would talk or pick up.
            runFrames(1, n % 2 == 0 && game_->currentScene() != kSceneWalkMap ? c.keys : std::vector<int>{});
        frames += n;
        if (game_->currentScene() != kSceneWalkMap || n >= kBattleFrameCap) {
            fail(c, what + "the battle at " + pointText(from) + " did not end back on the field");
            return false;
        }
        std::printf("%s%sa battle at %s took %lld frames\n", where(c).c_str(), what.c_str(),
                    pointText(from).c_str(), n);
        return true;
    }

    // Walks to a spot in front of the walker named c.value, a new way
    // whenever it moves a step from where it stood; the spot, or nullopt
    // when the command failed on the way.
    std::optional<TalkSpot> walkUpTo(const Command& c, const std::string& what, long long& walked) {
        const auto& field = game_->scene<WalkMap>(kSceneWalkMap);
        while (true) {
            const std::string busy = fieldBusy(*game_);
            if (!busy.empty()) {
                fail(c, what + busy + " took over on the way");
                return std::nullopt;
            }
            if (walked >= kWalkFrameCap) {
                fail(c, what + "not reached after " + std::to_string(walked) + " frames of walking");
                return std::nullopt;
            }
            const std::optional<WalkPoint> target = walkerNamed(field, c.value);
            if (!target) {
                fail(c, what + "the walker left " + pf::cp932ToUtf8(field.mapPath()));
                return std::nullopt;
            }
            const WalkPoint from = leaderAt(*game_);
            const WalkWorld world = walkWorldOf(*game_);
            const Approach way = approachWalker(world, *target, from);
            if (way.standingAt) return way.standingAt;
            if (!way.plan) {
                // Nowhere to stand beside it for now: it may move.
                runFrames(1, {});
                ++walked;
                continue;
            }
            followPlan(world, from, *way.plan, walked, [&] {
                const std::optional<WalkPoint> now = walkerNamed(field, c.value);
                return now && std::abs(now->x - target->x) < world.speed && std::abs(now->y - target->y) < world.speed;
            });
        }
    }

    // A tap towards the walker turns the leader to it (or takes the last
    // step), then decide on its own. True when the walker answered; another
    // one answering is closed again.
    bool speakTo(const Command& c, const TalkSpot& spot) {
        runFrames(1, arrowKeys(spot.face));
        runFrames(1, {pf::physicalKey("Z")});
        runFrames(1, {});
        if (game_->context().state.fieldEvent.messageState == 0) return false;
        const auto& field = game_->scene<WalkMap>(kSceneWalkMap);
        if (pf::cp932ToUtf8(field.script().speakerName) == c.value) return true;
        runFrames(1, {pf::physicalKey("Z")});
        runFrames(1, {});
        return false;
    }

    // ---- running, checks and the log -------------------------------------------

    void runFrames(long long n, const std::vector<int>& keys) {
        pf::headless::setKeys(keys);
        for (long long i = 0; i < n; ++i) game_->frame();
        pf::headless::setKeys({});
    }

    JsonLookup lookUp(const std::string& name) { return lookUpJson(dumpState(*game_), name); }

    std::string where(const Command& c) const { return scriptPath_ + ":" + std::to_string(c.line) + ": "; }

    void writeFailed(const Command& c) {
        std::fprintf(stderr, "%scannot write %s\n", where(c).c_str(), c.file.c_str());
        status_ = 2;
    }

    // A check that failed ends the replay with status 1.
    void fail(const Command& c, const std::string& why) {
        std::fflush(stdout);
        std::fprintf(stderr, "%s%s (frame %lld, scene %d)\n", where(c).c_str(), why.c_str(),
                     static_cast<long long>(game_->framesRun()), static_cast<int>(game_->currentScene()));
        status_ = 1;
    }

    void report() const {
        const long long frames = framesBefore_ + game_->framesRun();
        std::printf("%s: %lld frames (%lld min %lld s of play)\n", scriptPath_.c_str(), frames, frames / 3600,
                    frames / 60 % 60);
    }

    std::string scriptPath_;
    std::unique_ptr<Game> game_ = std::make_unique<Game>();
    long long framesBefore_ = 0;  // frames of the games before a restart
    int status_ = 0;
};

}  // namespace

int runReplay(const std::string& scriptPath) {
    std::ifstream script(scriptPath);
    if (!script) {
        std::fprintf(stderr, "brasswillow-replay: cannot open script %s\n", scriptPath.c_str());
        return 2;
    }
    // Read and check the whole script before the game starts, so a typo is
    // reported without running anything.
    const ReplayScript parsed = parseReplayScript(script);
    if (!parsed.error.empty()) {
        std::fprintf(stderr, "%s:%d: %s\n", scriptPath.c_str(), parsed.errorLine, parsed.error.c_str());
        return 2;
    }
    startPlatform(true);
    // The game ends before the platform does.
    const int status = ScriptRunner(scriptPath).play(parsed.commands);
    pf::shutdown();
    return status;
}

}  // namespace bw
