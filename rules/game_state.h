// The shared game-progress object every scene reads and writes, and the
// records it points to.
#pragma once

#include <array>
#include <string>

namespace bw {

// Full-screen fade shared by all scenes.
struct FadeState {
    int phase = 0;         // 0 none, 1 fading out, 2 covered, 3 fading in
    int fieldEntered = 0;  // the field scene has taken nextFilePath as its map
};

// Requests and states shared by the field and the scenes it opens. Each
// request runs 0 -> 1 (requested) -> 2 (covered, act) -> 3 (fading in) -> 0.
struct FieldEventState {
    int scriptState = 0;
    int messageState = 0;
    int pictureState = 0;
    int battleRequest = 0;
    int mapLoaded = 0;
    int worldMapRequest = 0;
    int mapChangeRequest = 0;
    int storyRequest = 0;
    int menuRequest = 0;
    int innRequest = 0;
    int shopRequest = 0;
};

// How far the story has advanced and where the current event script stands.
struct StoryProgress {
    int scriptLineCount = 0;
    int storyStep = 0;
    int scriptLine = 0;
};

// How the last battle ended (the state dump writes it as 0, 1, 2).
enum class BattleOutcome { Victory = 0, Defeat = 1, Escape = 2 };

constexpr int kStoryFlagCount = 100;
constexpr int kPathBytes = 256;  // paths and texts keep within 255 bytes

struct GameState {
    // The file of where the game is or is going: the map of the game in
    // play (a save records it), the enemy group of a battle from its
    // encounter on, the story file of a story scene. At most 255 bytes.
    // A scene that a request opens takes its file from the request; the
    // field takes the map from here when a game starts or is loaded.
    std::string nextFilePath;
    FieldEventState fieldEvent;
    StoryProgress storyProgress;
    FadeState fade;
    BattleOutcome battleOutcome = BattleOutcome::Victory;
    std::array<char, kStoryFlagCount> storyFlags{};
    int fadeTick = 0;
    int backgroundIndex = 0;

    // Sets nextFilePath, keeping it within its 255-byte limit.
    void setNextFilePath(const std::string& path);
};

}  // namespace bw
