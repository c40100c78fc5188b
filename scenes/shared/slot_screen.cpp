/*
 * Shows the save slots and saves to or loads from the one under the cursor, by the mode it was
 * built with. open() reads the slot views that update() and draw() work from. The first Decide
 * does the saving or loading and opens a popup, the second dismisses it. After a successful load
 * that second press also starts the fade, and update() reports Loaded once the screen is covered.
 */
#include "scenes/shared/slot_screen.h"

#include <algorithm>

#include "core/input.h"
#include "core/pattern_menu.h"
#include "platform/platform.h"
#include "scenes/shared/member_pictures.h"
#include "scenes/shared/scene.h"

namespace bw {

SlotScreen::SlotScreen(GameSession session, const Input& input, const WindowSkin& skin, const MemberPictures& pictures,
                       Mode mode)
    : session_(session), input_(input), skin_(skin), pictures_(pictures), mode_(mode) {}

void SlotScreen::open(int cursor) {
    cursor_ = std::clamp(cursor, 0, kSlotCount - 1);
    popupShown_ = false;
    unreadablePopup_ = false;
    loadConfirmed_ = false;
    clearMessage(popup_);
    views_ = readSlotViews();
}

SlotScreen::Outcome SlotScreen::update() {
    const Input& input = input_;
    GameState& state = session_.state;
    // This screen only sets the fade phase to 1; whoever runs the shared fade must move it on to
    // 2, or the wait here never ends. Keys are ignored meanwhile.
    if (loadConfirmed_) {
        // Fading out into the field: once covered, the load is done.
        if (state.fade.phase != 2) return Outcome::Open;
        state.fieldEvent.mapChangeRequest = 3;
        loadConfirmed_ = false;
        clearMessage(popup_);
        return Outcome::Loaded;
    }
    // The cursor is held while a popup is up, so the message stays with the slot it is about.
    if (!popupShown_) stepCursor(cursor_, kSlotCount, input, Button::Down, Button::Up);
    if (input.pressed(Button::Decide)) {
        if (mode_ == Mode::Load) {
            if (!popupShown_) {
                const SlotView& view = views_[static_cast<size_t>(cursor_)];
                // The load is still attempted for its log entry, and its result is ignored.
                // unreadablePopup_ then makes the next Decide close the popup without starting a
                // fade.
                if (view.present && !view.readable) {
                    // Say so on screen; the reason goes to the log.
                    loadSlot(session_, cursor_);
                    clearMessage(popup_);
                    prepareMessage("このデータは;読み込めません", popup_, 10);
                    popupShown_ = true;
                    unreadablePopup_ = true;
                } else if (loadSlot(session_, cursor_)) {
                    clearMessage(popup_);
                    prepareMessage("ロードできました", popup_, 10);
                    popupShown_ = true;
                }
            } else if (unreadablePopup_) {
                popupShown_ = false;
                unreadablePopup_ = false;
            } else {
                // The slot was already loaded by the press that opened the popup; this one only
                // begins the way into the field.
                state.fade.phase = 1;
                popupShown_ = false;
                // Set in the frame that hides the popup, so a Cancel pressed together with Decide
                // cannot close the screen below.
                loadConfirmed_ = true;
            }
        } else if (!popupShown_) {
            // A save that could not be written says so; the previous save in
            // the slot is kept.
            const bool saved = saveSlot(session_, cursor_);
            clearMessage(popup_);
            prepareMessage(saved ? "セーブできました" : "セーブできません", popup_, 10);
            popupShown_ = true;
            // The views are copies taken earlier, so they are read again to show what the slot
            // holds now.
            views_ = readSlotViews();
        } else {
            popupShown_ = false;
        }
    }
    // Once a load is confirmed the screen is fading into the field: leaving
    // now would strand the caller on a covered screen.
    if (!popupShown_ && !loadConfirmed_ && input.pressed(Button::Cancel)) return Outcome::Closed;
    return Outcome::Open;
}

void SlotScreen::draw() const {
    const WindowSkin& skin = skin_;
    const unsigned white = pf::makeColor(255, 255, 255);
    drawWindow(skin, 0, 0, 40, 30);
    pf::drawString(30, 16, white, "セーブ／ロード");
    for (int i = 0; i < kSlotCount; ++i) {
        const SlotView& view = views_[static_cast<size_t>(i)];
        const int y0 = 48 + 144 * i;
        pf::drawImageStretched(0, y0, 640, y0 + 144, skin[i == cursor_ ? kSkinHighlight : kSkinBackground], true);
        drawWindowFrame(skin, 0, y0, 40, 9);
        pf::drawText(30, y0 + 16, white, "%s %d", "スロットNo", i + 1);
        if (view.present && !view.readable) {
            pf::drawString(208, y0 + 48, white, "このデータは読み込めません");
            continue;
        }
        // The party's save-slot icons (64 x 64), inside the slot's frame.
        {
            // The braces end the clip's life before the play time is drawn.
            const WindowClip clip(0, y0, 40, 9);
            const int iconX[4] = {208, 320, 432, 544};
            for (int m = 0; m < 4; ++m) {
                const int id = view.members[static_cast<size_t>(m)];
                if (id != -1) pf::drawImageRotated(iconX[m], y0 + 48, 1.0, 0.0, pictures_.slotIcon(id), true);
            }
        }
        PlayTime time = view.time;
        // The hours have two digits, so a longer time is shown as 99:59:59; only this local copy
        // is capped.
        if (time.hours > 99) time = PlayTime{99, 59, 59};
        pf::drawString(30, y0 + 68, white, "プレイ時間");
        pf::drawText(30, y0 + 96, white, "%02d:%02d:%02d", time.hours, time.minutes, time.seconds);
    }
    if (popupShown_) {
        drawWindow(skin, 150, 150, 15, 5);
        drawMessageLines(180, 180, 255, popup_);
    }
    pf::drawImageRotated(16, 104 + 144 * cursor_, 1.0, 0.0, skin[kSkinCursor], true);
}

}  // namespace bw
