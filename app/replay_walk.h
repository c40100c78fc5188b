// Scripted walking on the field: the leader's moves frame by frame under
// the arrow keys, and the shortest walk (in frames) to a spot over the map's
// walkable tiles, around the walkers and the event areas that would take
// over on the way.
#pragma once

#include <cstdint>
#include <optional>
#include <vector>

namespace bw {

class ChipMap;
class Game;

struct WalkPoint {
    int x = 0;
    int y = 0;
    bool operator==(const WalkPoint&) const = default;
};

// Arrow keys held in one frame: -1, 0 or 1 along each axis (1 right, 1 down).
struct WalkKeys {
    int dx = 0;
    int dy = 0;
};

// A rectangle of leader positions, borders included.
struct WalkArea {
    int left = 0;
    int top = 0;
    int right = 0;
    int bottom = 0;
    bool contains(WalkPoint p) const { return left <= p.x && p.x <= right && top <= p.y && p.y <= bottom; }
};

struct WalkWorld {
    const ChipMap* chips = nullptr;
    int speed = 3;                     // pixels per frame
    std::vector<WalkPoint> walkers;    // where the walkers stand now
    std::vector<WalkArea> eventAreas;  // entering one starts something
};

// The field on screen as the planner sees it now: its tiles, the walkers
// where they stand, the leader's speed, and the areas of the exits, world-map
// exits and story events of the current story step.
WalkWorld walkWorldOf(Game& game);
// Where the party's leader stands (0, 0 without a party).
WalkPoint leaderAt(Game& game);

// Where the leader stands after one frame with these keys held, by the
// field's rules: each axis moves by the speed unless the leading edge then
// touches a blocking tile, and the whole move is undone when it ends
// touching a walker it did not touch before.
WalkPoint stepLeader(const WalkWorld& world, WalkPoint from, WalkKeys keys);

// The leader is as close to `goal` as steps allow: less than one step away
// on both axes (positions only change by whole steps, and the nearest one on
// either side may be against a wall).
bool arrivedAt(const WalkWorld& world, WalkPoint at, WalkPoint goal);

// The keys for each frame of a shortest walk from `start` until arrivedAt
// the goal; empty when the leader is already there, nullopt when no walk
// gets there (in at most maxFrames frames, when given). Event areas are not
// entered on the way, except one holding the goal (entered last) and those
// holding the start.
std::optional<std::vector<WalkKeys>> planWalk(const WalkWorld& world, WalkPoint start, WalkPoint goal,
                                              size_t maxFrames = SIZE_MAX);

// A spot in front of a walker and the arrow key that faces it from there.
struct TalkSpot {
    WalkPoint at;
    WalkKeys face;
};
// The spots 18 px from the walker standing at `walker`, one on each side,
// where the leader could stand (its footprint on open floor, outside the
// event areas, touching no walker), the nearest to `from` first.
std::vector<TalkSpot> talkSpots(const WalkWorld& world, WalkPoint walker, WalkPoint from);

}  // namespace bw
