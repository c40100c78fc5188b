// The party menu's monad screen: the monads the party owns, the one the
// chosen member has equipped with the skills it teaches, and equipping
// another. The first entry of the list is the help entry, which explains
// monads and can never be equipped; トート never changes his monad.
#pragma once

#include <string>

#include "core/window.h"

namespace bw {

class Input;
class MemberPictures;
class MonadCatalog;
class PartyMember;
class SkillCatalog;
class WindowSkin;

// What choosing a monad list entry for a member came to.
enum class MonadChoice {
    Equipped,      // the member now has it
    HelpToggled,   // the help entry: its popup opens or closes
    RefusalToggled,  // トート keeps his own: the refusal popup opens or closes
    Taken,         // equipped already (by this member or another): nothing
};
// Chooses monad list entry `index` for the member: the member's previous
// monad is freed and the new one marked equipped; its teaching progress
// stays with the monad.
MonadChoice chooseMonad(MonadCatalog& monads, PartyMember& member, int index);

// The top of teaching row `index` of `count` in the teachings window: 30 px
// apart from y 185 while they fit, closer together when more rows must share
// the window, so the last one still ends above its frame.
int teachingRowY(int index, int count);

class MonadScreen {
public:
    enum class Outcome { Open, Back };
    enum class Popup { None, Refusal, Help };
    static constexpr int kVisibleRows = 12;

    // Equipping changes the party's monads.
    MonadScreen(MonadCatalog& monads, const SkillCatalog& skills, const Input& input, const WindowSkin& skin,
                const MemberPictures& pictures)
        : monads_(monads), skills_(skills), input_(input), skin_(skin), pictures_(pictures) {}

    // A decide press counts only after a frame without one.
    void open() { armed_ = false; }
    // Down/Up over the monads (not while a popup is shown); decide chooses
    // the entry at the cursor; X closes the popups and goes back to the
    // member selection.
    Outcome update(int& cursor, PartyMember& member);
    void draw(int cursor, const PartyMember& member) const;
    Popup popup() const;

private:
    MonadCatalog& monads_;
    const SkillCatalog& skills_;
    const Input& input_;
    const WindowSkin& skin_;
    const MemberPictures& pictures_;
    bool armed_ = false;
    bool refusalShown_ = false;
    bool helpShown_ = false;
    mutable MessageWindow text_;
    mutable MessageWindow popupText_;
};

}  // namespace bw
