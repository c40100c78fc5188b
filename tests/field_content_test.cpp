// The demo's maps as the game reads them: every map the world map or an exit
// leads to loads without a reported problem, the party arrives on open floor
// outside every exit, walkers stand free and answer when walked up to, and
// every script line names files that exist and fits the talk box.
#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <set>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "core/csv.h"
#include "scenes/field/chip_map.h"
#include "scenes/field/encounter_table.h"
#include "scenes/field/field_characters.h"
#include "scenes/field/map_events.h"
#include "scenes/field/world_map.h"
#include "rules/game_state.h"
#include "app/replay_walk.h"
#include "core/window.h"
#include "test_support.h"

namespace bw {

namespace {

namespace fs = std::filesystem;

struct LoadedMap {
    std::string path;
    std::vector<std::string> info;  // first fields of the information file
    ChipMap chips;
    std::vector<Walker> walkers;
    MapEventList events;
    EncounterTable encounters;
};

bool exists(const std::string& relative) { return fs::is_regular_file("Brasswillow/" + relative); }

// Loads a map as the field does, with every event armed.
void load(const std::string& path, LoadedMap& map) {
    map.path = path;
    csv::DataFile file = csv::DataFile::inDataDir(path);
    ASSERT_TRUE(file.isOpen()) << path;
    std::string line;
    while (file.readLine(line)) map.info.push_back(csv::firstField(line));
    ASSERT_EQ(map.info.size(), 8u) << path << ": background, chips, walkers, events, encounters, music, x, y";
    if (!csv::isNull(map.info[1])) map.chips.load(map.info[1]);
    if (!csv::isNull(map.info[2])) map.walkers = readWalkers(map.info[2]);
    GameState everything;
    everything.storyProgress.storyStep = -1;
    map.events.load(map.info[3], everything);
    if (!csv::isNull(map.info[4])) map.encounters.load(map.info[4]);
}

// The whole 30 x 30 footprint centred at (x, y) stands on walkable tiles.
bool standsFree(const ChipMap& chips, int x, int y) {
    for (int dx : {-15, 15})
        for (int dy : {-15, 15})
            if (chips.tileBlocked(floorDiv(x + dx, kTilePixels), floorDiv(y + dy, kTilePixels))) return false;
    return true;
}

// An exit that would send the party away again at once.
const MapEvent* exitAt(const LoadedMap& map, int x, int y) {
    for (const MapEvent& e : map.events.list)
        if ((e.kind == kEventExit || e.kind == kEventWorldMapExit) && e.contains(x, y)) return &e;
    return nullptr;
}

// Fits the talk box: at most three lines of 25 characters.
bool fitsTalkBox(const std::string& text) {
    MessageWindow window;
    prepareMessage(text, window, 25);
    return window.lineCount <= 3;
}

class DemoMaps : public GameDirTest {
protected:
    // Every map reachable from the first map and the world map.
    void loadAll() {
        std::vector<std::string> pending = {"data/map/01_laboratory/01_laboratory_06_info.csv"};
        destinations_ = readWorldMap();
        for (const WorldMapEntry& e : destinations_) pending.push_back(e.mapInfoPath);
        while (!pending.empty()) {
            const std::string path = pending.back();
            pending.pop_back();
            if (maps_.count(path)) continue;
            ASSERT_TRUE(exists(path)) << path;
            load(path, maps_[path]);
            for (const MapEvent& e : maps_[path].events.list)
                if (e.kind == kEventExit || e.kind == kEventDoor) pending.push_back(e.target);
        }
    }
    std::vector<WorldMapEntry> destinations_;
    std::map<std::string, LoadedMap> maps_;
};

TEST_F(DemoMaps, LoadWithoutProblemsAndArriveOnOpenFloor) {
    loadAll();
    ASSERT_GE(maps_.size(), 7u);
    for (const auto& [path, map] : maps_) {
        EXPECT_GE(map.chips.width, 20) << path;
        EXPECT_GE(map.chips.height, 15) << path;
        const int x = csv::toTruncated(map.info[6]);
        const int y = csv::toTruncated(map.info[7]);
        EXPECT_TRUE(standsFree(map.chips, x, y)) << path << ": start position";
        EXPECT_EQ(exitAt(map, x, y), nullptr) << path << ": the start position is inside an exit";
        for (const Walker& w : map.walkers) {
            EXPECT_TRUE(standsFree(map.chips, w.pose.x, w.pose.y)) << path << ": " << pf::cp932ToUtf8(w.name);
            EXPECT_FALSE(touching(w.pose.x, w.pose.y, x, y)) << path << ": " << pf::cp932ToUtf8(w.name);
            EXPECT_TRUE(fitsTalkBox(w.talkText)) << path << ": " << pf::cp932ToUtf8(w.name);
            EXPECT_GE(w.pose.row, 0) << path;
        }
        for (const MapEvent& e : map.events.list) {
            EXPECT_NE(e.kind, kEventInert) << path << " event at " << e.x << "," << e.y;
            if (e.kind != kEventExit && e.kind != kEventDoor) continue;
            auto target = maps_.find(e.target);
            ASSERT_NE(target, maps_.end()) << e.target;
            EXPECT_TRUE(standsFree(target->second.chips, e.destX, e.destY)) << path << " -> " << e.target;
            EXPECT_EQ(exitAt(target->second, e.destX, e.destY), nullptr)
                << path << " -> " << e.target << ": the party would leave again at once";
        }
        for (int i = 0; i < map.encounters.groupCount; ++i)
            EXPECT_FALSE(map.encounters.groups[static_cast<size_t>(i)].empty()) << path;
    }
    EXPECT_TRUE(readFile("Log.txt").empty()) << readFile("Log.txt");
}

// A pickup sharing another's flag would vanish with it; a story event or a
// pickup no one can stand in would hold the story or the item back. Maps
// that share an event file (one place in two versions) share its pickups.
TEST_F(DemoMaps, PickupsHaveFlagsOfTheirOwnAndEventsCanBeStoodIn) {
    loadAll();
    std::map<int, std::string> flags;
    std::set<std::string> eventFiles;
    for (const auto& [path, map] : maps_) {
        const bool firstOfItsEvents = eventFiles.insert(map.info[3]).second;
        for (const MapEvent& e : map.events.list) {
            const std::string at = path + " event at " + std::to_string(e.x) + "," + std::to_string(e.y);
            if (e.kind == kEventPickup && firstOfItsEvents) {
                EXPECT_TRUE(e.step >= 0 && e.step <= 99) << at << ": flag " << e.step;
                const auto [other, fresh] = flags.emplace(e.step, at);
                EXPECT_TRUE(fresh) << at << " and " << other->second << " share the flag " << e.step;
            }
            if (e.kind != kEventPickup && e.kind != kEventStory) continue;
            bool reachable = false;
            for (int i = 0; i <= e.extraColumns && !reachable; ++i)
                for (int j = 0; j <= e.extraRows && !reachable; ++j)
                    reachable = standsFree(map.chips, e.x + 32 * i + 16, e.y + 32 * j + 16);
            EXPECT_TRUE(reachable) << at << ": no tile of its area is open floor";
        }
    }
    EXPECT_GE(flags.size(), 10u);
}

// Where an exit ends a passage (two to four tiles of floor between walls or
// the void, running up to the map's closed edge), the whole width of the
// passage leaves: a leader at the end of the road beside the exit would
// otherwise just stop. A longer stretch of edge is the rim of open ground (a
// clearing, an island), where the exit's marks alone show the way out. A
// door triggers under both columns of the door drawn above it.
TEST_F(DemoMaps, ExitsCoverThePassageTheyEndAndDoorsTheirWidth) {
    constexpr int kPassageTiles = 4;
    loadAll();
    int passages = 0;
    for (const auto& [path, map] : maps_) {
        const ChipMap& chips = map.chips;
        for (const MapEvent& e : map.events.list) {
            const std::string at = path + " event at " + std::to_string(e.x) + "," + std::to_string(e.y);
            const int c0 = floorDiv(e.x, kTilePixels), r0 = floorDiv(e.y, kTilePixels);
            const int c1 = c0 + e.extraColumns, r1 = r0 + e.extraRows;
            if (e.kind == kEventDoor || e.kind == kEventInnDoor || e.kind == kEventShopDoor) {
                EXPECT_GE(e.extraColumns, 1) << at << ": the door is two tiles wide";
                for (int c = c0; c <= c0 + 1; ++c)
                    for (int r = r0 - 3; r < r0; ++r) EXPECT_TRUE(chips.tileBlocked(c, r)) << at << ": a door in a wall";
                continue;
            }
            if (e.kind != kEventExit && e.kind != kEventWorldMapExit) continue;
            // Each side of the area: right, down, left, up.
            const int sides[4][2] = {{1, 0}, {0, 1}, {-1, 0}, {0, -1}};
            for (const auto& side : sides) {
                const int ox = side[0], oy = side[1];
                // The area's tiles on this side, and whether all of them
                // stand against a blocking tile beyond it: the end of the
                // road the exit is on.
                const int lineC = ox > 0 ? c1 : c0, lineR = oy > 0 ? r1 : r0;
                const int ax = oy != 0 ? 1 : 0, ay = ox != 0 ? 1 : 0;  // along the edge
                const int length = ax ? c1 - c0 + 1 : r1 - r0 + 1;
                // The way in is from the other side: a side wall of the
                // road has another wall across it.
                const int backC = ox > 0 ? c0 - 1 : c1 + 1, backR = oy > 0 ? r0 - 1 : r1 + 1;
                bool against = true, open = false;
                for (int k = 0; k < length; ++k) {
                    const int c = ox ? lineC : c0 + k, r = oy ? lineR : r0 + k;
                    against = against && chips.tileBlocked(c + ox, r + oy);
                    open = open || !chips.tileBlocked(ox ? backC : c, oy ? backR : r);
                }
                if (!against || !open) continue;
                // The floor along that edge beyond each end of the area.
                auto beyond = [&](int dir) {
                    int n = 0;
                    int c = ox ? lineC : (dir < 0 ? c0 : c1), r = oy ? lineR : (dir < 0 ? r0 : r1);
                    for (;;) {
                        c += dir * ax;
                        r += dir * ay;
                        if (chips.tileBlocked(c, r) || !chips.tileBlocked(c + ox, r + oy)) return n;
                        ++n;
                    }
                };
                const int before = beyond(-1), after = beyond(1);
                if (length + before + after > kPassageTiles) continue;
                ++passages;
                EXPECT_EQ(before + after, 0) << at << ": the passage it ends is " << length + before + after
                                             << " tiles wide, the exit " << length;
            }
        }
    }
    EXPECT_GT(passages, 0);
}

// No map is a dead end: by its exits and doors every one leads to a map
// with a world-map exit.
TEST_F(DemoMaps, EveryMapLeadsBackToTheWorldMap) {
    loadAll();
    std::set<std::string> home;
    for (const auto& [path, map] : maps_)
        for (const MapEvent& e : map.events.list)
            if (e.kind == kEventWorldMapExit) home.insert(path);
    for (bool grew = true; grew;) {
        grew = false;
        for (const auto& [path, map] : maps_) {
            if (home.count(path)) continue;
            for (const MapEvent& e : map.events.list)
                if ((e.kind == kEventExit || e.kind == kEventDoor) && home.count(e.target)) {
                    home.insert(path);
                    grew = true;
                    break;
                }
        }
    }
    for (const auto& [path, map] : maps_) EXPECT_TRUE(home.count(path)) << path << " leads nowhere back";
}

TEST_F(DemoMaps, ScriptLinesNameFilesThatExistAndFitTheTalkBox) {
    loadAll();
    std::set<std::string> scripts;
    for (const auto& [path, map] : maps_)
        for (const MapEvent& e : map.events.list)
            if (e.kind == kEventStory || e.kind == kEventAutoStory || e.kind == kEventPickup) scripts.insert(e.target);
    ASSERT_GE(scripts.size(), 5u);
    std::string itemHeader;
    csv::DataFile::inDataDir("data/Item/item_all.csv").readLine(itemHeader);
    const int items = csv::toInt(csv::firstField(itemHeader));
    for (const std::string& script : scripts) {
        csv::DataFile file = csv::DataFile::inDataDir(script);
        ASSERT_TRUE(file.isOpen()) << script;
        std::string line;
        ASSERT_TRUE(file.readLine(line));
        int lines = 0;
        std::vector<std::string> f;
        while (file.readFields(f)) {
            ++lines;
            const std::string at = script + " line " + std::to_string(file.lineNumber());
            ASSERT_GE(f.size(), 10u) << at;
            EXPECT_TRUE(fitsTalkBox(f[3])) << at;
            EXPECT_TRUE(csv::isNull(f[5]) || f[5] == "1" || f[5] == "4") << at;
            if (csv::isNull(f[9]) || f[9] == "-1") continue;
            const int effect = csv::toInt(f[9]);
            const std::string argument = csv::fieldAt(f, 10);
            if (effect == 0 || effect == 2 || effect == 4) {
                EXPECT_TRUE(exists(argument)) << at << ": " << argument;
            }
            if (effect == 7) {
                EXPECT_TRUE(csv::toInt(argument) >= 0 && csv::toInt(argument) < items) << at << ": item " << argument;
            }
            if (effect == 3) {
                EXPECT_TRUE(exists(argument)) << at << ": " << argument;
                EXPECT_TRUE(exists(csv::fieldAt(f, 11))) << at << ": the joining member's monad";
            }
        }
        EXPECT_GE(lines, 1) << script;
        EXPECT_LE(lines, 100) << script;
    }
}

// Where a player would come from to talk to a walker standing at `walker`: a
// spot on open floor outside every event, a short walk (16 to 40 frames,
// fewer steps than a random battle needs) from a spot in front of it.
std::optional<WalkPoint> approachFrom(const LoadedMap& map, WalkPoint walker) {
    WalkWorld world;
    world.chips = &map.chips;
    for (const Walker& w : map.walkers) world.walkers.push_back({w.pose.x, w.pose.y});
    for (const MapEvent& e : map.events.list)
        if (e.kind == kEventExit || e.kind == kEventWorldMapExit || (e.kind == kEventStory && e.step == kAnyStoryStep))
            world.eventAreas.push_back(
                {e.x, e.y, e.x + (e.extraColumns + 1) * kTilePixels, e.y + (e.extraRows + 1) * kTilePixels});
    std::optional<WalkPoint> best;
    size_t bestFrames = 0;
    for (int tx = 0; tx < map.chips.width; ++tx) {
        for (int ty = 0; ty < map.chips.height; ++ty) {
            const WalkPoint from{tx * kTilePixels + 16, ty * kTilePixels + 16};
            if (!standsFree(map.chips, from.x, from.y)) continue;
            if (std::any_of(map.events.list.begin(), map.events.list.end(),
                            [&](const MapEvent& e) { return e.kind != kEventAutoStory && e.contains(from.x, from.y); }))
                continue;
            if (std::any_of(world.walkers.begin(), world.walkers.end(),
                            [&](WalkPoint w) { return std::abs(w.x - from.x) < 48 && std::abs(w.y - from.y) < 48; }))
                continue;
            if (std::abs(from.x - walker.x) + std::abs(from.y - walker.y) > 160) continue;
            for (const TalkSpot& spot : talkSpots(world, walker, from)) {
                const auto plan = planWalk(world, from, spot.at, best ? bestFrames - 1 : 40);
                if (plan && plan->size() >= 16) {
                    best = from;
                    bestFrames = plan->size();
                }
            }
        }
    }
    return best;
}

// Every walker with words, on every map, answers a player who walks up to
// it and presses decide: the replay driver arrives near it, walks up (after
// it, when it wanders) and talks. The walkers come from the walker files.
TEST_F(DemoMaps, EveryWalkerAnswersWhenWalkedUpTo) {
    loadAll();
    struct Talk {
        std::string map;
        std::string name;   // UTF-8, as the state dump writes it
        std::string words;
    };
    std::vector<Talk> talks;
    std::string script = "wait 5\n";
    for (const auto& [path, map] : maps_) {
        for (const Walker& w : map.walkers) {
            const std::string name = pf::cp932ToUtf8(w.name);
            if (csv::isNull(w.talkText)) continue;
            ASSERT_EQ(name.find_first_of("#\""), std::string::npos) << path << ": " << name << " cannot be named in a replay";
            const auto from = approachFrom(map, {w.pose.x, w.pose.y});
            ASSERT_TRUE(from) << path << ": no spot to walk up to " << name << " from";
            const std::string state = "talk" + std::to_string(talks.size()) + ".json";
            script += "# " + name + "\nmap " + path + " " + std::to_string(from->x) + " " + std::to_string(from->y) +
                      "\ntalk \"" + name + "\"\nstate " + state + "\npress Z\nexpect field.messageState 0\n";
            talks.push_back({path, name, pf::cp932ToUtf8(w.talkText)});
        }
    }
    ASSERT_FALSE(talks.empty());
    writeFile("talks.replay", script);
    const ReplayRun r = replayFile("talks.replay");
    ASSERT_EQ(r.exitCode, 0) << r.err << "\nthe log:\n" << r.out << "\nthe replay:\n" << script;
    for (size_t i = 0; i < talks.size(); ++i) {
        const Talk& t = talks[i];
        SCOPED_TRACE(t.map + ": " + t.name);
        const Json state = readState("talk" + std::to_string(i) + ".json");
        const Json& field = state["field"];
        EXPECT_EQ(field["mapPath"].str(), t.map);
        EXPECT_EQ(field["messageState"].integer(), 2);
        EXPECT_EQ(field["script"]["speaker"].str(), t.name);
        EXPECT_EQ(field["script"]["messageText"].str(), t.words);
    }
    EXPECT_TRUE(readFile("Log.txt").empty()) << readFile("Log.txt");
}

}  // namespace

}  // namespace bw
