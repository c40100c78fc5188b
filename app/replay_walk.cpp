/*
 * Finds the arrow keys that bring the party's leader to a spot, by a breadth-first search over the
 * positions whole steps can reach. The field is first gathered into a WalkWorld, and the search,
 * the arrival test and the choice of talk spots all work from that snapshot. Each move is tried
 * through the same one-frame rule that callers can use, so a plan holds only while the walkers and
 * the speed stay as they were.
 */
#include "app/replay_walk.h"

#include <algorithm>
#include <cstdlib>
#include <deque>

#include "scenes/field/chip_map.h"
#include "scenes/field/field_characters.h"
#include "scenes/field/map_events.h"
#include "scenes/field/walk_map.h"
#include "app/game.h"

namespace bw {

namespace {

// The moves tried from each position: straight ones first, so that among
// walks of equal length the one with fewer turns tends to win.
constexpr WalkKeys kMoves[8] = {{1, 0}, {0, 1}, {-1, 0}, {0, -1}, {1, 1}, {-1, 1}, {-1, -1}, {1, -1}};

}  // namespace

// Walker positions are copied but the tile map is only pointed to, so the result must not outlive
// the field's map, and it goes stale once a walker moves.
WalkWorld walkWorldOf(Game& game) {
    const GameContext& ctx = game.context();
    const auto& field = game.scene<WalkMap>(kSceneWalkMap);
    WalkWorld world;
    world.chips = &field.chips();
    world.speed = leaderSpeed(ctx.settings.walkSpeed);
    for (const Walker& w : field.walkers()) world.walkers.push_back({w.pose.x, w.pose.y});
    const int step = ctx.state.storyProgress.storyStep;
    for (const MapEvent& e : field.events().list) {
        // Story events of other steps are left out, so a planned walk may cross their areas.
        const bool entering = e.kind == kEventExit || e.kind == kEventWorldMapExit ||
                              (e.kind == kEventStory && (e.step == step || e.step == kAnyStoryStep));
        if (!entering) continue;
        // The extra counts are tiles beyond the first: 0 gives an area one tile wide, 2 gives
        // three.
        world.eventAreas.push_back({e.x, e.y, e.x + (e.extraColumns + 1) * kTilePixels,
                                    e.y + (e.extraRows + 1) * kTilePixels});
    }
    return world;
}

WalkPoint leaderAt(Game& game) {
    const PartyMember* leader = game.context().data.party.leader();
    // A leader without a pose also gives 0, 0.
    if (!leader || !leader->pose) return {};
    return {leader->pose->x, leader->pose->y};
}

WalkPoint stepLeader(const WalkWorld& world, WalkPoint from, WalkKeys keys) {
    WalkPoint at = from;
    // The field handles right, down, left, up in this order, each on its own.
    const int directions[4][3] = {{kRight, 1, 0}, {kDown, 0, 1}, {kLeft, -1, 0}, {kUp, 0, -1}};
    // Each direction starts from where the one before it ended, and a blocked one undoes only its
    // own axis. At speed 3 from (100, 100), holding right and down with the right side blocked
    // ends at (100, 103), a slide along the wall.
    for (const auto& [direction, sx, sy] : directions) {
        if ((sx != 0 && keys.dx != sx) || (sy != 0 && keys.dy != sy)) continue;
        const WalkPoint before = at;
        at.x += sx * world.speed;
        at.y += sy * world.speed;
        if (world.chips == nullptr || world.chips->isBlocked(at.x, at.y, direction)) at = before;
    }
    // Only a new contact undoes the move, so a leader already touching a walker can still step
    // away from it.
    for (const WalkPoint& w : world.walkers) {
        if (touching(at.x, at.y, w.x, w.y) && !touching(from.x, from.y, w.x, w.y)) return from;
    }
    return at;
}

bool arrivedAt(const WalkWorld& world, WalkPoint at, WalkPoint goal) {
    // At speed 3 a goal x of 100 is met from 98 to 102. The minimum of 1 lets an exact match count
    // even at speed 0.
    const int reach = std::max(world.speed, 1);
    return std::abs(at.x - goal.x) < reach && std::abs(at.y - goal.y) < reach;
}

std::optional<std::vector<WalkKeys>> planWalk(const WalkWorld& world, WalkPoint start, WalkPoint goal,
                                              size_t maxFrames) {
    if (arrivedAt(world, start, goal)) return std::vector<WalkKeys>{};
    // Tested after arrival, so a leader already there gets an empty plan even without a map. A
    // speed of 0 would divide by zero below.
    if (world.chips == nullptr || world.speed <= 0) return std::nullopt;
    const int s = world.speed;
    // The leader only ever stands on start + (i, j) * speed: a lattice over
    // the map (one step of margin on each side).
    const int widthPx = world.chips->width * kTilePixels;
    const int heightPx = world.chips->height * kTilePixels;
    // The origin lies 1 to s pixels before the map's edge and a whole number of steps from the
    // start, so distinct reachable positions never share a cell. With start.x 100 and s 3 it is
    // -2, which puts the start in column 34.
    const int originX = start.x - (floorDiv(start.x, s) + 1) * s;
    const int originY = start.y - (floorDiv(start.y, s) + 1) * s;
    const int columns = (widthPx - originX) / s + 2;
    const int rows = (heightPx - originY) / s + 2;
    if (columns <= 0 || rows <= 0) return std::nullopt;
    auto indexOf = [&](WalkPoint p) -> int {
        const int i = floorDiv(p.x - originX, s);
        const int j = floorDiv(p.y - originY, s);
        if (i < 0 || j < 0 || i >= columns || j >= rows) return -1;
        return j * columns + i;
    };
    if (indexOf(start) < 0) return std::nullopt;

    std::vector<WalkArea> forbidden;
    for (const WalkArea& a : world.eventAreas)
        if (!a.contains(goal) && !a.contains(start)) forbidden.push_back(a);
    auto allowed = [&](WalkPoint p) {
        return std::none_of(forbidden.begin(), forbidden.end(), [&](const WalkArea& a) { return a.contains(p); });
    };

    struct Visit {
        int from = -2;  // -2 unseen, -1 the start
        int move = 0;
        size_t frames = 0;  // from the start
    };
    std::vector<Visit> visits(static_cast<size_t>(columns) * static_cast<size_t>(rows));
    std::deque<WalkPoint> queue;
    visits[static_cast<size_t>(indexOf(start))].from = -1;
    queue.push_back(start);
    while (!queue.empty()) {
        const WalkPoint at = queue.front();
        queue.pop_front();
        const int here = indexOf(at);
        const size_t frames = visits[static_cast<size_t>(here)].frames + 1;
        if (frames > maxFrames) break;  // breadth first: every later one is as far
        for (int m = 0; m < 8; ++m) {
            const WalkPoint next = stepLeader(world, at, kMoves[m]);
            if (next == at || !allowed(next)) continue;
            const int there = indexOf(next);
            // Breadth first, the first visit to a cell is by a shortest walk, so later ones are
            // dropped.
            if (there < 0 || visits[static_cast<size_t>(there)].from != -2) continue;
            visits[static_cast<size_t>(there)] = Visit{here, m, frames};
            if (arrivedAt(world, next, goal)) {
                std::vector<WalkKeys> keys;
                // The links lead from the goal back to the start, whose -1 ends the loop; the keys
                // come out last first and are then reversed.
                for (int k = there; visits[static_cast<size_t>(k)].from != -1; k = visits[static_cast<size_t>(k)].from)
                    keys.push_back(kMoves[visits[static_cast<size_t>(k)].move]);
                std::reverse(keys.begin(), keys.end());
                return keys;
            }
            queue.push_back(next);
        }
    }
    return std::nullopt;
}

std::vector<TalkSpot> talkSpots(const WalkWorld& world, WalkPoint walker, WalkPoint from) {
    std::vector<TalkSpot> spots;
    if (world.chips == nullptr) return spots;
    // Right of the walker facing left, below it facing up, and so on.
    const int sides[4][2] = {{1, 0}, {0, 1}, {-1, 0}, {0, -1}};
    for (const auto& [sx, sy] : sides) {
        const WalkPoint at{walker.x + sx * kFootprintReach, walker.y + sy * kFootprintReach};
        bool free = true;
        for (int dx : {-15, 15})
            for (int dy : {-15, 15})
                free = free && !world.chips->tileBlocked(floorDiv(at.x + dx, kTilePixels), floorDiv(at.y + dy, kTilePixels));
        for (const WalkArea& a : world.eventAreas) free = free && !a.contains(at);
        for (const WalkPoint& w : world.walkers) free = free && !touching(at.x, at.y, w.x, w.y);
        // The key points back at the walker: the spot to its right, side (1, 0), gets (-1, 0),
        // left.
        if (free) spots.push_back({at, {-sx, -sy}});
    }
    auto distance = [&](const TalkSpot& s) { return std::abs(s.at.x - from.x) + std::abs(s.at.y - from.y); };
    // Distance here ignores walls. The stable sort keeps ties in the order right, below, left,
    // above.
    std::stable_sort(spots.begin(), spots.end(),
                     [&](const TalkSpot& a, const TalkSpot& b) { return distance(a) < distance(b); });
    return spots;
}

}  // namespace bw
