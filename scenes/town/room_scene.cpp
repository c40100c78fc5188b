/*
 * Carries a room through one visit: enter sets up picture, fade and music, update holds the room's
 * own step back until the welcome is dismissed, and settle returns to the field once the
 * farewell's fade has covered the screen. The request value written by enter is tested again by
 * settle, so the two must agree.
 */
#include "scenes/town/room_scene.h"

#include "scenes/shared/game_context.h"

namespace bw {

RoomScene::RoomScene(GameContext& context, RoomBackdrop& backdrop, int FieldEventState::*request, int music)
    : GameScene(context), room_(backdrop), request_(request), music_(music) {}

void RoomScene::enter() {
    GameState& state = ctx.state;
    // This resets the backdrop's shown index before arrive fills in the messages; the first
    // showText comes later, in update.
    room_.arrive();
    arrive();
    if (state.fade.phase == kFadeCovered) state.fade.phase = kFadeIn;
    state.fieldEvent.*request_ = 3;
    ctx.bgm.playLooped(music_);
    started_ = false;
    messageIndex_ = 0;
}

void RoomScene::update() {
    if (!started_) {
        // The welcome stays until the decide key; that press only opens the
        // main menu.
        if (ctx.input.pressed(Button::Decide)) {
            started_ = true;
            messageIndex_ = 1;
            state_ = kMainMenu;
            mainMenu_.armed = false;
        }
    } else {
        updateRoom();
    }
    // Runs after the step, so a message chosen in this frame is also shown in this frame.
    room_.showText(started_ ? messageIndex_ : 0, state_);
}

void RoomScene::updateFarewell(int message) {
    messageIndex_ = message;
    GameState& state = ctx.state;
    // A press during a running fade is ignored, so the fade-in cannot be cut short by leaving.
    if (ctx.input.pressed(Button::Decide) && state.fade.phase == kFadeNone) state.fade.phase = kFadeOut;
}

void RoomScene::settle() {
    const GameState& state = ctx.state;
    if (state.fieldEvent.*request_ == 3 && state.fade.phase == kFadeCovered) switchTo(ToField{});
}

// state_ keeps its last value here; the press that ends the next welcome sets it to kMainMenu.
void RoomScene::leave() {
    room_.depart();
    messageIndex_ = 0;
    cursor_ = 0;
    started_ = false;
    ctx.bgm.stop(music_);
    depart();
}

}  // namespace bw
