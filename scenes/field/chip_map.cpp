/*
 * Reads a tile map from a data file and uses it to tell where a figure may walk and what to draw.
 * ChipMap::load fills the ground and upper grids, derives the blocked grid from the ground and the
 * walkable chips, then has ChipImages load the picture. Call ChipMap::clear before loading another
 * map, because load appends to the walkable list and leaves cells without data untouched. Grids
 * are indexed [x][y], and width and height are limited on reading, so loops up to them stay inside
 * the arrays.
 */
#include "scenes/field/chip_map.h"

#include <algorithm>
#include <cstdlib>

#include "core/csv.h"
#include "core/fatal.h"

namespace bw {

namespace {

// Reads one row of chip numbers into column y of a layer. Numbers outside
// the chip picture become -1 (nothing drawn; blocking on the ground).
void readRow(const std::vector<std::string>& fields, int width, int y,
             std::array<std::array<int, kMaxMapTiles>, kMaxMapTiles>& layer, const csv::DataFile& file) {
    // One report per row, however many bad numbers it holds.
    bool reported = false;
    // Fields beyond the width are ignored; after a short row the remaining cells keep what they
    // held.
    const int n = std::min(width, static_cast<int>(fields.size()));
    for (int x = 0; x < n; ++x) {
        int chip = csv::toTruncated(fields[static_cast<size_t>(x)]);
        if (chip >= kChipCount) {
            if (!reported) {
                csv::reportDataProblem(file.where() + ": chip " + std::to_string(chip) +
                                       " is beyond the chip picture (0.." + std::to_string(kChipCount - 1) +
                                       "); nothing is drawn there");
                reported = true;
            }
            chip = -1;
        }
        layer[static_cast<size_t>(x)][static_cast<size_t>(y)] = chip;
    }
}

int readSize(const std::vector<std::string>& fields, const csv::DataFile& file, const char* what) {
    const int value = csv::toTruncated(csv::fieldAt(fields, 0));
    // A size of at most kMaxMapTiles keeps the largest index at kMaxMapTiles - 1, inside the fixed
    // grids.
    const int clamped = std::clamp(value, 0, kMaxMapTiles);
    if (clamped != value) {
        csv::reportDataProblem(file.where() + ": map " + what + " " + std::to_string(value) + " is outside 0.." +
                               std::to_string(kMaxMapTiles) + "; " + std::to_string(clamped) + " is used");
    }
    return clamped;
}

}  // namespace

// The position is limited, not rejected, so the caller always gets a usable number. It may still
// lie off the map.
int mapPosition(int value, const std::string& where) {
    const int kept = std::clamp(value, -kMaxMapPosition, kMaxMapPosition);
    if (kept != value) {
        csv::reportDataProblem(where + ": position " + std::to_string(value) + " is far outside any map; " +
                               std::to_string(kept) + " is used");
    }
    return kept;
}

void ChipImages::load(const std::string& fullPath) {
    // A picture already loaded is kept, so maps that share one do not load it again. clear empties
    // loadedPath_, which makes the next load read the file.
    if (fullPath == loadedPath_) return;
    clear();
    std::array<int, kChipCount> handles;
    handles.fill(-1);
    pf::loadImageTiles(fullPath, kChipCount, kChipColumns, kChipRows, 16, 16, handles.data());
    for (size_t i = 0; i < handles.size(); ++i) images_[i].reset(handles[i]);
    loadedPath_ = fullPath;
}

void ChipImages::clear() {
    for (pf::OwnedImage& image : images_) image.reset();
    loadedPath_.clear();
}

// The pictures are left alone, so a following load with the same picture path can reuse them.
void ChipMap::clear() {
    width = 0;
    height = 0;
    for (auto* layer : {&ground, &blocked, &upper})
        for (auto& column : *layer) column.fill(0);
    walkable.clear();
    chipPicturePath.clear();
}

void ChipMap::load(const std::string& name) {
    // This name opens no file: only the pictures are dropped, while size and grids stay as they
    // are. After clear the map is 0 by 0, so tileBlocked answers true everywhere.
    if (name == "blank") {
        images.clear();
        return;
    }
    csv::DataFile file = csv::DataFile::inDataDir(name);
    if (!file.isOpen()) fatalFileOpenBox("マップチップに関するファイルが読み込めません", file.path());
    std::vector<std::string> fields;

    // The lines come in a fixed order: picture, width, height, walkable chips, ground rows, one
    // separator line, upper rows. A header line the file lacks leaves its value as it was.
    if (file.readFields(fields)) chipPicturePath = csv::dataPath(csv::fieldAt(fields, 0));
    if (file.readFields(fields)) width = readSize(fields, file, "width");
    if (file.readFields(fields)) height = readSize(fields, file, "height");
    if (file.readFields(fields)) {
        for (const std::string& field : fields) {
            if (static_cast<int>(walkable.size()) == kMaxWalkableChips) {
                csv::reportDataProblem(file.where() + ": more than " + std::to_string(kMaxWalkableChips) +
                                       " walkable chips; the first " + std::to_string(kMaxWalkableChips) +
                                       " are used");
                break;
            }
            walkable.push_back(csv::toTruncated(field));
        }
    }

    bool separator = false;
    int y = 0;
    for (; y < height && file.readFields(fields); ++y) readRow(fields, width, y, ground, file);
    // Read only when the ground is complete. The line's content is not used, just its presence.
    if (y == height) separator = file.readFields(fields);
    // Without a separator the upper grid is filled with -1, not 0, because 0 is a chip number that
    // drawLayer would draw.
    if (separator) {
        for (y = 0; y < height && file.readFields(fields); ++y) readRow(fields, width, y, upper, file);
    } else {
        // No upper layer at all.
        for (int x = 0; x < width; ++x)
            for (int yy = 0; yy < height; ++yy) upper[static_cast<size_t>(x)][static_cast<size_t>(yy)] = -1;
    }

    for (int x = 0; x < width; ++x) {
        for (int yy = 0; yy < height; ++yy) {
            const int chip = ground[static_cast<size_t>(x)][static_cast<size_t>(yy)];
            // Only the ground decides; the upper layer has no say. With walkable chips 0 and 5, a
            // ground chip 7 is blocked, and so is -1 unless the list holds it.
            const bool walk = std::find(walkable.begin(), walkable.end(), chip) != walkable.end();
            blocked[static_cast<size_t>(x)][static_cast<size_t>(yy)] = walk ? 0 : 1;
        }
    }
    file.close();
    images.load(chipPicturePath);
}

bool ChipMap::tileBlocked(int tx, int ty) const {
    // Must come before the lookup to keep the indices valid; it also makes the map's edge act as a
    // wall.
    if (tx < 0 || ty < 0 || tx >= width || ty >= height) return true;
    return blocked[static_cast<size_t>(tx)][static_cast<size_t>(ty)] != 0;
}

bool ChipMap::isBlocked(int x, int y, int direction) const {
    // Three probes on the leading edge of the footprint, 15 px from its centre.
    static constexpr int kProbes[4][3][2] = {
        {{1, 0}, {1, 1}, {1, -1}},     // right
        {{0, 1}, {1, 1}, {-1, 1}},     // down
        {{-1, 0}, {-1, 1}, {-1, -1}},  // left
        {{0, -1}, {1, -1}, {-1, -1}},  // up
    };
    if (direction < 0 || direction > 3) return false;
    for (const auto& probe : kProbes[direction]) {
        const int px = x + 15 * probe[0];
        const int py = y + 15 * probe[1];
        // floorDiv rounds down: pixel -5 gives tile -1, which is blocked, where plain division
        // would give tile 0.
        if (tileBlocked(floorDiv(px, kTilePixels), floorDiv(py, kTilePixels))) return true;
    }
    return false;
}

void ChipMap::drawLayer(int layer, int cameraX, int cameraY) const {
    const auto& grid = layer == kUpperLayer ? upper : ground;
    // Only the tiles that can reach the screen; the rest would be clipped.
    const int firstX = std::max(0, floorDiv(cameraX, kTilePixels));
    const int firstY = std::max(0, floorDiv(cameraY, kTilePixels));
    const int lastX = std::min(width - 1, floorDiv(cameraX + pf::kScreenWidth, kTilePixels));
    const int lastY = std::min(height - 1, floorDiv(cameraY + pf::kScreenHeight, kTilePixels));
    for (int x = firstX; x <= lastX; ++x) {
        for (int y = firstY; y <= lastY; ++y) {
            const int chip = grid[static_cast<size_t>(x)][static_cast<size_t>(y)];
            // Negative cells are empty and must not reach the picture index below.
            if (chip < 0) continue;
            // The picture is placed by its centre, hence the 16, and doubled from 16 to 32 px.
            // With cameraX 40, tile 1 is centred at 8 and covers -8 to 24, so a partly visible
            // column is still drawn.
            pf::drawImageRotated(32 * x + 16 - cameraX, 32 * y + 16 - cameraY, 2.0, 0.0, images[chip], true);
        }
    }
}

}  // namespace bw
