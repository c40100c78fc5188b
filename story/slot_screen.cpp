// The slot screen: loading from the title, saving from the party menu.
#include <cstdio>

#include "combatants/member_pictures.h"
#include "shell/game_state.h"
#include "shell/keys.h"
#include "shell/platform/platform.h"
#include "shell/settings.h"
#include "story/save_slots.h"

namespace bw {

namespace {
// These numbers must agree with those of the callers: the title passes its own mode, in which 2 is
// the slot list.
constexpr int kTitleScene = 0;
constexpr int kTitleLoadMode = 2;
constexpr int kMenuScene = 2;
constexpr int kMenuSaveMode = 5;

bool isTitleLoad(int scene, int mode) { return scene == kTitleScene && mode == kTitleLoadMode; }
bool isMenuSave(int scene, int mode) { return scene == kMenuScene && mode == kMenuSaveMode; }
}  // namespace

// Acts only for the two scene and mode pairs above. Deciding takes two presses: the first loads or
// saves and opens the popup, the second closes it.
void SaveSlots::slotScreenInput(int& cursor, int& currentScene, int& callerMode, int& callerCursor) {
    const bool load = isTitleLoad(currentScene, callerMode);
    const bool save = isMenuSave(currentScene, callerMode);
    if (!load && !save) return;
    // The selection stands still while the popup is open, so the message keeps belonging to the
    // highlighted slot.
    if (!popupShown) {
        if (isPressed(pf::kKeyDown) && ++cursor > 2) cursor = 0;
        if (isPressed(pf::kKeyUp) && --cursor < 0) cursor = 2;
    }
    if (isDecide(systemFile())) {
        if (load && !loadConfirmed) {
            if (!popupShown) {
                // The game data is already replaced at this first press. A refused load opens no
                // popup, and the player can choose again.
                if (loadSlot(cursor) == 1) {
                    clearMessage(popupWindow);
                    prepareMessage("ロードできました", popupWindow, 10);
                    popupShown = true;
                }
            } else {
                // The second press starts the fade to black. loadConfirmed then blocks further
                // loads until finishLoad() clears it.
                gameState().fade.phase = 1;
                popupShown = false;
                loadConfirmed = true;
            }
        } else if (save) {
            if (!popupShown) {
                // A save that could not be written says so; the previous save
                // in the slot is kept.
                const bool saved = saveSlot(cursor);
                clearMessage(popupWindow);
                prepareMessage(saved ? "セーブできました" : "セーブできません", popupWindow, 10);
                popupShown = true;
            } else {
                popupShown = false;
            }
        }
    }
    // Once a load is confirmed the screen is fading into the field: leaving
    // now would strand the title on a covered screen.
    if (!popupShown && !loadConfirmed && isCancel()) {
        cursor = 0;
        callerMode = 0;
        // Must follow the reset of cursor: the title passes one variable for both, which has to
        // end at 1, its load command.
        if (load) callerCursor = 1;
    }
}

void SaveSlots::slotScreenDraw(int cursor, int currentScene, int callerMode) {
    const bool load = isTitleLoad(currentScene, callerMode);
    const bool save = isMenuSave(currentScene, callerMode);
    if (load || save) {
        const WindowSkin& skin = *frameWindow.skin;
        const unsigned white = pf::makeColor(255, 255, 255);
        drawWindow(0, 0, frameWindow, 40, 30);
        pf::drawString(30, 16, white, "セーブ／ロード");
        for (int i = 0; i < 3; ++i) {
            const int y0 = 48 + 144 * i;
            // Three rows of 144 below the 48 pixel heading end exactly at 480.
            pf::drawImageStretched(0, y0, 640, y0 + 144, skin[i == cursor ? kSkinHighlight : kSkinBackground], true);
            drawWindowFrame(0, y0, frameWindow, 40, 9);
            pf::drawText(30, y0 + 16, white, "%s %d", "スロットNo", i + 1);
            const int faceX[4] = {208, 320, 432, 544};
            for (int m = 0; m < 4; ++m) {
                const int id = slotMembers[i][m];
                if (id != -1) pf::drawImageRotated(faceX[m], y0 + 48, 1.0, 0.0, memberPictures().face(id, 0), true);
            }
            // Keeps the hours at two digits: 100:05:10 is shown as 99:59:59. Only the display
            // values change, not playSeconds.
            if (slotHours[i] > 99) {
                slotHours[i] = 99;
                slotMinutes[i] = 59;
                slotSeconds[i] = 59;
            }
            pf::drawString(30, y0 + 68, white, "プレイ時間");
            pf::drawText(30, y0 + 96, white, "%02d:%02d:%02d", slotHours[i], slotMinutes[i], slotSeconds[i]);
        }
        if (popupShown) {
            drawWindow(150, 150, popupWindow, 15, 5);
            drawMessageLines(180, 180, 255, popupWindow);
        }
        pf::drawImageRotated(16, 104 + 144 * cursor, 1.0, 0.0, skin[kSkinCursor], true);
    }
    GameState& state = gameState();
    // Runs even when the list is hidden, and comes last so that the fade covers the windows.
    drawFadeOut(fadeSteps, kFadeBlack, state.fade.phase, state.fadeTick);
}

void SaveSlots::finishLoad(int& currentScene) {
    GameState& state = gameState();
    // Does nothing until the fade has covered the screen, so the change of scene stays unseen.
    if (state.fade.phase != 2) return;
    currentScene = 1;
    state.fieldEvent.mapChangeRequest = 3;
    loadConfirmed = false;
    clearMessage(popupWindow);
}

}  // namespace bw
