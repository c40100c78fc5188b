// After the experience gauge, each member in turn may learn one skill from
// its equipped monad: when it gained a level in this battle and has reached
// the level of the monad's next teaching. A member keeps at most eight
// learned skills besides its first one; with a full list the player chooses
// one to forget or gives up the new one.
#pragma once

#include <string>

#include "core/pattern_menu.h"

namespace bw {

class AttributeIcons;
class Input;
class PartyMember;
class SkillCatalog;
class WindowSkin;
struct PartyRecord;

// The after-battle states: 0 entering, 1 the gauge, 2 the learned message,
// 3 the forget list, 4 "forget this one?", 5 "give up the new skill?", 6
// between two members (or all done).
enum AfterBattleState {
    kStateEntering = 0,
    kStateGauge = 1,
    kStateGetSkill = 2,
    kStateForgetList = 3,
    kStateForgetConfirm = 4,
    kStateDenyConfirm = 5,
    kStateBetween = 6,
};

// The skill due for a member: it gained a level, its monad has a next skill
// and its level has reached that teaching's level. -1 when none is due.
int dueSkill(const PartyRecord& party, const PartyMember& member);
// Appends the due skill (when one is due) and moves the monad on.
void learnDueSkill(PartyRecord& party, PartyMember& member);
// The skill at replaceIndex (counted from the second node) becomes the due
// one and the monad moves on. False, with nothing changed, for a position
// outside the learned skills.
bool replaceWithDueSkill(PartyRecord& party, PartyMember& member);
// The monad moves on; the skill is never offered again.
void giveUpDueSkill(PartyRecord& party, PartyMember& member);

// What the after-battle dialogs work on and show: the party whose members
// learn and forget skills, the skill catalog, the input, and the window skin
// and attribute icons of their windows.
struct SkillDialogParts {
    PartyRecord& party;
    const SkillCatalog& skills;
    const Input& input;
    const WindowSkin& skin;
    const AttributeIcons& attributeIcons;
};

// Base of the after-battle dialogs: a cursor menu that draws only in its own
// state and moves the shared state on.
class SkillDialog : public PatternMenu {
public:
    explicit SkillDialog(const SkillDialogParts& parts) : parts_(parts) {}
    virtual void drawFor(int cursor, int state) const = 0;
    virtual void update(int& cursor, int& state) = 0;
    virtual void setMember(PartyMember* member) { member_ = member; }
    PartyMember* member() const { return member_; }

protected:
    SkillDialogParts parts_;
    PartyMember* member_ = nullptr;
    bool visiting_ = false;  // the current visit's first frame has passed
};

// State 2: "スキル習得：" and the new skill; decide learns it, or with a full
// list opens the forget list.
class GetSkillDialog : public SkillDialog {
public:
    explicit GetSkillDialog(const SkillDialogParts& parts);
    void drawFor(int cursor, int state) const override;
    void update(int& cursor, int& state) override;
    // The text shown, "" when no skill is due.
    std::string text() const;
};

// State 3: the learned skills to choose one to forget.
class ForgetSkillDialog : public SkillDialog {
public:
    explicit ForgetSkillDialog(const SkillDialogParts& parts);
    void drawFor(int cursor, int state) const override;
    void update(int& cursor, int& state) override;
    // Rebuilds the choices from the member's skills.
    void setMember(PartyMember* member) override;
    void clearChoices();
};

// States 4 and 5: a yes/no question.
class ConfirmSkillWindow : public SkillDialog {
public:
    // forget: "このスキルを忘れて新しいスキルを覚えますか？" (state 4, "はい"
    // first); otherwise "新しいスキルの習得をやめますか？" (state 5, "いいえ"
    // first).
    ConfirmSkillWindow(const SkillDialogParts& parts, bool forget);
    void drawFor(int cursor, int state) const override;
    void update(int& cursor, int& state) override;

private:
    bool forget_;
    int ownState_;
};

}  // namespace bw
