#include "app/replay.h"

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <memory>
#include <optional>
#include <vector>

#include "app/battle_dump.h"
#include "app/field_dump.h"
#include "scenes/field/walk_map.h"
#include "core/atomic_file.h"
#include "app/game.h"
#include "rules/game_state.h"
#include "app/json_path.h"
#include "platform/platform.h"
#include "app/replay_walk.h"
#include "app/open_from_field.h"

namespace bw {

namespace {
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

constexpr long long kWalkFrameCap = 6000;  // 100 s of walking
constexpr long long kSettleFrameCap = 600;
constexpr long long kBattleFrameCap = 30000;  // one battle fought on the way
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
    using Verb = ReplayCommand::Verb;
    using Command = ReplayCommand;
    const std::vector<Command>& commands = parsed.commands;

    startPlatform(true);
    int status = 0;
    {
        auto game = std::make_unique<Game>();
        long long framesBefore = 0;  // frames of the games before a restart
        auto runFrames = [&](long long n, const std::vector<int>& keys) {
            pf::headless::setKeys(keys);
            for (long long i = 0; i < n; ++i) game->frame();
            pf::headless::setKeys({});
        };
        auto where = [&](const Command& c) { return scriptPath + ":" + std::to_string(c.line) + ": "; };
        auto writeFailed = [&](const Command& c) {
            std::fprintf(stderr, "%scannot write %s\n", where(c).c_str(), c.file.c_str());
            status = 2;
        };
        // A check that failed ends the replay with status 1.
        auto fail = [&](const Command& c, const std::string& why) {
            std::fflush(stdout);
            std::fprintf(stderr, "%s%s (frame %lld, scene %d)\n", where(c).c_str(), why.c_str(),
                         static_cast<long long>(game->framesRun()), static_cast<int>(game->currentScene()));
            status = 1;
        };
        auto lookUp = [&](const std::string& name) { return lookUpJson(dumpState(*game), name); };
        auto describe = [](const JsonLookup& found) {
            if (found.kind == JsonLookup::Kind::Missing) return std::string("nothing");
            if (found.kind == JsonLookup::Kind::Container) return std::string("an object or array");
            return "'" + found.text + "'";
        };
        auto matches = [](const JsonLookup& found, const std::string& value) {
            return found.kind == JsonLookup::Kind::Scalar && found.text == value;
        };

        auto walkTo = [&](const Command& c) {
            const WalkPoint goal{c.x, c.y};
            const std::string walk = "walkto " + std::to_string(c.x) + " " + std::to_string(c.y) + ": ";
            long long frames = 0;
            // The field may still be fading in after an arrival.
            while (fieldSettling(*game) && frames < kSettleFrameCap) {
                runFrames(1, {});
                ++frames;
            }
            if (game->currentScene() != kSceneWalkMap) {
                fail(c, walk + "the field is not on screen");
                return;
            }
            long long walked = 0;
            while (true) {
                const WalkPoint at = leaderAt(*game);
                const std::string busy = fieldBusy(*game);
                if (busy == "a battle" && !c.keys.empty()) {
                    // A battle on the way: the keys go down every other frame
                    // until the party is back and the field has faded in.
                    long long n = 0;
                    for (; n < kBattleFrameCap && (fieldBusy(*game) == "a battle" || fieldSettling(*game) ||
                                                   (game->currentScene() != kSceneWalkMap &&
                                                    game->currentScene() != kSceneTitle));
                         ++n)
                        // No key on the field itself: it would talk or pick up.
                        runFrames(1, n % 2 == 0 && game->currentScene() != kSceneWalkMap ? c.keys
                                                                                          : std::vector<int>{});
                    frames += n;
                    if (game->currentScene() != kSceneWalkMap || n >= kBattleFrameCap) {
                        fail(c, walk + "the battle at (" + std::to_string(at.x) + ", " + std::to_string(at.y) +
                                    ") did not end back on the field");
                        return;
                    }
                    std::printf("%s%sa battle at (%d, %d) took %lld frames\n", where(c).c_str(), walk.c_str(), at.x,
                                at.y, n);
                    continue;
                }
                if (!busy.empty()) {
                    std::printf("%s%s%s took over at (%d, %d) after %lld frames\n", where(c).c_str(), walk.c_str(),
                                busy.c_str(), at.x, at.y, frames);
                    return;
                }
                WalkWorld world = walkWorldOf(*game);
                if (arrivedAt(world, at, goal)) {
                    std::printf("%s%sarrived at (%d, %d) after %lld frames\n", where(c).c_str(), walk.c_str(), at.x,
                                at.y, frames);
                    return;
                }
                if (walked >= kWalkFrameCap) {
                    fail(c, walk + "still at (" + std::to_string(at.x) + ", " + std::to_string(at.y) + ") after " +
                                std::to_string(walked) + " frames of walking");
                    return;
                }
                std::optional<std::vector<WalkKeys>> plan = planWalk(world, at, goal);
                if (!plan) {
                    // Walkers may only be in the way for now.
                    world.walkers.clear();
                    if (!planWalk(world, at, goal)) {
                        fail(c, walk + "no way there from (" + std::to_string(at.x) + ", " + std::to_string(at.y) +
                                    ") on " + pf::cp932ToUtf8(game->scene<WalkMap>(kSceneWalkMap).mapPath()));
                        return;
                    }
                    runFrames(1, {});
                    ++frames;
                    ++walked;
                    continue;
                }
                // Follows the plan while the leader goes where it should;
                // a walker in the way makes a new plan.
                WalkPoint expected = at;
                for (const WalkKeys& keys : *plan) {
                    expected = stepLeader(world, expected, keys);
                    runFrames(1, arrowKeys(keys));
                    ++frames;
                    ++walked;
                    if (!fieldBusy(*game).empty() || !(leaderAt(*game) == expected) || walked >= kWalkFrameCap) break;
                    world = walkWorldOf(*game);
                }
            }
        };

        // Walks up to the walker named c.value (re-aiming as it wanders),
        // faces it and presses decide, as a player would; a walker that
        // stepped away or another one answering means another try.
        auto talkTo = [&](const Command& c) {
            const std::string what = "talk " + c.value + ": ";
            long long frames = 0;
            while (fieldSettling(*game) && frames < kSettleFrameCap) {
                runFrames(1, {});
                ++frames;
            }
            if (game->currentScene() != kSceneWalkMap) {
                fail(c, what + "the field is not on screen");
                return;
            }
            const auto& field = game->scene<WalkMap>(kSceneWalkMap);
            auto walkerNow = [&]() -> std::optional<WalkPoint> {
                for (const Character& w : field.walkers())
                    if (w.pose && pf::cp932ToUtf8(w.name) == c.value) return WalkPoint{w.pose->x, w.pose->y};
                return std::nullopt;
            };
            if (!walkerNow()) {
                fail(c, what + "no walker of that name on " + pf::cp932ToUtf8(field.mapPath()));
                return;
            }
            const GameState& state = game->context().state;
            long long walked = 0;
            for (long long attempt = 1; attempt <= c.count; ++attempt) {
                // Up to a spot in front of it.
                std::optional<TalkSpot> spot;
                while (!spot) {
                    const std::string busy = fieldBusy(*game);
                    if (!busy.empty()) {
                        fail(c, what + busy + " took over on the way");
                        return;
                    }
                    if (walked >= kWalkFrameCap) {
                        fail(c, what + "not reached after " + std::to_string(walked) + " frames of walking");
                        return;
                    }
                    const WalkPoint target = *walkerNow();
                    const WalkPoint at = leaderAt(*game);
                    const WalkWorld world = walkWorldOf(*game);
                    std::optional<std::vector<WalkKeys>> plan;
                    for (const TalkSpot& s : talkSpots(world, target, at)) {
                        if (arrivedAt(world, at, s.at)) {
                            spot = s;
                            break;
                        }
                        if (!plan) {
                            plan = planWalk(world, at, s.at);
                            if (plan) spot = s;
                        }
                    }
                    if (spot && arrivedAt(world, at, spot->at)) break;
                    spot.reset();
                    if (!plan) {
                        // Nowhere to stand beside it for now: it may move.
                        runFrames(1, {});
                        ++walked;
                        continue;
                    }
                    // Follows the walk while the walker stays within a step
                    // of where it stood and the leader goes where it should.
                    WalkPoint expected = at;
                    for (const WalkKeys& keys : *plan) {
                        expected = stepLeader(world, expected, keys);
                        runFrames(1, arrowKeys(keys));
                        ++walked;
                        const WalkPoint now = *walkerNow();
                        if (!fieldBusy(*game).empty() || !(leaderAt(*game) == expected) ||
                            std::abs(now.x - target.x) >= world.speed || std::abs(now.y - target.y) >= world.speed)
                            break;
                    }
                }
                // A tap towards it turns the leader to it (or takes the last
                // step), then decide on its own.
                runFrames(1, arrowKeys(spot->face));
                runFrames(1, {pf::physicalKey("Z")});
                runFrames(1, {});
                if (state.fieldEvent.messageState != 0) {
                    const std::string speaker = pf::cp932ToUtf8(field.script().speakerName);
                    if (speaker == c.value) {
                        std::printf("%s%sanswered after %lld frames of walking, %lld %s\n", where(c).c_str(),
                                    what.c_str(), walked, attempt, attempt == 1 ? "try" : "tries");
                        return;
                    }
                    // Someone else answered: close the message and try again.
                    runFrames(1, {pf::physicalKey("Z")});
                    runFrames(1, {});
                }
            }
            fail(c, what + "no answer after " + std::to_string(c.count) + " tries");
        };

        for (const Command& c : commands) {
            if (status != 0) break;
            switch (c.verb) {
                case Verb::Wait: runFrames(c.count, {}); break;
                case Verb::Press:
                    runFrames(1, c.keys);
                    runFrames(1, {});
                    break;
                case Verb::Hold: runFrames(c.count, c.keys); break;
                case Verb::Shot:
                    if (!pf::headless::saveScreenshot(c.file)) writeFailed(c);
                    break;
                case Verb::State:
                    if (!writeFileAtomically(c.file, dumpState(*game))) writeFailed(c);
                    break;
                case Verb::Clock: pf::headless::setClock(c.count); break;
                case Verb::Map: arriveOnMap(*game, c.file, c.x, c.y); break;
                case Verb::Battle: startBattleFromReplay(*game, c.file, c.count == 1); break;
                case Verb::Story: {
                    // As a map event starts a story: the screen is covered
                    // and the story player fades in.
                    GameState& state = game->context().state;
                    state.setNextFilePath(c.file);
                    state.fieldEvent.storyRequest = 2;
                    state.fade.phase = 2;
                    game->setCurrentScene(kSceneMovieManager);
                    break;
                }
                case Verb::Scene: openFromField(*game, townSceneNamed(c.file)); break;
                case Verb::WalkTo: walkTo(c); break;
                case Verb::Talk: talkTo(c); break;
                case Verb::Expect: {
                    const JsonLookup found = lookUp(c.name);
                    if (!matches(found, c.value))
                        fail(c, "expect " + c.name + ": '" + c.value + "' wanted, the state has " + describe(found));
                    break;
                }
                case Verb::Until: {
                    long long n = 0;
                    for (;; ++n) {
                        if (matches(lookUp(c.name), c.value)) break;
                        if (n >= c.count) {
                            fail(c, "until " + c.name + " " + c.value + ": not reached in " + std::to_string(c.count) +
                                        " frames, the state has " + describe(lookUp(c.name)));
                            break;
                        }
                        // The keys go down every other frame, as a player taps them.
                        runFrames(1, n % 2 == 0 ? c.keys : std::vector<int>{});
                    }
                    if (status == 0)
                        std::printf("%suntil %s %s: %lld frames\n", where(c).c_str(), c.name.c_str(), c.value.c_str(), n);
                    break;
                }
                case Verb::Restart:
                    // As when the game is closed and started again: a new
                    // game object reads the settings and slot files afresh.
                    framesBefore += game->framesRun();
                    game.reset();
                    pf::headless::setKeys({});
                    game = std::make_unique<Game>();
                    break;
            }
        }
        const long long frames = framesBefore + game->framesRun();
        std::printf("%s: %lld frames (%lld min %lld s of play)\n", scriptPath.c_str(), frames, frames / 3600,
                    frames / 60 % 60);
    }
    pf::shutdown();
    return status;
}

}  // namespace bw
