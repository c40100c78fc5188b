// bw-mapc: compiles a map written as text grids into the game's chip file.
//   bw-mapc LEGEND SOURCE OUTPUT
//
// LEGEND (content/maps/chips.txt) gives each chip kind a symbol:
//   SYMBOL CHIP walk|block|upper NAME        ("#" starts a comment line)
// SOURCE is a map:
//   # comment lines start with "#"; blank lines are ignored
//   picture paint/06mapobject/chips.png      (optional; this is the default)
//   ground
//   <one row of symbols per line, all rows of one width>
//   upper                                    (optional)
//   <rows of the same size; "." is no chip>
// OUTPUT is the chip file: the picture, width, height, the walkable chips
// used by the ground, the ground rows, a separator line and the upper rows.
//
// A map must be 20 to 40 tiles wide, 15 to 40 tiles high, closed by tiles
// that cannot be walked on, and use at most 30 walkable chips. Errors name
// the file, line and column and fail the build.
#include <algorithm>
#include <cstdio>
#include <fstream>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace {

// The messages below spell these limits out as text ("20 to 40 wide", "at most 30", "0..479"), so
// a change here needs the same change there.
constexpr int kMinWidth = 20;
constexpr int kMinHeight = 15;
// The upper bound for the width and for the height alike.
constexpr int kMaxSize = 40;
constexpr int kMaxWalkable = 30;
constexpr int kChipCount = 480;
constexpr const char* kDefaultPicture = "paint/06mapobject/chips.png";

enum class ChipClass { Walk, Block, Upper };

struct Chip {
    int number = 0;
    ChipClass kind = ChipClass::Block;
};

// Thrown by value from any depth and caught in main, which prints the message and ends with status
// 1. Errors about a whole file throw it directly; those tied to a line go through fail.
struct Failure {
    std::string message;
};

// Gives "FILE:LINE: text". It never returns, so callers go on as if their check had passed: chipAt
// may dereference its iterator right after the test.
[[noreturn]] void fail(const std::string& file, int line, const std::string& message) {
    throw Failure{file + ":" + std::to_string(line) + ": " + message};
}

// Takes off the '\r' that a file with CRLF line ends leaves after getline, which would otherwise
// count as one more tile in a row. Blanks at the start stay, since each character's position is
// its column.
std::string trimRight(std::string s) {
    while (!s.empty() && (s.back() == '\r' || s.back() == ' ' || s.back() == '\t')) s.pop_back();
    return s;
}

// Maps each symbol to its chip. Several symbols may share a chip number, but a symbol may be given
// only once.
std::map<char, Chip> readLegend(const std::string& path) {
    std::ifstream in(path);
    if (!in) throw Failure{path + ": cannot be read"};
    std::map<char, Chip> legend;
    std::string text;
    int lineNumber = 0;
    while (std::getline(in, text)) {
        ++lineNumber;
        text = trimRight(text);
        // Because of this test '#' cannot be a symbol of the legend.
        if (text.empty() || text[0] == '#') continue;
        // A symbol is exactly one byte: a character of several UTF-8 bytes fails here, as its
        // second byte is not a space.
        if (text.size() < 2 || text[1] != ' ') fail(path, lineNumber, "expected SYMBOL CHIP CLASS NAME");
        const char symbol = text[0];
        std::istringstream words(text.substr(2));
        int number = -1;
        std::string kind;
        // Only the number and the class are read; the name after them is for people, and a line
        // without it passes.
        if (!(words >> number >> kind)) fail(path, lineNumber, "expected SYMBOL CHIP CLASS NAME");
        if (number < 0 || number >= kChipCount) fail(path, lineNumber, "chip number outside 0..479");
        Chip chip;
        chip.number = number;
        if (kind == "walk") {
            chip.kind = ChipClass::Walk;
        } else if (kind == "block") {
            chip.kind = ChipClass::Block;
        } else if (kind == "upper") {
            chip.kind = ChipClass::Upper;
        } else {
            fail(path, lineNumber, "class '" + kind + "' is not walk, block or upper");
        }
        // emplace keeps the first entry and reports false when the symbol is already there.
        if (!legend.emplace(symbol, chip).second) fail(path, lineNumber, std::string("symbol '") + symbol + "' twice");
    }
    return legend;
}

// The two vectors grow together: rows[y] came from line lines[y]. Comments and blank lines are
// skipped, so the row index alone could not give the line for an error.
struct Grid {
    std::vector<std::string> rows;
    std::vector<int> lines;  // source line of each row
};

struct Source {
    std::string picture = kDefaultPicture;
    Grid ground;
    Grid upper;
    bool hasUpper = false;
};

// Sorts the lines into the two grids without judging their shape or symbols; compile does that.
Source readSource(const std::string& path) {
    std::ifstream in(path);
    if (!in) throw Failure{path + ": cannot be read"};
    Source source;
    // The grid that rows are added to, null until the first heading. It points into the local
    // source, so it must not be used after the return.
    Grid* grid = nullptr;
    std::string text;
    int lineNumber = 0;
    while (std::getline(in, text)) {
        ++lineNumber;
        text = trimRight(text);
        if (text.empty() || text[0] == '#') continue;
        if (text.rfind("picture ", 0) == 0) {
            source.picture = text.substr(8);
            continue;
        }
        // The headings cannot be mistaken for valid rows: "ground" has 6 characters and a row
        // needs at least 20. A repeated heading goes on filling the same grid.
        if (text == "ground") {
            grid = &source.ground;
            continue;
        }
        if (text == "upper") {
            grid = &source.upper;
            source.hasUpper = true;
            continue;
        }
        if (!grid) fail(path, lineNumber, "a grid row before 'ground'");
        grid->rows.push_back(text);
        grid->lines.push_back(lineNumber);
    }
    return source;
}

