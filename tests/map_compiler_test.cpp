// The map compiler bw-mapc: text grids with the chip legend become the chip
// files the field reads, and every mistake in a map fails with its place.
#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include <gtest/gtest.h>

#include "scenes/field/chip_map.h"
#include "test_support.h"

namespace bw {

namespace {

// Each test writes a text grid beside a small legend, runs the map compiler as a separate program
// and judges it by its exit code, its error output and the file it leaves. The accepted map is
// loaded back through ChipMap, so writer and reader are checked together. The refused maps are
// built by spoiling one spot of a valid room, which lets a test predict the line and column in the
// message.
class MapCompiler : public ScratchDirTest {
protected:
    void SetUp() override {
        ScratchDirTest::SetUp();
        std::filesystem::create_directories("Brasswillow");
        // An entry is a symbol, its chip number, a kind and a name. The expectations below use the
        // numbers: 'p' in a grid must come back as 4, '7' as 60.
        writeFile("chips.txt",
                  "# a small legend\n"
                  ". 0 block nothing\n"
                  "g 1 walk grass\n"
                  "p 4 walk path\n"
                  "X 30 block wall\n"
                  "7 60 upper roof\n");
    }
    // Compiles a source; the exit code, with the errors in `errors`.
    int compile(const std::string& source, std::string& errors) {
        writeFile("map.map", source);
        const ProgramRun run = runProgram(BRASSWILLOW_MAPC_EXE, {"chips.txt", "map.map", "Brasswillow/out.csv"});
        errors = run.err;
        return run.exitCode;
    }
    // A room of width x height: walls around grass, one path tile at (1, 1).
    static std::string room(int width, int height) {
        // Every row takes width + 1 characters with its newline, so tile (x, y) sits at index y *
        // (width + 1) + x. The tests that spoil single tiles count on this.
        std::string rows;
        for (int y = 0; y < height; ++y) {
            for (int x = 0; x < width; ++x) {
                const bool wall = x == 0 || y == 0 || x == width - 1 || y == height - 1;
                rows += wall ? 'X' : (x == 1 && y == 1 ? 'p' : 'g');
            }
            rows += "\n";
        }
        return rows;
    }
};

TEST_F(MapCompiler, GridsBecomeTheChipFileTheFieldReads) {
    // The roof is at column 3 of the first row and is read back as upper[3][0], so the loaded
    // grids are indexed by column first, then row.
    std::string upper(20, '.');
    upper[3] = '7';
    std::string upperRows = upper + "\n";
    for (int y = 1; y < 15; ++y) upperRows += std::string(20, '.') + "\n";
    std::string errors;
    // The comment line and the blank line before "upper" are part of the test: neither may count
    // as a grid row.
    ASSERT_EQ(compile("# a test map\nground\n" + room(20, 15) + "\nupper\n" + upperRows, errors), 0) << errors;
    ChipMap chips;
    chips.load("out.csv");
    // The source has no picture line, so this is the path a map gets without one.
    EXPECT_EQ(chips.chipPicturePath, "Brasswillow/paint/06mapobject/chips.png");
    EXPECT_EQ(chips.width, 20);
    EXPECT_EQ(chips.height, 15);
    // The path tile (4) comes before any grass (1) in the grid, so this order is not that of first
    // appearance.
    EXPECT_EQ(chips.walkable, (std::vector<int>{1, 4}));
    EXPECT_EQ(chips.ground[0][0], 30);
    EXPECT_EQ(chips.ground[1][1], 4);
    EXPECT_EQ(chips.ground[2][1], 1);
    EXPECT_TRUE(chips.tileBlocked(0, 7));
    EXPECT_FALSE(chips.tileBlocked(5, 7));
    EXPECT_EQ(chips.upper[3][0], 60);
    EXPECT_EQ(chips.upper[4][0], -1) << "'.' is no chip in the upper grid";
    EXPECT_TRUE(readFile("Log.txt").empty());
}

TEST_F(MapCompiler, MistakesAreNamedWithTheirPlace) {
    std::string ragged = room(20, 15);
    // Index 30 lies inside the second row (21 to 41), so the search finds that row's newline at
    // 41.
    ragged.insert(ragged.find('\n', 30), "g");  // row 2 one tile too wide
    std::string unknown = room(20, 15);
    unknown[21 * 3 + 5] = 'Q';
    std::string open = room(20, 15);
    open[21 * 4] = 'g';  // a hole in the west wall
    std::string wideLegend = "ground\n" + room(20, 15) + "upper\n" + room(20, 14);
    struct Case {
        std::string source;
        std::string error;
    };
    const Case cases[] = {
        {"ground\n" + ragged, "map.map:3: this ground row is 21 tiles wide, 20 expected"},
        {"ground\n" + unknown, "map.map:5: column 6: symbol 'Q' is not in the chip legend"},
        {"ground\n" + open, "map.map:6: column 1: the map's border must be closed"},
        {"ground\n" + room(19, 15), "the map is 19 x 15 tiles"},
        {"ground\n" + room(20, 41), "the map is 20 x 41 tiles"},
        {wideLegend, "the upper grid has 14 rows, 15 expected"},
        {"g g g\n", "map.map:1: a grid row before 'ground'"},
        {"picture x.png\n", "no ground grid"},
    };
    for (const Case& c : cases) {
        std::string errors;
        EXPECT_EQ(compile(c.source, errors), 1) << c.error;
        EXPECT_NE(errors.find(c.error), std::string::npos) << errors;
        // The cases share one folder, so a file written by one would fail the later ones too.
        EXPECT_FALSE(std::filesystem::exists("Brasswillow/out.csv")) << "nothing is written: " << c.error;
    }
}

TEST_F(MapCompiler, AtMostThirtyWalkableChips) {
    std::string legend = ". 0 block nothing\nX 30 block wall\n";
    const std::string symbols = "abcdefghijklmnopqrstuvwxyzABCDEF";  // 32 walkable kinds
    for (size_t i = 0; i < symbols.size(); ++i)
        legend += std::string(1, symbols[i]) + " " + std::to_string(100 + i) + " walk ground\n";
    // Replaces the legend from SetUp; compile() passes the same file name.
    writeFile("chips.txt", legend);
    std::string source = "ground\n";
    for (int y = 0; y < 15; ++y) {
        for (int x = 0; x < 34; ++x) {
            const bool wall = x == 0 || y == 0 || x == 33 || y == 14;
            // The 34 columns are two walls and 32 inner tiles, so x - 1 runs from 0 to 31 and each
            // inner row uses every walkable symbol once.
            source += wall ? 'X' : symbols[static_cast<size_t>(x - 1)];
        }
        source += "\n";
    }
    std::string errors;
    EXPECT_EQ(compile(source, errors), 1);
    EXPECT_NE(errors.find("32 walkable chips; a map may use at most 30"), std::string::npos) << errors;
}

}  // namespace

}  // namespace bw
