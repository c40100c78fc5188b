// The story player: a script of captioned pictures, each shown for a fixed
// number of frames, with fades through black between pictures and one piece
// of music. The opening leads into a new game, the ending back to the title.
#pragma once

#include <array>
#include <string>
#include <vector>

#include "shell/scene.h"
#include "shell/window.h"

namespace bw {

struct SystemFile;
struct SoundList;
struct GameState;
class SaveSlots;

// The picture fade of the story player (always black).
struct PictureFade {
    int phase = 0;  // 0 none, 1 fading out, 2 covered, 3 fading in
    int tick = 0;
};

class StoryPlayer {
public:
    explicit StoryPlayer(SystemFile& settings);

    // Frames each script line is shown for the current story speed.
    void recomputeFramesPerLine();
    // One frame of playing.
    void advance();
    // Draws the picture, the picture fade (which may end it) and the caption.
    void draw();
    bool storySeen() const;
    void markSeen();

    std::vector<std::string> lines;
    int lineCount = 0;    // L: script lines played
    int storyNumber = 0;  // S: which seen flag
    int current = 0;
    int frameCounter = 0;
    int framesPerLine = 300;
    std::string caption;
    std::array<std::string, 3> captionLines;
    int picture = 0;
    int previousPicture = 0;
    PictureFade pictureFade;
    FadeSteps fadeSteps;
    MessageWindow window;

private:
    SystemFile* settings_;
};

class MovieManager : public GameScene {
public:
    MovieManager();
    void update(int* currentScene) override;

    const StoryPlayer& player() const { return player_; }
    int storyKind() const { return storyKind_; }

private:
    // Reads "Brasswillow/" + nextFilePath; a missing file stops the game.
    void openStory();

    bool started_ = false;
    bool finished_ = false;  // the end of this visit's story was handled
    int bgmIndex_ = 0;
    int storyKind_ = 1;  // 1 opening, 0 ending
    int fadeMode_ = kFadeBlack;
    SaveSlots* slots_;
    SoundList* bgm_;
    SystemFile* settings_;
    GameState* state_;
    StoryPlayer player_;
};

constexpr int kStoryKindEnding = 0;
constexpr int kStoryKindOpening = 1;

}  // namespace bw
