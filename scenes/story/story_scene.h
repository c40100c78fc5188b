// The story player: a script of captioned pictures, each shown for a fixed
// number of frames, with fades through black between pictures and one piece
// of music. The opening leads into a new game, the ending back to the title.
#pragma once

#include <array>
#include <string>
#include <vector>

#include "scenes/shared/scene.h"
#include "core/window.h"

namespace bw {

struct SystemFile;
class BattleBackgrounds;

// The opening story, started by the title's "スタート".
inline constexpr const char* kOpeningStoryPath = "story/movie01.csv";

// The picture fade of the story player (always black).
struct PictureFade {
    int phase = 0;  // 0 none, 1 fading out, 2 covered, 3 fading in
    int tick = 0;
};

class StoryPlayer {
public:
    StoryPlayer(SystemFile& settings, const BattleBackgrounds& backgrounds, const WindowSkin& skin);

    // Frames each script line is shown for the current story speed.
    void recomputeFramesPerLine();
    // Back to the first line with no picture, for a showing of the story.
    void restart();
    // One frame of playing.
    void advance();
    // The picture fade's step, every frame after advance (whether the story
    // advanced or not): covered once dark, over once clear.
    void updateFade();
    // Draws the picture, the picture fade and the caption.
    void draw() const;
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

private:
    SystemFile* settings_;
    const BattleBackgrounds* backgrounds_;
    const WindowSkin* skin_;
    int taken_ = -1;  // the script line taken last: each line is taken once
    // The story had been seen when this showing started: the decide mark
    // shows throughout (the showing's own end marks it seen).
    bool seenBefore_ = false;
    ScreenFade fadeBox_;
};

constexpr int kStoryKindEnding = 0;
constexpr int kStoryKindOpening = 1;

class Story : public GameScene {
public:
    explicit Story(GameContext& context);

    const StoryPlayer& player() const { return player_; }
    int storyKind() const { return storyKind_; }
    // The story to play when the scene is entered next. The game state
    // records its file.
    void open(const ToStory& request);

protected:
    void enter() override;
    void update() override;
    void settle() override;
    void draw() const override;

private:
    // Reads "Brasswillow/" + the story's file; a missing file stops the game.
    // The kind of a story whose kind is unknown follows who started it.
    void openStory(bool startedByMap);

    bool finished_ = false;  // the end of this visit's story was handled
    int bgmIndex_ = 0;
    int storyKind_ = kStoryKindOpening;
    std::string file_;
    StoryPlayer player_;
};

}  // namespace bw
