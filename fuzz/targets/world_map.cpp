// The world map "data/WorldMap.csv": no more destinations than declared (a
// file with more stops the game with its message), names and paths within
// 255 bytes of whole characters, and the places listed at a story step are
// a leading part of the list that grows with the step.
#include "scenes/field/world_map.h"
#include "fuzz/harness.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    using namespace bw;
    fuzz::inputFile(kWorldMapPath, data, size);
    const bool text = fuzz::wellFormedCp932(data, size);  // whole characters are asked for
    std::vector<WorldMapEntry> entries;
    if (!fuzz::runReader([&] { entries = readWorldMap(); })) return 0;
    FUZZ_CHECK(static_cast<int>(entries.size()) <= std::max(0, fuzz::countLines(data, size) - 1), "destinations");
    for (const WorldMapEntry& e : entries) {
        FUZZ_CHECK(fuzz::keptWithin(e.placeName, 255, text), "name " + fuzz::show(e.placeName));
        FUZZ_CHECK(fuzz::keptWithin(e.mapInfoPath, 255, text), "path " + fuzz::show(e.mapInfoPath));
    }
    int previous = 0;
    for (int step : {-1, 0, 1, 2, 3, 5, 8, 99, 2147483647}) {
        const int n = listedDestinations(entries, step);
        FUZZ_CHECK(n >= previous && n <= static_cast<int>(entries.size()), "places listed");
        for (int i = 0; i < n; ++i) FUZZ_CHECK(entries[static_cast<size_t>(i)].requiredStep <= step, "listed too early");
        previous = n;
    }
    return 0;
}
