// The data checker's map pictures (brasswillow-check --render OUT): one PNG
// per map the check reaches, each the whole map at one pixel per map pixel
// (maps larger than the canvas too), the events outlined in the colour of
// their kind; a map that cannot be read is left out and the others drawn; a
// bad command line is refused.
#include <sys/wait.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <set>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "core/csv.h"
#include "platform/platform.h"
#include "rules/game_state.h"
#include "rules/save_store.h"
#include "scenes/field/chip_map.h"
#include "scenes/field/map_events.h"
#include "scenes/field/world_map.h"
#include "test_support.h"
#include "tools/check/map_pictures.h"

namespace bw {

namespace {

namespace fs = std::filesystem;

// Runs the checker with the arguments in the working directory.
ProgramRun runCheck(const std::vector<std::string>& args) {
    return runProgram(BRASSWILLOW_CHECK_EXE, args, "check-out.txt", "check-err.txt");
}

// Width and height from a PNG's header; 0 x 0 when it is no PNG.
std::pair<int, int> pngSize(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::string head(24, '\0');
    if (!in.read(head.data(), 24) || head.compare(1, 3, "PNG") != 0 || head.compare(12, 4, "IHDR") != 0) return {0, 0};
    auto be32 = [&](size_t at) {
        uint32_t v = 0;
        for (size_t i = 0; i < 4; ++i) v = (v << 8) | static_cast<unsigned char>(head[at + i]);
        return static_cast<int>(v);
    };
    return {be32(16), be32(20)};
}

// Reads pixels of a picture of any size, a canvas-sized block at a time.
class PictureReader {
public:
    explicit PictureReader(const fs::path& file) : image_(pf::loadImage(pf::utf8ToCp932(file.string()))) {}
    bool ok() const { return image_.get() != -1; }
    // 0xRRGGBB.
    unsigned at(int x, int y) {
        const int left = x / pf::kScreenWidth * pf::kScreenWidth;
        const int top = y / pf::kScreenHeight * pf::kScreenHeight;
        if (left != left_ || top != top_) {
            pf::resetClipArea();
            pf::setBlendMode(pf::Blend::None);
            pf::clearScreen();
            pf::drawImage(-left, -top, image_.get(), false);
            left_ = left;
            top_ = top;
        }
        return pf::headless::pixel(x - left, y - top);
    }

private:
    pf::OwnedImage image_;
    int left_ = -1;
    int top_ = -1;
};

// A demo map as the test reads it itself: its chips and its events.
struct DemoMap {
    ChipMap chips;
    MapEventList events;
};

// The first fields of a map information file's lines.
std::vector<std::string> infoFields(const std::string& path) {
    std::vector<std::string> fields;
    csv::DataFile file = csv::DataFile::inDataDir(path);
    std::string line;
    while (file.readLine(line)) fields.push_back(csv::firstField(line));
    return fields;
}

// The demo data, whose folders a test may overlay with its own files.
class DemoMapPictures : public OverlayDataDirTest {
protected:
    void SetUp() override {
        OverlayDataDirTest::SetUp();
        // Pictures are read back on the headless canvas.
        if (!pf::isHeadless()) {
            pf::Options options;
            options.backend = pf::Backend::Headless;
            ASSERT_EQ(pf::init(options), 0);
        }
    }

    // Every map the first map and the world map lead to through exits and
    // doors, read as the field reads them with every event there.
    static std::map<std::string, DemoMap> reachableMaps() {
        std::map<std::string, DemoMap> maps;
        std::vector<std::string> pending = {kFirstMapPath};
        for (const WorldMapEntry& e : readWorldMap()) pending.push_back(e.mapInfoPath);
        GameState everyStep;
        everyStep.storyProgress.storyStep = -1;
        while (!pending.empty()) {
            const std::string path = pending.back();
            pending.pop_back();
            if (maps.count(path)) continue;
            DemoMap& map = maps[path];
            const std::vector<std::string> info = infoFields(path);
            EXPECT_GE(info.size(), 4u) << path;
            if (info.size() < 4) continue;
            map.chips.load(info[1]);
            map.events.load(info[3], everyStep);
            for (const MapEvent& e : map.events.list)
                if (e.kind == kEventExit || e.kind == kEventDoor) pending.push_back(e.target);
        }
        return maps;
    }

