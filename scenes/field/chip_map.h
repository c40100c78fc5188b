// A map's tiles: the ground layer (what the characters walk on), which
// ground tiles block, the upper layer drawn over the characters (roofs, tree
// tops), and the chip picture they are cut from. Tiles are 32 px on the
// screen; chips are 16 px pictures drawn at twice their size.
#pragma once

#include <array>
#include <string>
#include <vector>

#include "platform/platform.h"

namespace bw {

constexpr int kMaxMapTiles = 40;       // width and height, in tiles
constexpr int kMaxWalkableChips = 30;  // walkable chip numbers a map may list
constexpr int kChipCount = 480;        // 30 x 16 chips of the chip picture
constexpr int kChipColumns = 30;
constexpr int kChipRows = 16;
constexpr int kTilePixels = 32;

// Positions in map pixels read from the map files are kept within this
// range either way (a map is at most 1280 px across; anything beyond lies
// outside it and blocks).
constexpr int kMaxMapPosition = 32767;
// A position from a map file within that range; `where` names the file and
// line in the report when it had to be brought in.
int mapPosition(int value, const std::string& where);

// Floor division and modulo for map pixels (also right for negative values).
constexpr int floorDiv(int a, int b) { return a / b - ((a % b != 0) && ((a < 0) != (b < 0))); }
constexpr int floorMod(int a, int b) { return a - floorDiv(a, b) * b; }

// Directions of walking: 0 right, 1 down, 2 left, 3 up.
enum Direction { kRight = 0, kDown = 1, kLeft = 2, kUp = 3 };

// The 480 chip pictures of the map's chip picture, shared by the tiles and
// the doors of the map's events. The picture is read again only when a map
// names another one.
class ChipImages {
public:
    // Cuts "Brasswillow/" + name into 480 chips of 16 x 16 px (30 across).
    void load(const std::string& fullPath);
    void clear();
    // The picture of chip n, -1 for none.
    int operator[](int n) const {
        return n >= 0 && n < kChipCount ? images_[static_cast<size_t>(n)].get() : -1;
    }

private:
    std::string loadedPath_;
    std::array<pf::OwnedImage, kChipCount> images_;
};

class ChipMap {
public:
    // Layers as the map files and the drawing name them.
    static constexpr int kGroundLayer = 0;
    static constexpr int kUpperLayer = 2;

    // No tiles: width and height 0, all grids 0, no walkable chips.
    void clear();
    // Reads a chip file ("Brasswillow/" + name): the chip picture, width,
    // height, the walkable chip numbers, `height` ground rows, a separator
    // line and `height` upper rows. "blank" reads nothing. A missing file
    // stops the game. Values beyond the limits are clamped or skipped and
    // reported with the file and line.
    void load(const std::string& name);

    // A character whose footprint (30 x 30 px) is centred at (x, y) has just
    // moved one step in `direction`: true when one of the three probes on
    // its leading edge falls on a blocking tile or outside the map.
    bool isBlocked(int x, int y, int direction) const;
    // Tile (tx, ty) cannot be walked on (everything outside the map blocks).
    bool tileBlocked(int tx, int ty) const;

    // Every tile of a layer (kGroundLayer or kUpperLayer), scrolled by the
    // camera. Negative chip numbers draw nothing.
    void drawLayer(int layer, int cameraX, int cameraY) const;

    int width = 0;
    int height = 0;
    // Indexed [x][y].
    std::array<std::array<int, kMaxMapTiles>, kMaxMapTiles> ground{};
    std::array<std::array<int, kMaxMapTiles>, kMaxMapTiles> blocked{};
    std::array<std::array<int, kMaxMapTiles>, kMaxMapTiles> upper{};
    std::vector<int> walkable;  // at most kMaxWalkableChips
    std::string chipPicturePath;  // "Brasswillow/" + the picture's name
    ChipImages images;
};

}  // namespace bw
