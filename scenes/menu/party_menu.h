// The party menu (scene 2), opened with A on the field while the field's
// music plays on. The command list on the left ("ステータス", "スキル",
// "アイテム", "モナド", "セーブ", "コンフィグ") opens the screens; the right
// side shows the party. X on the command list closes the menu and the field
// fades in again.
#pragma once

#include "scenes/shared/config_screen.h"
#include "scenes/menu/menu_screens.h"
#include "scenes/menu/monad_screen.h"
#include "core/pattern_menu.h"
#include "scenes/shared/scene.h"
#include "scenes/shared/slot_screen.h"

namespace bw {

class Menu : public GameScene {
public:
    enum Mode { kCommands = 0, kStatus = 1, kSkills = 2, kItems = 3, kMonads = 4, kSave = 5, kConfig = 6 };
    enum SubState {
        kNoMember = 0,
        kChoosingMember = 1,
        kMemberChosen = 2,   // the member's screen is open
        kChoosingTarget = 3, // the member a skill or an item is used on
    };
    // chosenMember while an item is used (nobody acts).
    static constexpr int kItemUser = 20;

    explicit Menu(GameContext& context);

    int mode() const { return mode_; }
    int mainCursor() const { return mainCursor_; }
    // The cursor of what is shown: member, skill, item, monad, slot or the
    // configuration row's value.
    int subCursor() const;
    int subState() const { return subState_; }
    int chosenMember() const { return chosenMember_; }
    int chosenIndex() const { return chosenIndex_; }
    // "none", "refusal", "help" (monad screen) or "slot" (a save's message).
    const char* popup() const;

protected:
    void enter() override;
    void update() override;
    void settle() override;
    void draw() const override;

private:
    void updateCommands();
    // Member selection of the status, skill and monad screens; X goes back
    // to the commands.
    void updateMemberSelection();
    void drawParty() const;
    void drawMemberCursor() const;
    int partySize() const;
    PartyMember* chosen();
    const PartyMember* chosen() const;

    PatternMenu commands_;
    StatusScreen status_;
    SkillScreen skills_;
    ItemScreen items_;
    UsePanel use_;
    MonadScreen monads_;
    SlotScreen slots_;
    ConfigScreen config_;
    int mode_ = kCommands;
    int mainCursor_ = 0;
    int subCursor_ = 0;
    int subState_ = kNoMember;
    int chosenMember_ = 0;
    int chosenIndex_ = 0;
};

}  // namespace bw
