/*
 * Lets a member take the next skill of its equipped monad after a battle, through dialogs that
 * hand on a shared state number. GetSkillDialog learns at once when there is room; otherwise
 * ForgetSkillDialog stores the chosen row in the member and ConfirmSkillWindow carries out the
 * swap or the refusal. Until one of these moves the monad on, dueSkill keeps finding the same
 * skill, so the dialogs ask for it afresh instead of passing it along. The update methods do not
 * test the state themselves, so each should be called only while its own state is current.
 */
#include "scenes/battle/skill_dialogs.h"

#include "core/csv.h"
#include "rules/party.h"
#include "core/input.h"
#include "rules/catalog.h"
#include "scenes/shared/battle_icons.h"

namespace bw {

namespace {

// The name, the attribute line and the description of a skill.
std::string skillText(const SkillCatalog& skills, int row) {
    // Semicolons part the three pieces. The attribute piece is only a label;
    // ForgetSkillDialog::drawFor draws the icon itself.
    return skills.nameOf(row) + ";属性:;" + skills.descriptionOf(row);
}

}  // namespace

// The level needed depends on the monad's progress, and reaching it exactly is enough: for
// teaching level 8, a member at level 7 gets -1 and one at level 8 gets the skill.
int dueSkill(const PartyRecord& party, const PartyMember& m) {
    if (!m.levelUpFlag) return -1;
    const MonadCatalog& monads = party.monads;
    const int next = monads.nextSkill(m.equippedMonad);
    if (next == -1) return -1;
    if (m.level < monads.teachingLevel(m.equippedMonad, monads.progressOf(m.equippedMonad))) return -1;
    return next;
}

// Unlike dueSkill this does not look at levelUpFlag, so the caller checks with dueSkill first.
// restoreAfterGrowth runs even when nothing is learned.
void learnDueSkill(PartyRecord& party, PartyMember& m) {
    MonadCatalog& monads = party.monads;
    const int next = monads.nextSkill(m.equippedMonad);
    if (next != -1 && m.level >= monads.teachingLevel(m.equippedMonad, monads.progressOf(m.equippedMonad))) {
        m.skills.push_back(next);
        monads.advance(m.equippedMonad);
    }
    restoreAfterGrowth(party, m);
}

bool replaceWithDueSkill(PartyRecord& party, PartyMember& m) {
    // The first skill cannot be forgotten, so list row 0 stands for skills[1], and a replaceIndex
    // of 2 overwrites skills[3].
    const int node = m.replaceIndex + 1;
    if (m.replaceIndex < 0 || node >= m.skillCount()) {
        csv::reportDataProblem(m.name + ": no learned skill at position " + std::to_string(m.replaceIndex) +
                               " to forget; nothing replaced");
        // Leaves before advance, so the monad still has the same next skill.
        return false;
    }
    MonadCatalog& monads = party.monads;
    const int next = monads.nextSkill(m.equippedMonad);
    if (next != -1) m.skills[static_cast<size_t>(node)] = next;
    monads.advance(m.equippedMonad);
    restoreAfterGrowth(party, m);
    return true;
}

// The member's skills stay as they are, but restoreAfterGrowth is still called, as after learning
// or replacing.
void giveUpDueSkill(PartyRecord& party, PartyMember& m) {
    party.monads.advance(m.equippedMonad);
    restoreAfterGrowth(party, m);
}

// ---- the learned message ---------------------------------------------------------

GetSkillDialog::GetSkillDialog(const SkillDialogParts& parts) : SkillDialog(parts) {
    windowX = 80;
    windowY = 16;
    windowColumns = 30;
    windowRows = 6;
}

std::string GetSkillDialog::text() const {
    if (!member_) return "";
    const int skill = dueSkill(parts_.party, *member_);
    if (skill == -1) return "";
    return "スキル習得：;" + member_->name + "は「" + parts_.skills.nameOf(skill) + "」を覚えた";
}

void GetSkillDialog::update(int& cursor, int& state) {
    (void)cursor;
    // With nothing to learn the state moves on without waiting for a key.
    if (!member_ || dueSkill(parts_.party, *member_) == -1) {
        state = kStateBetween;
        return;
    }
    if (!parts_.input.pressed(Button::Decide)) return;
    // With a full list nothing is learned yet and the monad is not advanced, so the forget list
    // and the questions after it still deal with the same due skill.
    if (member_->skillCount() >= kMaxMemberSkills) {
        state = kStateForgetList;
    } else {
        learnDueSkill(parts_.party, *member_);
        state = kStateBetween;
    }
}

void GetSkillDialog::drawFor(int cursor, int state) const {
    (void)cursor;
    if (state != kStateGetSkill) return;
    const std::string shown = text();
    if (shown.empty()) return;
    // Same place and size as the constructor sets; change both together.
    drawWindow(parts_.skin, 80, 16, 30, 6);
    MessageWindow message;
    prepareMessage(shown, message, 20);
    drawMessageLines(96, 32, 255, message);
}

// ---- the forget list ----------------------------------------------------------------

ForgetSkillDialog::ForgetSkillDialog(const SkillDialogParts& parts) : SkillDialog(parts) {
    windowX = 96;
    windowY = 128;
    windowColumns = 14;
    windowRows = 21;
}

// Takes a snapshot of the skill names, so later changes to the skills show only after another
// call. A null member leaves the list empty. Rows are 40 px apart: skills[1] sits at y 144 and
// skills[8] at y 424.
void ForgetSkillDialog::setMember(PartyMember* member) {
    member_ = member;
    clearChoices();
    if (!member) return;
    for (int k = 1; k < member->skillCount(); ++k)
        choices.push_back(MenuItem{128, 144 + 40 * (k - 1), parts_.skills.nameOf(member->skills[static_cast<size_t>(k)])});
    choiceCount = static_cast<int>(choices.size());
}

void ForgetSkillDialog::clearChoices() {
    choices.clear();
    choiceCount = 0;
}

void ForgetSkillDialog::update(int& cursor, int& state) {
    // The first frame of a visit puts the cursor on the top row. Both exits below clear visiting_,
    // so coming back from a question starts a new visit.
    if (!visiting_) {
        cursor = 0;
        visiting_ = true;
    }
    const MenuResult r = moveList(cursor, parts_.input);
    // Cancelling does not drop the new skill; it leads to the question whether to give it up.
    if (r.cancelled) {
        state = kStateDenyConfirm;
        visiting_ = false;
    } else if (r.hasDecision()) {
        // Only records the row; the swap waits for the yes in ConfirmSkillWindow.
        if (member_) member_->replaceIndex = r.decided;
        state = kStateForgetConfirm;
        visiting_ = false;
    }
}

void ForgetSkillDialog::drawFor(int cursor, int state) const {
    if (state != kStateForgetList || !member_) return;
    const WindowSkin& skin = parts_.skin;
    const SkillCatalog& skills = parts_.skills;
    drawMenu(skin, *this, cursor);
    drawWindow(skin, 96, 48, 28, 5);
    MessageWindow top;
    prepareMessage("スキルの上限は8個です;忘れるスキルを選んで下さい", top, 20);
    drawMessageLines(200, 64, 255, top);

    const int due = dueSkill(parts_.party, *member_);
    drawWindow(skin, 320, 128, 14, 10);
    MessageWindow fresh;
    prepareMessage(skillText(skills, due), fresh, 11);
    drawMessageLines(336, 144, 255, fresh);
    if (const CatalogEntry* skill = skills.entryAt(due))
        pf::drawImageRotated(392, 184, 0.6, 0.0, parts_.attributeIcons.icon(skill->attribute), true);
    pf::drawImageRotated(352, 128, 1.0, 0.0, skin[kSkinNewMark], true);

    drawWindow(skin, 320, 288, 14, 11);
    const int node = cursor + 1;
    // Uses the same shift by one as replaceWithDueSkill, so the window describes the skill that
    // would be lost. A cursor off the list gives -1.
    const int selected = node >= 1 && node < member_->skillCount() ? member_->skills[static_cast<size_t>(node)] : -1;
    MessageWindow chosen;
    prepareMessage(skillText(skills, selected), chosen, 11);
    drawMessageLines(336, 304, 255, chosen);
    if (const CatalogEntry* skill = skills.entryAt(selected))
        pf::drawImageRotated(392, 344, 0.6, 0.0, parts_.attributeIcons.icon(skill->attribute), true);
}

// ---- the two questions ----------------------------------------------------------------

ConfirmSkillWindow::ConfirmSkillWindow(const SkillDialogParts& parts, bool forget)
    : SkillDialog(parts), forget_(forget), ownState_(forget ? kStateForgetConfirm : kStateDenyConfirm) {
    windowX = 192;
    windowY = 60;
    windowColumns = 16;
    windowRows = 9;
    choices = {MenuItem{256, 160, "はい"}, MenuItem{336, 160, "いいえ"}};
    choiceCount = 2;
    prepareMessage(forget ? "このスキルを忘れて新しいスキルを覚えますか？" : "新しいスキルの習得をやめますか？", window, 10);
}

void ConfirmSkillWindow::update(int& cursor, int& state) {
    if (!visiting_) {
        // Both questions have yes as choice 0 and no as choice 1. Giving up starts on no, so
        // pressing decide at once returns to the list instead of losing the new skill.
        cursor = forget_ ? 0 : 1;
        visiting_ = true;
    }
    const MenuResult r = moveChoice(cursor, parts_.input);
    // Cancel counts as no. While nothing is decided neither branch runs and the question stays
    // open.
    if (r.cancelled || r.decided == 1) {
        state = kStateForgetList;
        visiting_ = false;
    } else if (r.decided == 0) {
        if (member_) {
            if (forget_) {
                replaceWithDueSkill(parts_.party, *member_);
            } else {
                giveUpDueSkill(parts_.party, *member_);
            }
        }
        state = kStateBetween;
        visiting_ = false;
    }
}

void ConfirmSkillWindow::drawFor(int cursor, int state) const {
    if (state != ownState_) return;
    drawMenu(parts_.skin, *this, cursor);
    drawMessageLines(230, 80, 255, window);
}

}  // namespace bw
