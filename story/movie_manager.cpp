/*
 * Plays a story file: timed captions over pictures, with music and fades. On the first update
 * MovieManager opens the file and starts the music; after that each frame lets StoryPlayer advance
 * and draw, paints the screen fade on top and checks for the end. Two fades run side by side, the
 * player's own between pictures and the shared one in GameState for the whole screen. An opening
 * story moves to the walk map as soon as it ends, while other kinds first fade the screen out.
 */
#include "story/movie_manager.h"

#include <algorithm>

#include "battle/battle_backgrounds.h"
#include "catalog/csv.h"
#include "shell/fatal.h"
#include "shell/game_state.h"
#include "shell/keys.h"
#include "shell/platform/platform.h"
#include "shell/settings.h"
#include "shell/sound_list.h"
#include "story/save_slots.h"

namespace bw {

StoryPlayer::StoryPlayer(SystemFile& settings) : settings_(&settings) { recomputeFramesPerLine(); }

void StoryPlayer::recomputeFramesPerLine() {
    // Speed 0 shows a line for 300 frames, every faster setting for 150. A
    // hand-edited settings file cannot make a line last zero frames.
    const int speed = std::clamp(static_cast<int>(settings_->storySpeed), 0, 5);
    // The cast cuts 1.8 down to 1, hence 150 from speed 1 on. Speed 5 gives exactly 1; an
    // unclamped 6 would give 0.8 and so zero frames.
    framesPerLine = static_cast<int>(2.0 - 0.2 * speed) * 150;
}

// Only story numbers 0 and 1 have a flag; any other number counts as not seen.
bool StoryPlayer::storySeen() const {
    return storyNumber >= 0 && storyNumber < 2 && settings_->storySeen[storyNumber] == 1;
}

// Changes the shared settings in memory; writeSettings is what puts them in the file.
void StoryPlayer::markSeen() {
    if (storyNumber >= 0 && storyNumber < 2) settings_->storySeen[storyNumber] = 1;
}

void StoryPlayer::advance() {
    // A line is read only when its count is at 0 and no picture fade is running. The row holds
    // caption, picture and fade, so "One;Two,5,1" shows two text lines and fades to picture 5.
    if (pictureFade.phase == 0 && frameCounter == 0 && current >= 0 && current < static_cast<int>(lines.size())) {
        const std::vector<std::string> fields = csv::splitFields(lines[current]);
        caption = fields.empty() ? std::string() : fields[0];
        // Display lines break at ";" as in every message text; no wrapping.
        MessageWindow split;
        prepareMessage(caption, split, 0);
        // Unused lines are emptied, or text from a longer caption before would stay on screen.
        for (int i = 0; i < 3; ++i) captionLines[i] = i < split.lineCount ? split.lines[i] : std::string();
        if (fields.size() > 1 && fields[1] != "NULL") {
            previousPicture = picture;
            picture = csv::toInt(fields[1]);
        }
        // 1 fades the previous picture out and the new one in; any other
        // value starts no fade (a fade that never ends would stop the story).
        if (fields.size() > 2 && fields[2] != "NULL" && csv::toInt(fields[2]) == 1) pictureFade.phase = 1;
    }
    ++frameCounter;
    if (pictureFade.phase == 0) {
        if (frameCounter >= framesPerLine) {
            ++current;
            frameCounter = 0;
        }
    } else if (frameCounter >= 5) {
        // During a picture fade frameCounter paces the fade instead of the line: every 5 frames
        // add one tick, so tick 5, full black, comes after 25 frames.
        ++pictureFade.tick;
        frameCounter = 0;
    }
    if (pictureFade.phase == 2) pictureFade.phase = 3;
    // The tick is cleared only once the fade is over, because the fade-in carries on from the tick
    // at which the fade-out ended.
    if (pictureFade.phase == 0) pictureFade.tick = 0;
}

void StoryPlayer::draw() {
    const bool covering = pictureFade.phase == 1 || pictureFade.phase == 2;
    // The old picture stays until it is covered; from phase 3 on the new one is drawn beneath the
    // black.
    drawBackground(covering ? previousPicture : picture);
    // The painters may end a fade; the player's state changes with them.
    drawFadeIn(fadeSteps, kFadeBlack, pictureFade.phase, pictureFade.tick);
    drawFadeOut(fadeSteps, kFadeBlack, pictureFade.phase, pictureFade.tick);
    // Drawn after the picture fade, so the caption strip and its text stay readable while pictures
    // change.
    pf::drawBox(0, 384, 640, 480, pf::makeColor(0, 0, 0), true);
    const unsigned white = pf::makeColor(255, 255, 255);
    for (int i = 0; i < 3; ++i) pf::drawString(20, 410 + 20 * i, white, captionLines[i]);
    if (storySeen()) drawDecideMark(window);
}

// Members are initialised in the order of their declaration, so settings_ has to be declared
// before player_, which is built from it.
MovieManager::MovieManager()
    : slots_(&saveSlots()), bgm_(&bgmList()), settings_(&systemFile()), state_(&gameState()), player_(*settings_) {}

// The first row holds the line count and story number, the second the story kind, the third the
// music index; the rest are caption rows. Player state is reset here so that nothing carries over
// from an earlier story.
void MovieManager::openStory() {
    const std::string path = "Brasswillow/" + state_->nextFilePath;
    const int file = pf::openTextFile(path);
    if (file == 0) fatalFileOpenConsole(path);
    std::string line;
    player_.lines.clear();
    player_.lineCount = 0;
    player_.storyNumber = 0;
    if (pf::readTextLine(line, 256, file) >= 0) {
        const std::vector<std::string> fields = csv::splitFields(line);
        if (!fields.empty()) player_.lineCount = std::max(0, csv::toInt(fields[0]));
        if (fields.size() > 1) player_.storyNumber = csv::toInt(fields[1]);
    }
    if (pf::readTextLine(line, 256, file) >= 0) storyKind_ = csv::toInt(line);
    if (pf::readTextLine(line, 256, file) >= 0) bgmIndex_ = csv::toInt(line);
    while (pf::readTextLine(line, 256, file) >= 0) player_.lines.push_back(line);
    pf::closeTextFile(file);
    player_.current = 0;
    player_.frameCounter = 0;
    player_.picture = 0;
    player_.previousPicture = 0;
    player_.pictureFade = PictureFade{};
    player_.caption.clear();
    player_.captionLines = {};
}

void MovieManager::update(int* currentScene) {
    GameState& state = *state_;
    FieldEventState& field = state.fieldEvent;
    if (!started_) {
        if (field.storyRequest == 2) state.fade.phase = 3;
        player_.recomputeFramesPerLine();
        openStory();
        playOnce(*bgm_, bgmIndex_);
        setListVolume(*bgm_, settings_->volume);
        started_ = true;
        finished_ = false;
    }
    if (state.fade.phase == 0 && field.storyRequest == 2) state.fade.phase = 3;

    // Skipping jumps to the declared end, so the end check further down finishes the story in this
    // same frame. It works only for a story already seen.
    if (isDecide(*settings_) && player_.storySeen() && !finished_) player_.current = player_.lineCount;

    // The story stands still while the whole screen fades out.
    if (state.fade.phase != 1) player_.advance();
    // A cover left from an earlier frame becomes a fade-in here, so the phase 2 tested at the end
    // can be the one drawFadeOut has just set.
    if (state.fade.phase == 2) state.fade.phase = 3;

    player_.draw();
    drawFadeIn(fadeSteps, fadeMode_, state.fade.phase, state.fadeTick);
    drawFadeOut(fadeSteps, fadeMode_, state.fade.phase, state.fadeTick);

    // The end follows the declared count, not the rows read: missing rows keep the last caption up
    // for their time, and a count of 0 ends at once. finished_ keeps this block from running again
    // during the fade-out.
    if (!finished_ && player_.current >= player_.lineCount) {
        finished_ = true;
        player_.lines.clear();
        player_.current = 0;
        player_.frameCounter = 0;
        if (storyKind_ == kStoryKindOpening) {
            slots_->setUpNewGame();
            *currentScene = kSceneWalkMap;
            // Lets the next visit to this scene open its story file afresh.
            started_ = false;
        } else {
            slots_->resetGameData();
            state.fade.fieldEntered = 0;
            field.storyRequest = 0;
            // Starts the fade-out; the picture and caption are left alone so they remain visible
            // beneath it.
            state.fade.phase = 1;
        }
        stopEntry(*bgm_, bgmIndex_);
    }

    if (state.fade.phase == 2) {
        player_.markSeen();
        // An ending leaves for the title only now that the screen is fully covered.
        if (storyKind_ == kStoryKindEnding) {
            *currentScene = kSceneTitle;
            started_ = false;
        }
    }
}

}  // namespace bw
