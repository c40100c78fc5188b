// The world map: reached through a world-map exit of a map. The places the
// story has opened are listed and marked on the region's picture; the
// cursor moves between them and decide travels there. There is no way back
// without choosing.
#pragma once

#include <string>
#include <vector>

#include "core/lazy_picture.h"
#include "platform/platform.h"
#include "scenes/shared/scene.h"

namespace bw {

inline constexpr const char* kWorldMapPath = "data/WorldMap.csv";
// What the player is told when the world map's file is missing.
inline constexpr const char* kWorldMapMissing = "ワールドマップに関するファイルが読み込めません";

struct WorldMapEntry {
    std::string placeName;
    std::string mapInfoPath;  // the destination's map information file
    int requiredStep = 0;     // listed once the story step is at least this
    int markX = 0;            // centre of the place's mark on the picture
    int markY = 0;
};

// Reads "data/WorldMap.csv": the entry count, then one destination per line
// (name, map information file, required story step, mark x, mark y). A
// missing file, or more destinations than declared, stops the game; fewer
// destinations than declared are reported and the ones read are used.
std::vector<WorldMapEntry> readWorldMap(const std::string& path = kWorldMapPath);

// How many destinations are listed at a story step: those before the first
// whose required step is greater.
int listedDestinations(const std::vector<WorldMapEntry>& entries, int storyStep);

class WorldMap : public GameScene {
public:
    explicit WorldMap(GameContext& context);

    const std::vector<WorldMapEntry>& entries() const { return entries_; }
    int visibleCount() const { return visibleCount_; }
    int cursor() const { return cursor_; }

protected:
    void enter() override;
    void update() override;
    void draw() const override;

private:
    std::vector<WorldMapEntry> entries_;
    int visibleCount_ = 0;
    int cursor_ = 0;  // kept between visits
    LazyPicture worldMapImage_;
    pf::OwnedImage markImage_;
};

}  // namespace bw
