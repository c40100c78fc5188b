// The slot screen: the three save slots with the party's faces and the play
// time. The title opens it to load a game, the party menu to save one.
#pragma once

#include <array>

#include "rules/save_store.h"
#include "core/window.h"

namespace bw {

class Input;
class MemberPictures;

class SlotScreen {
public:
    enum class Mode { Load, Save };
    enum class Outcome {
        Open,    // still showing
        Closed,  // the player left with cancel
        Loaded,  // a slot was loaded and the screen is covered: go to the field
    };

    // Loading and saving work on the session; its state holds the fade into
    // the field after a load.
    SlotScreen(GameSession session, const Input& input, const WindowSkin& skin, const MemberPictures& pictures,
               Mode mode);

    // Shows the screen afresh: the slots are read, the cursor is on slot
    // `cursor` (0..2; the party menu opens it on the slot used last).
    void open(int cursor = 0);
    // One frame of input while the screen is shown.
    Outcome update();
    // The screen, its popup and the shared fade-out (black).
    void draw() const;

    int cursor() const { return cursor_; }
    bool popupShown() const { return popupShown_; }

private:
    GameSession session_;
    const Input& input_;
    const WindowSkin& skin_;
    const MemberPictures& pictures_;
    Mode mode_;
    int cursor_ = 0;
    std::array<SlotView, kSlotCount> views_;
    MessageWindow popup_;
    bool popupShown_ = false;
    bool unreadablePopup_ = false;  // the popup says the slot cannot be loaded
    bool loadConfirmed_ = false;  // the screen is fading out into the field
};

}  // namespace bw