    static std::set<std::string> picturesIn(const fs::path& dir) {
        std::set<std::string> names;
        for (const fs::directory_entry& entry : fs::directory_iterator(dir)) names.insert(entry.path().filename());
        return names;
    }
};

// The event farthest from all others (no other outline or label can cover
// its own outline), and that distance in map pixels.
std::pair<const MapEvent*, int> loneEvent(const std::map<std::string, DemoMap>& maps, std::string& mapPath) {
    const MapEvent* best = nullptr;
    int bestGap = -1;
    for (const auto& [path, map] : maps) {
        for (const MapEvent& e : map.events.list) {
            int gap = 1 << 20;
            for (const MapEvent& other : map.events.list) {
                if (&other == &e) continue;
                gap = std::min(gap, std::max(std::abs(other.x - e.x), std::abs(other.y - e.y)));
            }
            if (gap > bestGap) {
                best = &e;
                bestGap = gap;
                mapPath = path;
            }
        }
    }
    return {best, bestGap};
}

TEST_F(DemoMapPictures, AreDrawnWholeOnePictureEachWithTheirEventsOutlined) {
    const ProgramRun run = runCheck({"--render", "pictures", "Brasswillow"});
    ASSERT_EQ(run.exitCode, 0) << run.out << run.err;
    const std::map<std::string, DemoMap> maps = reachableMaps();
    ASSERT_GE(maps.size(), 2u);

    // One picture per map information file, the whole map at 1:1.
    std::set<std::string> expected;
    for (const auto& [path, map] : maps) {
        const std::string name = check::pictureName(path);
        expected.insert(name);
        EXPECT_EQ(pngSize(fs::path("pictures") / name),
                  std::make_pair(kTilePixels * map.chips.width, kTilePixels * map.chips.height))
            << name;
    }
    EXPECT_EQ(picturesIn("pictures"), expected);
    EXPECT_NE(run.err.find(std::to_string(expected.size()) + " map pictures in pictures"), std::string::npos)
        << run.err;

    // A map larger than the canvas comes out whole: every canvas-sized block
    // of it holds drawn tiles.
    const auto largest = std::max_element(maps.begin(), maps.end(), [](const auto& a, const auto& b) {
        return a.second.chips.width * a.second.chips.height < b.second.chips.width * b.second.chips.height;
    });
    const int width = kTilePixels * largest->second.chips.width;
    const int height = kTilePixels * largest->second.chips.height;
    ASSERT_TRUE(width > pf::kScreenWidth || height > pf::kScreenHeight) << "no demo map is larger than the canvas";
    PictureReader large(fs::path("pictures") / check::pictureName(largest->first));
    ASSERT_TRUE(large.ok());
    for (int top = 0; top < height; top += pf::kScreenHeight) {
        for (int left = 0; left < width; left += pf::kScreenWidth) {
            int drawn = 0;
            for (int y = top; y < std::min(height, top + pf::kScreenHeight); y += 8)
                for (int x = left; x < std::min(width, left + pf::kScreenWidth); x += 8) drawn += large.at(x, y) != 0;
            EXPECT_GT(drawn, 0) << "the block at " << left << ", " << top << " is black";
        }
    }

    // The outline of an event no other is near: all four corners of its
    // area in the colour of its kind.
    std::string path;
    const auto [lone, gap] = loneEvent(maps, path);
    ASSERT_NE(lone, nullptr);
    ASSERT_GE(gap, 4 * kTilePixels) << "no demo event stands alone";
    PictureReader picture(fs::path("pictures") / check::pictureName(path));
    ASSERT_TRUE(picture.ok());
    const int x2 = lone->x + kTilePixels * (lone->extraColumns + 1) - 1;
    const int y2 = lone->y + kTilePixels * (lone->extraRows + 1) - 1;
    for (auto [x, y] : {std::pair{lone->x, lone->y}, {x2, lone->y}, {lone->x, y2}, {x2, y2}, {lone->x + 1, y2 - 1}})
        EXPECT_EQ(picture.at(x, y), check::eventColour(lone->kind)) << path << " event at " << lone->x << ", "
                                                                     << lone->y << ": pixel " << x << ", " << y;
}

// A map whose chips cannot be read is reported as the check reports it and
// gets no picture; the other maps are drawn all the same.
TEST_F(DemoMapPictures, MapThatCannotBeReadIsReportedAndSkipped) {
    const std::string info = "data/map/03_forest/03_forest_06_info.csv";
    overlay("data/map/03_forest");
    std::vector<std::string> lines;
    {
        std::ifstream in("Brasswillow/" + info, std::ios::binary);
        for (std::string line; std::getline(in, line);) lines.push_back(line);
    }
    ASSERT_GE(lines.size(), 2u);
    lines[1] = "data/map/03_forest/no_such_chips.csv,chips";
    fs::remove("Brasswillow/" + info);
    {
        std::ofstream out("Brasswillow/" + info, std::ios::binary);
        for (const std::string& line : lines) out << line << "\n";
    }
    const ProgramRun run = runCheck({"--render", "out/maps", "Brasswillow"});
    EXPECT_EQ(run.exitCode, 1) << run.err;
    EXPECT_NE(run.out.find("Brasswillow/" + info + ":2: chip file data/map/03_forest/no_such_chips.csv does not exist"),
              std::string::npos)
        << run.out;
    const std::set<std::string> drawn = picturesIn("out/maps");
    EXPECT_EQ(drawn.count("03_forest_06_info.png"), 0u);
    EXPECT_EQ(drawn.count(check::pictureName(kFirstMapPath)), 1u);
    EXPECT_EQ(drawn.count("03_forest_deep_06_info.png"), 1u);
}

class MapPictures : public ScratchDirTest {};

TEST_F(MapPictures, BadCommandLinesAreRefusedWithTheUsage) {
    fs::create_directory("Brasswillow");
    writeFile("a-file", "x");
    const std::vector<std::vector<std::string>> bad = {
        {"--render"},                                   // no folder
        {"Brasswillow", "--render"},                    // no folder after the directory
        {"--render", ""},                               // an empty folder name
        {"--rendr", "pictures", "Brasswillow"},         // no such option
        {"--render", "pictures", "Brasswillow", "x"},   // two directories
        {"--render", "a-file/pictures", "Brasswillow"}, // a folder that cannot be made
    };
    for (const std::vector<std::string>& args : bad) {
        const ProgramRun run = runCheck(args);
        std::string shown;
        for (const std::string& a : args) shown += " '" + a + "'";
        EXPECT_EQ(run.exitCode, 2) << shown;
        EXPECT_TRUE(run.err.find("usage: brasswillow-check") != std::string::npos ||
                    run.err.find("cannot be made") != std::string::npos)
            << shown << ": " << run.err;
        EXPECT_TRUE(run.out.empty()) << shown << ": " << run.out;
    }
    EXPECT_FALSE(fs::exists("pictures"));
}

}  // namespace

}  // namespace bw
