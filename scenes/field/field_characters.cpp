/*
 * Supplies the people on a map: their pictures, their walking frames, and the walkers read from a
 * map's walker file. A walker's pose carries the sheet as row and the picture within it as frame,
 * and FieldSprites turns the two into an image. The free functions work on their arguments alone
 * and keep no state between calls.
 */
#include "scenes/field/field_characters.h"

#include <algorithm>
#include <cstdlib>

#include "core/csv.h"
#include "scenes/field/chip_map.h"
#include "scenes/shared/member_pictures.h"

namespace bw {

namespace {
// The position in this list is the sheet number that walker files use: 0 is fc_02 and 10 is fc_00.
// Changing the order would change how existing walkers look.
constexpr const char* kSheetFiles[kSpriteSheets] = {
    "paint/02Field/fc_02.png", "paint/02Field/fc_03.png", "paint/02Field/fc_04.png", "paint/02Field/fc_05.png",
    "paint/02Field/fc_06.png", "paint/02Field/fc_11.png", "paint/02Field/fc_12.png", "paint/02Field/fc_13.png",
    "paint/02Field/fc_14.png", "paint/02Field/fc_15.png", "paint/02Field/fc_00.png",
};
}  // namespace

FieldSprites::FieldSprites() {
    for (int sheet = 0; sheet < kSpriteSheets; ++sheet)
        sheets_[static_cast<size_t>(sheet)] = LazyPicture(kSheetFiles[sheet], kSpriteFrames, 3, 32, 48);
}

int FieldSprites::frame(int sheet, int frame) const {
    // A walker with an unusable sheet has row -1 and gets -1 here, so bad numbers never reach the
    // array.
    if (sheet < 0 || sheet >= kSpriteSheets || frame < 0 || frame >= kSpriteFrames) return -1;
    return sheets_[static_cast<size_t>(sheet)].tile(frame);
}

int baseFrame(int direction) {
    static constexpr int kBase[4] = {kFramesRight, kFramesDown, kFramesLeft, kFramesUp};
    return direction >= 0 && direction < 4 ? kBase[direction] : 0;
}

int walkingFrame(int direction, int coordinate) {
    // Each 8 px shows another frame, in the order 0, 1, 2, 1 over 32 px. Coordinate 40 gives 8 / 8
    // = 1; -1 becomes 31, then 3, then 1.
    int s = floorMod(coordinate, 32) / 8;
    if (s == 3) s = 1;
    return baseFrame(direction) + s;
}

const char* facingName(int frame) {
    switch (frame / kFramesPerRow) {
        case 0: return "down";
        case 1: return "left";
        case 2: return "right";
        case 3: return "up";
        default: return "none";
    }
}

std::vector<Walker> readWalkers(const std::string& name) {
    std::vector<Walker> walkers;
    csv::DataFile file = csv::DataFile::inDataDir(name);
    // Unlike a script or encounter file, a missing walker file does not stop the game.
    if (!file.isOpen()) {
        pf::logError("file open error!");
        csv::reportDataProblem(file.path() + ": walker file missing; the map has no walkers");
        return walkers;
    }
    std::string line;
    if (!file.readLine(line)) return walkers;
    if (line.size() == 1) {
        pf::logError("file no data!");
        return walkers;
    }
    const int declared = csv::toTruncated(csv::firstField(line));
    std::vector<std::string> fields;
    // Lines beyond the declared number are not read. Declaring 5 with 3 lines present gives 3
    // walkers and a report.
    for (int i = 0; i < declared; ++i) {
        if (!file.readFields(fields)) {
            csv::reportDataProblem(file.path() + ": " + std::to_string(declared) + " walkers declared, " +
                                   std::to_string(i) + " lines found");
            break;
        }
        Walker w;
        w.name = csv::capText(csv::fieldAt(fields, 0), kCharacterNameBytes - 1);
        w.talkText = csv::capText(csv::fieldAt(fields, 1), csv::kTextBytes - 1);
        w.pose.x = mapPosition(csv::toTruncated(csv::fieldAt(fields, 2)), file.where());
        w.pose.y = mapPosition(csv::toTruncated(csv::fieldAt(fields, 3)), file.where());
        w.pose.frame = kFramesDown + kStandingFrame;
        w.pose.row = csv::toTruncated(csv::fieldAt(fields, 4));
        if (w.pose.row < 0 || w.pose.row >= kSpriteSheets) {
            csv::reportDataProblem(file.where() + ": sprite sheet " + std::to_string(w.pose.row) +
                                   " is outside 0.." + std::to_string(kSpriteSheets - 1) + "; the walker is not drawn");
            // The walker stays in the list with its position and words; only its picture is gone.
            w.pose.row = -1;
        }
        w.characterNumber = csv::toTruncated(csv::fieldAt(fields, 5));
        if (w.characterNumber < -1 || w.characterNumber >= kPlayableCharacters) {
            csv::reportDataProblem(file.where() + ": character " + std::to_string(w.characterNumber) +
                                   " is outside -1..4; no picture beside the words");
            w.characterNumber = -1;
        }
        w.walkMode = csv::toTruncated(csv::fieldAt(fields, 6));
        w.walkerId = csv::toTruncated(csv::fieldAt(fields, 7));
        w.walkDirection = 0;
        walkers.push_back(std::move(w));
    }
    return walkers;
}

void sortWalkers(std::vector<Walker>& walkers) {
    // Ascending y, and walkers with equal y keep their order. Places in the vector change, so an
    // index kept across this call may mean another walker.
    std::stable_sort(walkers.begin(), walkers.end(),
                     [](const Walker& a, const Walker& b) { return a.pose.y < b.pose.y; });
}

int leaderSpeed(int walkSpeed) {
    const int speed = std::clamp(walkSpeed, 0, 5);
    // Truncated before the multiplication, so the result is 3 for walkSpeed 0 to 4 (1.8 becomes 1)
    // and 6 for 5.
    return static_cast<int>(speed * 0.2 + 1.0) * 3;
}

bool touching(int x1, int y1, int x2, int y2) {
    // Both distances must be below the reach; exactly at it, the two stand side by side without
    // touching.
    return std::abs(x1 - x2) < kFootprintReach && std::abs(y1 - y2) < kFootprintReach;
}

}  // namespace bw
