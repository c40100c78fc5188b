/*
 * Routes each frame's input by mode to the command list, the slot screen or the configuration
 * screen, and returns to the commands when one of those two screens closes. Choosing the first
 * command starts the shared fade and clears commandsEnabled_; once the fade reaches phase 2 the
 * mode becomes Starting, and the next update switches to the story. A loaded slot switches to the
 * field without a further fade. Drawing is layered, because the fade lies partly under and partly
 * over the slot screen.
 */
#include "scenes/story/title.h"

#include "core/csv.h"
#include "scenes/shared/game_context.h"
#include "scenes/story/story_scene.h"

namespace bw {

namespace {
// These follow the order of the texts in the constructor: the menu's decision is compared with
// them, and the cursor is set from them when a screen closes.
constexpr int kStart = 0;
constexpr int kLoad = 1;
constexpr int kConfigure = 2;
}  // namespace

Title::Title(GameContext& context)
    : GameScene(context),
      picture_(pf::loadImage(csv::dataPath("paint/00Save/title.jpg"))),
      slots_(context, context.input, context.skin, context.memberPictures, SlotScreen::Mode::Load),
      config_(context.settings, context.bgm, context.se, context.input, context.skin) {
    const char* const texts[3] = {"スタート", "ロード", "コンフィグ"};
    for (int i = 0; i < 3; ++i) commands_.choices.push_back(MenuItem{300, 380 + 30 * i, texts[i]});
    commands_.choiceCount = 3;
    commands_.windowX = 240;
    commands_.windowY = 360;
    commands_.windowColumns = 10;
    commands_.windowRows = 7;
    // The commands take a decide press from the first frame on.
    commands_.armed = true;
}

int Title::cursor() const {
    switch (mode_) {
        case Mode::Loading: return slots_.cursor();
        case Mode::Configuring: return config_.value();
        default: return cursor_;
    }
}

void Title::enter() {
    GameState& state = ctx.state;
    ctx.bgm.setVolume(ctx.settings.volume);
    // Arriving under a finished fade-out (phase 2) starts the fade-in; otherwise the fade is left
    // as it is.
    if (state.fade.phase == 2) state.fade.phase = 3;
    ctx.bgm.playOnce(kTitleMusic);
    mode_ = Mode::Commands;
    cursor_ = 0;
    commands_.armed = true;
}

void Title::update() {
    GameState& state = ctx.state;
    ctx.bgm.setVolume(ctx.settings.volume);

    switch (mode_) {
        case Mode::Commands: {
            int cursor = cursor_;
            const MenuResult result = commands_.moveList(cursor, ctx.input);
            // The menu moves a copy, so while the start fade runs a move is dropped and the drawn
            // cursor stays put.
            if (commandsEnabled_) cursor_ = cursor;
            if (!result.hasDecision()) break;
            if (result.decided == kStart && commandsEnabled_) {
                state.fade.phase = 1;
                commandsEnabled_ = false;
            } else if (result.decided == kLoad) {
                mode_ = Mode::Loading;
                slots_.open();
            } else if (result.decided == kConfigure) {
                mode_ = Mode::Configuring;
                config_.open();
            }
            break;
        }
        case Mode::Starting:
            switchTo(ToStory{kOpeningStoryPath});
            break;
        case Mode::Loading:
            switch (slots_.update()) {
                case SlotScreen::Outcome::Open: break;
                case SlotScreen::Outcome::Closed:
                    mode_ = Mode::Commands;
                    cursor_ = kLoad;
                    commands_.armed = true;
                    break;
                case SlotScreen::Outcome::Loaded: switchTo(ToField{}); break;
            }
            break;
        case Mode::Configuring:
            if (config_.update() == ConfigScreen::Outcome::Closed) {
                mode_ = Mode::Commands;
                cursor_ = kConfigure;
                commands_.armed = true;
            }
            break;
    }
    // "スタート" has faded out: the opening starts next frame.
    if (mode_ == Mode::Commands && !commandsEnabled_ && state.fade.phase == 2) {
        mode_ = Mode::Starting;
        commandsEnabled_ = true;
    }
}

FadeLook Title::fadeLook() const {
    // The title's fade-out darkens twice as fast as another scene's: its
    // box is laid on twice, under and over the slot screen. It is painted
    // twice rather than once at the combined opacity, which would round
    // differently and could not sit on both sides of the slot screen.
    FadeLook look;
    look.outCoats = 2;
    return look;
}

void Title::draw() const {
    if (!switching()) {
        pf::drawImage(0, 0, picture_.get(), false);
        // Repeats the window position and size given to commands_ in the constructor; the two must
        // be changed together.
        drawWindow(ctx.skin, 240, 360, 10, 7);
        const unsigned white = pf::makeColor(255, 255, 255);
        for (const MenuItem& c : commands_.choices) pf::drawString(c.x, c.y, white, c.text);
        if (mode_ == Mode::Commands) {
            // The cursor sits 8 below its text's y: 388, 418 or 448 for the three rows.
            pf::drawImageRotated(288, commands_.choices[static_cast<size_t>(cursor_)].y + 8, 1.0, 0.0,
                                 ctx.skin[kSkinCursor], true);
        }
    }
    drawFade();
    if (mode_ == Mode::Loading && !switching()) slots_.draw();
    fade().drawSecondCoat();
    // Comes after both coats, so the fade does not darken the configuration screen.
    if (mode_ == Mode::Configuring) config_.draw();
}

void Title::leave() { ctx.bgm.stop(kTitleMusic); }

}  // namespace bw