// Must pass before chipAt or compile index a grid by x and y. The ground is measured against its
// own first row and row count, so only an uneven width can fail there; the upper grid can fail on
// both.
void checkShape(const std::string& path, const Grid& grid, const char* name, size_t width, size_t height) {
    if (grid.rows.size() != height) {
        throw Failure{path + ": the " + name + " grid has " + std::to_string(grid.rows.size()) + " rows, " +
                      std::to_string(height) + " expected"};
    }
    for (size_t y = 0; y < grid.rows.size(); ++y) {
        if (grid.rows[y].size() != width) {
            fail(path, grid.lines[y], std::string("this ") + name + " row is " + std::to_string(grid.rows[y].size()) +
                                          " tiles wide, " + std::to_string(width) + " expected");
        }
    }
}

// The result refers into the legend, so the legend must outlive it. Columns in messages count from
// 1: x = 0 is reported as column 1.
const Chip& chipAt(const std::string& path, const std::map<char, Chip>& legend, const Grid& grid, size_t x,
                   size_t y) {
    const char symbol = grid.rows[y][x];
    auto it = legend.find(symbol);
    if (it == legend.end()) {
        fail(path, grid.lines[y], "column " + std::to_string(x + 1) + ": symbol '" + std::string(1, symbol) +
                                      "' is not in the chip legend");
    }
    return it->second;
}

std::string compile(const std::map<char, Chip>& legend, const std::string& path, const Source& source) {
    const Grid& ground = source.ground;
    if (ground.rows.empty()) throw Failure{path + ": no ground grid"};
    const size_t width = ground.rows.front().size();
    const size_t height = ground.rows.size();
    checkShape(path, ground, "ground", width, height);
    if (width < kMinWidth || width > kMaxSize || height < kMinHeight || height > kMaxSize) {
        throw Failure{path + ": the map is " + std::to_string(width) + " x " + std::to_string(height) +
                      " tiles; maps are 20 to 40 wide and 15 to 40 high"};
    }
    if (source.hasUpper) checkShape(path, source.upper, "upper", width, height);

    // Keyed by chip number, so a chip counts once however many tiles or symbols use it, and the
    // list comes out in ascending order: tiles 7, 3, 7 give "3,7".
    std::set<int> walkable;
    std::ostringstream groundRows;
    for (size_t y = 0; y < height; ++y) {
        for (size_t x = 0; x < width; ++x) {
            const Chip& chip = chipAt(path, legend, ground, x, y);
            // With a width of 20 the border columns are x = 0 and x = 19.
            const bool border = x == 0 || y == 0 || x + 1 == width || y + 1 == height;
            if (chip.kind == ChipClass::Walk) {
                if (border) {
                    fail(path, ground.lines[y], "column " + std::to_string(x + 1) +
                                                    ": the map's border must be closed by tiles that block");
                }
                walkable.insert(chip.number);
            }
            groundRows << (x ? "," : "") << chip.number;
        }
        groundRows << "\n";
    }
    if (walkable.empty()) throw Failure{path + ": nothing on the map can be walked on"};
    if (static_cast<int>(walkable.size()) > kMaxWalkable) {
        throw Failure{path + ": " + std::to_string(walkable.size()) + " walkable chips; a map may use at most 30"};
    }

    std::ostringstream out;
    out << source.picture << "\n" << width << "\n" << height << "\n";
    bool first = true;
    for (int n : walkable) {
        out << (first ? "" : ",") << n;
        first = false;
    }
    out << "\n" << groundRows.str() << "upper\n";
    for (size_t y = 0; y < height; ++y) {
        for (size_t x = 0; x < width; ++x) {
            // -1 stands for no chip. Without an upper grid each cell gets it, so the output has
            // height rows after the separator either way. '.' is tested before the lookup and
            // needs no legend entry here; in the ground it is looked up like any other symbol.
            int number = -1;
            if (source.hasUpper && source.upper.rows[y][x] != '.') number = chipAt(path, legend, source.upper, x, y).number;
            out << (x ? "," : "") << number;
        }
        out << "\n";
    }
    return out.str();
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 4) {
        std::fprintf(stderr, "usage: bw-mapc LEGEND SOURCE OUTPUT\n");
        return 2;
    }
    try {
        const std::map<char, Chip> legend = readLegend(argv[1]);
        // The whole chip file is built in memory first, so an error in the legend or the map
        // leaves an earlier output as it was.
        const std::string chipFile = compile(legend, argv[2], readSource(argv[2]));
        const std::string output = argv[3];
        // Written beside the output and renamed over it, so a write that fails does not leave a
        // half-written file under the output's name.
        const std::string partial = output + ".part";
        {
            // The inner block closes the stream, and so flushes it, before the rename. Binary mode
            // keeps the line ends as "\n" on every platform.
            std::ofstream out(partial, std::ios::binary);
            out << chipFile;
            if (!out) throw Failure{output + ": cannot be written"};
        }
        if (std::rename(partial.c_str(), output.c_str()) != 0) throw Failure{output + ": cannot be written"};
    } catch (const Failure& f) {
        std::fprintf(stderr, "bw-mapc: %s\n", f.message.c_str());
        return 1;
    }
    return 0;
}
