#include "scenes/story/story_scene.h"

#include <algorithm>

#include "core/csv.h"
#include "rules/save_store.h"
#include "core/fatal.h"
#include "scenes/shared/game_context.h"
#include "platform/platform.h"

namespace bw {

StoryPlayer::StoryPlayer(SystemFile& settings, const BattleBackgrounds& backgrounds, const WindowSkin& skin)
    : settings_(&settings), backgrounds_(&backgrounds), skin_(&skin) {
    recomputeFramesPerLine();
}

void StoryPlayer::recomputeFramesPerLine() {
    // Speed 0 shows a line for 300 frames, every faster setting for 150. A
    // hand-edited settings file cannot make a line last zero frames.
    const int speed = std::clamp(static_cast<int>(settings_->storySpeed), 0, 5);
    framesPerLine = static_cast<int>(2.0 - 0.2 * speed) * 150;
}

void StoryPlayer::restart() {
    current = 0;
    frameCounter = 0;
    picture = 0;
    previousPicture = 0;
    pictureFade = PictureFade{};
    fadeBox_ = ScreenFade{};
    seenBefore_ = storySeen();
    caption.clear();
    captionLines = {};
    taken_ = -1;
}

bool StoryPlayer::storySeen() const {
    return storyNumber >= 0 && storyNumber < 2 && settings_->storySeen[storyNumber] == 1;
}

void StoryPlayer::markSeen() {
    if (storyNumber >= 0 && storyNumber < 2) settings_->storySeen[storyNumber] = 1;
}

void StoryPlayer::advance() {
    // A line is taken once: after its picture has faded in, the line's own
    // time runs; taking it again would restart the fade.
    if (pictureFade.phase == 0 && frameCounter == 0 && current != taken_ && current >= 0 &&
        current < static_cast<int>(lines.size())) {
        taken_ = current;
        const std::vector<std::string> fields = csv::splitFields(lines[current]);
        caption = fields.empty() ? std::string() : fields[0];
        // Display lines break at ";" as in every message text; no wrapping.
        MessageWindow split;
        prepareMessage(caption, split, 0);
        for (int i = 0; i < 3; ++i) captionLines[i] = i < split.lineCount ? split.lines[i] : std::string();
        if (fields.size() > 1 && !csv::isNull(fields[1])) {
            previousPicture = picture;
            picture = csv::toInt(fields[1]);
        }
        // 1 fades the previous picture out and the new one in; any other
        // value starts no fade (a fade that never ends would stop the story).
        if (fields.size() > 2 && !csv::isNull(fields[2]) && csv::toInt(fields[2]) == 1) pictureFade.phase = 1;
    }
    ++frameCounter;
    if (pictureFade.phase == 0) {
        if (frameCounter >= framesPerLine) {
            ++current;
            frameCounter = 0;
        }
    } else if (frameCounter >= 5) {
        ++pictureFade.tick;
        frameCounter = 0;
    }
    if (pictureFade.phase == 2) pictureFade.phase = 3;
    if (pictureFade.phase == 0) pictureFade.tick = 0;
}

void StoryPlayer::updateFade() { fadeBox_.update(pictureFade.phase, pictureFade.tick); }

void StoryPlayer::draw() const {
    const bool covering = pictureFade.phase == kFadeOut || pictureFade.phase == kFadeCovered;
    backgrounds_->draw(covering ? previousPicture : picture);
    fadeBox_.draw();
    pf::drawBox(0, 384, 640, 480, pf::makeColor(0, 0, 0), true);
    const unsigned white = pf::makeColor(255, 255, 255);
    for (int i = 0; i < 3; ++i) pf::drawString(20, 410 + 20 * i, white, captionLines[i]);
    if (seenBefore_) drawDecideMark(*skin_);
}

Story::Story(GameContext& context)
    : GameScene(context), player_(context.settings, context.backgrounds, context.skin) {}

void Story::open(const ToStory& request) {
    ctx.state.setNextFilePath(request.file);
    file_ = ctx.state.nextFilePath;
}

void Story::openStory(bool startedByMap) {
    csv::DataFile file = csv::DataFile::inDataDir(file_);
    if (!file.isOpen()) fatalFileOpenConsole(file.path());
    std::string line;
    player_.lines.clear();
    player_.lineCount = 0;
    player_.storyNumber = 0;
    if (file.readLine(line)) {
        const std::vector<std::string> fields = csv::splitFields(line);
        if (!fields.empty()) player_.lineCount = std::max(0, csv::toInt(fields[0]));
        if (fields.size() > 1) player_.storyNumber = csv::toInt(fields[1]);
    }
    const bool kindRead = file.readLine(line);
    const int kind = kindRead ? csv::toInt(line) : -1;
    if (file.readLine(line)) bgmIndex_ = csv::toInt(line);
    // The declared count caps the story; it never plays lines that are not
    // there (a count larger than the file would never end).
    while (static_cast<int>(player_.lines.size()) < player_.lineCount && file.readLine(line))
        player_.lines.push_back(line);
    if (static_cast<int>(player_.lines.size()) < player_.lineCount) {
        csv::reportDataProblem(file.path() + ": " + std::to_string(player_.lineCount) + " lines declared, " +
                               std::to_string(player_.lines.size()) + " found");
        player_.lineCount = static_cast<int>(player_.lines.size());
    }
    if (kind == kStoryKindOpening || kind == kStoryKindEnding) {
        storyKind_ = kind;
    } else {
        // A story the title started leads into a new game; one a map started
        // leads back to the title.
        storyKind_ = startedByMap ? kStoryKindEnding : kStoryKindOpening;
        csv::reportDataProblem(file.path() + " line 2: unknown story kind; it ends as " +
                               (startedByMap ? "the ending" : "the opening"));
    }
    player_.restart();
}

void Story::enter() {
    GameState& state = ctx.state;
    FieldEventState& field = state.fieldEvent;
    const bool startedByMap = field.storyRequest == 2;
    if (startedByMap) {
        state.fade.phase = 3;
        // The story fades in once; the request has been answered.
        field.storyRequest = 3;
    }
    player_.recomputeFramesPerLine();
    openStory(startedByMap);
    ctx.bgm.playOnce(bgmIndex_);
    ctx.bgm.setVolume(ctx.settings.volume);
    finished_ = false;
}

void Story::update() {
    GameState& state = ctx.state;
    if (ctx.input.pressed(Button::Decide) && player_.storySeen() && !finished_) player_.current = player_.lineCount;
    if (state.fade.phase != 1) player_.advance();
    player_.updateFade();
    if (state.fade.phase == 2) state.fade.phase = 3;
}

void Story::settle() {
    GameState& state = ctx.state;
    if (!finished_ && player_.current >= player_.lineCount) {
        finished_ = true;
        player_.lines.clear();
        player_.current = 0;
        player_.frameCounter = 0;
        if (storyKind_ == kStoryKindOpening) {
            setUpNewGame(ctx);
            switchTo(ToField{});
        } else {
            resetGameData(ctx);
            state.fade.fieldEntered = 0;
            state.fieldEvent.storyRequest = 0;
            state.fade.phase = 1;
        }
        ctx.bgm.stop(bgmIndex_);
    }
    if (state.fade.phase == 2) {
        player_.markSeen();
        if (storyKind_ == kStoryKindEnding) switchTo(ToTitle{});
    }
}

void Story::draw() const {
    player_.draw();
    drawFade();
}

}  // namespace bw
