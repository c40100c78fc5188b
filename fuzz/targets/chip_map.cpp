// Chip files ("data/map/*/..._01_chip.csv"): a map of at most 40 x 40
// tiles, at most 30 walkable chips, chip numbers inside the chip picture
// (or none), walking blocked exactly on the ground tiles that are not
// walkable and everywhere outside the map.
#include <algorithm>

#include "scenes/field/chip_map.h"
#include "fuzz/harness.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    using namespace bw;
    static const bool ready = [] {
        fuzz::startHeadlessPlatform();
        // The tiles are what counts: cutting a chip picture into 480 chips
        // whenever an input names another one would take nearly all of the
        // time (a missing picture draws nothing).
        fuzz::emptyDataDir("paint");
        return true;
    }();
    (void)ready;
    const std::string path = "data/map/01_laboratory/01_laboratory_01_chip.csv";
    fuzz::inputFile(path, data, size);
    // Kept between runs, as the field keeps its chip picture (and never
    // destroyed: the platform ends first).
    static ChipMap& map = *new ChipMap;
    map.clear();
    FUZZ_CHECK(fuzz::runReader([&] { map.load(path); }), "the chip file is there");
    FUZZ_CHECK(map.width >= 0 && map.width <= kMaxMapTiles && map.height >= 0 && map.height <= kMaxMapTiles,
               "size " + std::to_string(map.width) + " x " + std::to_string(map.height));
    FUZZ_CHECK(static_cast<int>(map.walkable.size()) <= kMaxWalkableChips, "walkable chips");
    for (int x = 0; x < map.width; ++x) {
        for (int y = 0; y < map.height; ++y) {
            const size_t ux = static_cast<size_t>(x), uy = static_cast<size_t>(y);
            FUZZ_CHECK(map.ground[ux][uy] < kChipCount && map.upper[ux][uy] < kChipCount, "chip beyond the picture");
            const bool walkable = std::find(map.walkable.begin(), map.walkable.end(), map.ground[ux][uy]) !=
                                  map.walkable.end();
            FUZZ_CHECK(map.tileBlocked(x, y) == !walkable, "blocking differs from the walkable chips");
        }
    }
    for (int t : {-1, 0, map.width, kMaxMapTiles, -kMaxMapTiles})
        FUZZ_CHECK(map.tileBlocked(t, map.height) && map.tileBlocked(map.width, t) && map.tileBlocked(-1, t),
                   "outside the map is walkable");
    for (int d = -1; d <= 4; ++d)
        for (int p : {-kMaxMapPosition, -16, 0, 15, 16, 641, kMaxMapPosition}) map.isBlocked(p, p, d);
    map.drawLayer(ChipMap::kGroundLayer, -kMaxMapPosition, -kMaxMapPosition);
    map.drawLayer(ChipMap::kUpperLayer, kMaxMapPosition, 0);
    return 0;
}
