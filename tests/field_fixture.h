// Small maps for the field's tests: a data directory whose pictures, sounds
// and catalogs are the built demo's, with the maps and the world map written
// by each test, and a game to play them in.
#pragma once

#include <algorithm>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "app/field_dump.h"
#include "scenes/field/walk_map.h"
#include "app/game.h"
#include "scenes/shared/game_context.h"
#include "platform/platform.h"
#include "test_support.h"

namespace bw {

// What a fixture map holds; empty strings write "NULL" in the info file.
struct FixtureMap {
    explicit FixtureMap(std::vector<std::string> chipRows = {}) : rows(std::move(chipRows)) {}
    std::vector<std::string> rows;     // chip numbers per tile, one string per row ("1,1,2,...")
    std::string walkable = "1";        // the walkable chip numbers
    std::vector<std::string> upper;    // upper rows; none: no separator line
    std::vector<std::string> walkers;  // walker lines
    std::vector<std::string> events;   // event lines
    std::string encounters;            // whole encounter file, "" none
    std::string music = "NULL";
    int startX = 320;
    int startY = 240;
};

class FieldTest : public ScratchDirTest {
protected:
    void SetUp() override {
        ScratchDirTest::SetUp();
        namespace fs = std::filesystem;
        const fs::path built = fs::path(BRASSWILLOW_GAME_DIR) / "Brasswillow";
        fs::create_directories("Brasswillow/data");
        for (const auto& entry : fs::directory_iterator(built)) {
            if (entry.path().filename() == "data") continue;
            fs::create_directory_symlink(entry.path(), fs::path("Brasswillow") / entry.path().filename());
        }
        for (const auto& entry : fs::directory_iterator(built / "data")) {
            const auto name = entry.path().filename();
            if (name == "map" || name == "WorldMap.csv") continue;
            if (entry.is_directory()) {
                fs::create_directory_symlink(entry.path(), fs::path("Brasswillow/data") / name);
            } else {
                fs::create_symlink(entry.path(), fs::path("Brasswillow/data") / name);
            }
        }
        // The tests' maps are their own, under fx/; the demo's first map is
        // there because the game looks for it at start.
        fs::create_directories("Brasswillow/data/map");
        fs::create_directory_symlink(built / "data/map/01_laboratory", "Brasswillow/data/map/01_laboratory");
        writeWorldMap({"村,fx/a/info.csv,0,100,100", "森,fx/b/info.csv,2,200,200", "谷,fx/c/info.csv,4,300,300"});
    }
    void TearDown() override {
        game_.reset();
        pf::headless::setKeys({});
        ScratchDirTest::TearDown();
    }

    static void data(const std::string& path, const std::string& text) { writeFile("Brasswillow/" + path, text); }

    static void writeWorldMap(const std::vector<std::string>& lines, int declared = -1) {
        std::string text = std::to_string(declared < 0 ? static_cast<int>(lines.size()) : declared) + "\n";
        for (const std::string& l : lines) text += l + "\n";
        data("data/WorldMap.csv", text);
    }

    // A room of width x height tiles: floor (chip 1) closed by walls (chip 2).
    static std::vector<std::string> room(int width = 20, int height = 15) {
        std::vector<std::string> rows;
        for (int y = 0; y < height; ++y) {
            std::string row;
            for (int x = 0; x < width; ++x) {
                const bool wall = x == 0 || y == 0 || x == width - 1 || y == height - 1;
                row += (x ? "," : "") + std::string(wall ? "2" : "1");
            }
            rows.push_back(row);
        }
        return rows;
    }

    // Writes the map under fx/<name>/ and returns its information file.
    static std::string writeMap(const std::string& name, const FixtureMap& m) {
        const std::string dir = "fx/" + name + "/";
        const size_t width = m.rows.empty() ? 0 : std::count(m.rows[0].begin(), m.rows[0].end(), ',') + 1;
        std::string chips = "paint/06mapobject/chips.png\n" + std::to_string(width) + "\n" +
                            std::to_string(m.rows.size()) + "\n" + m.walkable + "\n";
        for (const std::string& r : m.rows) chips += r + "\n";
        if (!m.upper.empty()) {
            chips += "upper\n";
            for (const std::string& r : m.upper) chips += r + "\n";
        }
        data(dir + "chips.csv", chips);
        std::string walkers = "NULL";
        if (!m.walkers.empty()) {
            walkers = dir + "walkers.csv";
            std::string text = std::to_string(m.walkers.size()) + ",walkers\n";
            for (const std::string& w : m.walkers) text += w + "\n";
            data(walkers, text);
        }
        std::string events = std::to_string(m.events.size()) + "\nheading\n";
        for (const std::string& e : m.events) events += e + "\n";
        data(dir + "events.csv", events);
        std::string encounters = "NULL";
        if (!m.encounters.empty()) {
            encounters = dir + "encounters.csv";
            data(encounters, m.encounters);
        }
        const std::string info = dir + "info.csv";
        data(info, "NULL\n" + dir + "chips.csv\n" + walkers + "\n" + dir + "events.csv\n" + encounters + "\n" +
                       m.music + "\n" + std::to_string(m.startX) + "\n" + std::to_string(m.startY) + "\n");
        return info;
    }

    // A script file under fx/: the line count, then the lines.
    static std::string writeScript(const std::string& name, const std::vector<std::string>& lines) {
        std::string text = std::to_string(lines.size()) + "\n";
        for (const std::string& l : lines) text += l + "\n";
        const std::string path = "fx/" + name + ".csv";
        data(path, text);
        return path;
    }

    // A new game that has just arrived on the map at (x, y), faded in.
    Game& arrive(const std::string& info, int x, int y) {
        if (!game_) game_ = std::make_unique<Game>();
        arriveOnMap(*game_, info, x, y);
        runUntil([&] {
            return state().fade.phase == 0 && requests().mapChangeRequest == 0 && game_->currentScene() == kSceneWalkMap;
        });
        return *game_;
    }

    Game& game() { return *game_; }
    GameContext& ctx() { return game_->context(); }
    GameState& state() { return ctx().state; }
    FieldEventState& requests() { return state().fieldEvent; }
    WalkMap& field() { return game_->scene<WalkMap>(kSceneWalkMap); }
    MapPose& leader() { return *ctx().data.party.leader()->pose; }
    const Walker& walker(int i) { return field().walkers()[static_cast<size_t>(i)]; }

    // Frames with the named keys down.
    void hold(const std::vector<std::string>& keys, int frames) {
        std::vector<int> codes;
        for (const std::string& k : keys) codes.push_back(pf::physicalKey(k));
        pf::headless::setKeys(codes);
        for (int i = 0; i < frames; ++i) game_->frame();
        pf::headless::setKeys({});
    }
    void frames(int n) { hold({}, n); }
    // One frame with the key down, then one with no key.
    void press(const std::string& key) {
        hold({key}, 1);
        frames(1);
    }
    // Runs frames until the condition holds (at most `limit`); false if it never did.
    template <class Condition>
    bool runUntil(Condition done, int limit = 2000) {
        for (int i = 0; i < limit; ++i) {
            if (done()) return true;
            game_->frame();
        }
        return done();
    }

    std::unique_ptr<Game> game_;
};

}  // namespace bw
