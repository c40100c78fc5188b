// What the inn and the shop have in common: the keeper's welcome, which
// waits for the decide key before the main menu opens; the farewell, whose
// decide key fades the room out once it has faded in; the way back to the
// field once the room is covered; and the room's looped music.
#pragma once

#include "core/pattern_menu.h"
#include "rules/game_state.h"
#include "scenes/shared/scene.h"
#include "scenes/town/room_backdrop.h"

namespace bw {

class RoomScene : public GameScene {
public:
    // The states every room has; each room numbers its own from 1.
    static constexpr int kNoMenu = -1;  // the welcome
    static constexpr int kMainMenu = 0;

    // What the room is doing (kept between visits), its menu cursor, the
    // message shown, and whether the welcome is over.
    int state() const { return state_; }
    int cursor() const { return cursor_; }
    int messageIndex() const { return messageIndex_; }
    bool started() const { return started_; }

protected:
    // `request` is the field's request that opens the room; `music` the
    // room's BGM entry. The backdrop belongs to the room (it is not used
    // before the room is entered).
    RoomScene(GameContext& context, RoomBackdrop& backdrop, int FieldEventState::*request, int music);

    // Arrival: the keeper's picture, the room's own arrival (arrive), the
    // fade-in, the request answered, the music; the welcome is shown.
    void enter() final;
    // The welcome until the decide key opens the main menu, then the room's
    // own step (updateRoom); the talk box follows the message.
    void update() override;
    // Covered after the farewell: back to the field.
    void settle() final;
    // The keeper's picture goes, the music stops, the welcome comes again
    // next visit; then the room's own departure (depart).
    void leave() final;

    virtual void arrive() {}
    // One frame once the welcome is over: the state machine of the room.
    virtual void updateRoom() = 0;
    virtual void depart() {}
    // The farewell: message `message`; the decide key starts the fade-out
    // once the room has faded in.
    void updateFarewell(int message);

    PatternMenu mainMenu_;
    int cursor_ = 0;
    int messageIndex_ = 0;
    int state_ = kNoMenu;
    bool started_ = false;

private:
    RoomBackdrop& room_;
    int FieldEventState::*request_;
    int music_;
};

}  // namespace bw
