// The figures on the field: the walking pictures, the walking frames, and
// the map's walkers (non-player characters) read from a walker file.
#pragma once

#include <array>
#include <string>
#include <vector>

#include "rules/party.h"
#include "core/lazy_picture.h"
#include "platform/platform.h"

namespace bw {

constexpr int kSpriteSheets = 11;
constexpr int kLeaderSheet = 10;
constexpr int kSpriteFrames = 12;  // 3 columns x 4 rows of 32 x 48 px
// The rows of a walking sheet by the way the figure faces, each of three
// frames (a step, standing, the other step): the first frame of each row.
constexpr int kFramesPerRow = 3;
enum SheetRow : int { kFramesDown = 0, kFramesLeft = 3, kFramesRight = 6, kFramesUp = 9 };
constexpr int kStandingFrame = 1;  // within a row
constexpr int kFootprintReach = 18;  // figures closer than this on both axes touch

// The eleven walking sheets: 0..9 for walkers, 10 for the party's leader.
class FieldSprites {
public:
    FieldSprites();
    // The picture of one frame, -1 for none.
    int frame(int sheet, int frame) const;

private:
    std::array<LazyPicture, kSpriteSheets> sheets_;  // each decoded when first drawn
};

// First frame of the row that faces a direction (0 right, 1 down, 2 left,
// 3 up): 6, 0, 3, 9.
int baseFrame(int direction);
// Frame after a move along an axis: the base frame plus 0, 1, 2, 1 as the
// coordinate crosses each 8 px of a 32 px cycle.
int walkingFrame(int direction, int coordinate);
// Which way a frame faces: "down", "left", "right", "up" (rows 0..3).
const char* facingName(int frame);

// A figure of the map (a villager, a guard, a cat): where it stands, what it
// says, and how it walks.
struct Walker {
    std::string name;      // at most 63 bytes
    std::string talkText;  // at most 255 bytes; "NULL" or empty: no words
    MapPose pose;          // the sheet in pose.row, -1 when none is drawn
    int32_t characterNumber = -1;  // shown beside the words, -1 none
    int32_t walkMode = 0;          // 0 wanders, 1 stands
    int32_t walkDirection = 0;     // 0..4, 4 stands this turn
    int32_t lastRandom = 0;
    int32_t walkerId = 0;
};

// A walker file ("Brasswillow/" + name): a count N, then N lines of name,
// talk, x, y, sprite sheet, character shown beside the words (-1 none), walk
// mode (0 wanders, 1 stands), walker number. A missing file or a first line
// of one byte is logged and gives no walkers. Walkers start facing down
// (frame 1), walking direction 0. Bad values are reported and made harmless.
std::vector<Walker> readWalkers(const std::string& name);

// Walkers in ascending y; walkers with equal y keep their order.
void sortWalkers(std::vector<Walker>& walkers);

// The leader's speed in pixels per frame for the walking-speed setting
// (clamped to 0..5): 3, or 6 for the fastest.
int leaderSpeed(int walkSpeed);

// Whether two figures stand closer than kFootprintReach on both axes.
bool touching(int x1, int y1, int x2, int y2);

}  // namespace bw
