/*
 * Runs the title screen as a small state machine with the command list, the start of the story,
 * the slot list and the settings page as its modes. An update handles input first, then draws and
 * applies the fades, and leaves by writing another scene number to the caller's variable. The fade
 * phase in the shared game state holds back both ways out until the screen is covered.
 */
#include "story/title.h"

#include "shell/game_state.h"
#include "shell/keys.h"
#include "shell/platform/platform.h"
#include "shell/settings.h"
#include "shell/sound_list.h"
#include "story/save_slots.h"

namespace bw {

Title::Title()
    : settings_(&systemFile()), slots_(&saveSlots()), bgm_(&bgmList()) {
    picture_ = pf::loadImage("Brasswillow/paint/00Save/title.jpg");
    const char* const texts[3] = {"スタート", "ロード", "コンフィグ"};
    for (int i = 0; i < 3; ++i) commands_[i] = Command{300, 380 + 30 * i, texts[i]};
}

Title::~Title() { pf::deleteImage(picture_); }

void Title::update(int* currentScene) {
    GameState& state = gameState();
    setListVolume(*bgm_, settings_->volume);

    if (!entered_) {
        // A screen left covered by the scene before is faded in again.
        if (state.fade.phase == 2) state.fade.phase = 3;
        slots_->readSlotSummaries();
        playOnce(*bgm_, kTitleMusic);
        mode_ = 0;
        cursor_ = 0;
        entered_ = true;
    }

    switch (mode_) {
        case 0: {
            if (commandsEnabled_) {
                if (isPressed(pf::kKeyDown) && ++cursor_ > 2) cursor_ = 0;
                if (isPressed(pf::kKeyUp) && --cursor_ < 0) cursor_ = 2;
            }
            const bool decide = isDecide(*settings_);
            if (decide && cursor_ == 0) {
                state.fade.phase = 1;
                // Freezes the cursor during the fade, because the test below starts the story only
                // while it still stands on 0.
                commandsEnabled_ = false;
            }
            if (cursor_ == 0 && state.fade.phase == 2) {
                mode_ = 1;
                commandsEnabled_ = true;
            }
            if (decide && cursor_ == 1) {
                mode_ = 2;
                // The cursor is shared by all modes, so the slot list would otherwise open on its
                // second row.
                cursor_ = 0;
            } else if (decide && cursor_ == 2) {
                mode_ = 3;
                cursor_ = 0;
            }
            break;
        }
        case 1:
            *currentScene = kSceneMovieManager;
            state.setNextFilePath("story/movie01.csv");
            break;
        case 2:
            slots_->slotScreenInput(cursor_, *currentScene, mode_, cursor_);
            // The input call may just have gone back to mode 0 by cancelling, so the mode is
            // tested again.
            if (mode_ == 2 && state.fade.phase == 2) {
                *currentScene = kSceneWalkMap;
                slots_->finishLoad(*currentScene);
            }
            break;
        case 3:
            config_.input(cursor_, mode_);
            break;
        default:
            mode_ = 0;
            break;
    }

    // Skipped in the frame that leaves, so the title is not drawn over the covered screen.
    if (*currentScene == kSceneTitle) {
        pf::drawImage(0, 0, picture_, false);
        drawWindow(240, 360, window_, 10, 7);
        const unsigned white = pf::makeColor(255, 255, 255);
        for (const Command& c : commands_) pf::drawString(c.x, c.y, white, c.text);
        if (mode_ == 0) {
            pf::drawImageRotated(288, commands_[cursor_].y + 8, 1.0, 0.0, (*window_.skin)[kSkinCursor], true);
        }
    }
    drawFadeIn(fadeSteps, fadeMode_, state.fade.phase, state.fadeTick);
    drawFadeOut(fadeSteps, fadeMode_, state.fade.phase, state.fadeTick);
    slots_->slotScreenDraw(cursor_, *currentScene, mode_);
    config_.draw(cursor_, *currentScene, mode_);

    if (*currentScene != kSceneTitle) {
        stopEntry(*bgm_, kTitleMusic);
        // Makes the next visit read the slot summaries and start the music again.
        entered_ = false;
    }
}

}  // namespace bw
