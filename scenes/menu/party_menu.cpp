/*
 * Drives the party menu as a state machine: mode_ says which screen is up and subState_ how far
 * the player has got in it. update() gives the frame's input to one screen and turns the outcome
 * it reports into the next state; draw() picks what to show from the same fields. subCursor_ is
 * shared by the member, skill, item and monad lists, so a choice has to be copied out before the
 * cursor is reset for the next list. Closing is only requested by the command list; settle() then
 * starts the fade and switches to the field.
 */
#include "scenes/menu/party_menu.h"

#include <algorithm>
#include <utility>

#include "scenes/shared/game_context.h"
#include "platform/platform.h"

namespace bw {

namespace {
// Level with the rows of drawParty(), which are 115 px apart as well.
constexpr int kMemberCursorY[kMaxPartyMembers] = {50, 165, 280, 395};
}  // namespace

Menu::Menu(GameContext& context)
    : GameScene(context),
      status_(context.skin, context.memberPictures, context.attributeIcons),
      skills_(context.data.skills, context.input, context.skin, context.memberPictures, context.attributeIcons),
      items_(context.data.items, context.data.inventory, context.input, context.skin),
      use_(context.data, context.input, context.skin, context.memberPictures),
      monads_(context.data.party.monads, context.data.skills, context.input, context.skin, context.memberPictures),
      slots_(context, context.input, context.skin, context.memberPictures, SlotScreen::Mode::Save),
      config_(context.settings, context.bgm, context.se, context.input, context.skin) {
    // The order has to match Mode, since updateCommands() turns entry i into mode i + 1: entry 3,
    // モナド, opens mode 4, kMonads.
    const char* const texts[6] = {"ステータス", "スキル", "アイテム", "モナド", "セーブ", "コンフィグ"};
    for (int i = 0; i < 6; ++i) commands_.choices.push_back(MenuItem{40, 20 + 40 * i, texts[i]});
    commands_.choiceCount = 6;
    commands_.windowColumns = 10;
    commands_.windowRows = 20;
}

int Menu::subCursor() const {
    // The save and configuration screens keep their own positions, which subCursor_ does not
    // follow.
    if (mode_ == kSave) return slots_.cursor();
    if (mode_ == kConfig) return config_.value();
    return subCursor_;
}

const char* Menu::popup() const {
    if (mode_ == kSave && slots_.popupShown()) return "slot";
    if (mode_ == kMonads && subState_ == kMemberChosen) {
        switch (monads_.popup()) {
            case MonadScreen::Popup::Refusal: return "refusal";
            case MonadScreen::Popup::Help: return "help";
            case MonadScreen::Popup::None: break;
        }
    }
    return "none";
}

int Menu::partySize() const {
    const PartyRecord& party = ctx.data.party;
    return party.count();
}

// The cast only removes the const that the other overload adds; the member itself belongs to the
// game data and is not const.
PartyMember* Menu::chosen() { return const_cast<PartyMember*>(std::as_const(*this).chosen()); }

// Null when the index is outside the party, as it is while an item is used and chosenMember_ is
// kItemUser (20). Callers have to test for it.
const PartyMember* Menu::chosen() const {
    return chosenMember_ >= 0 && chosenMember_ < partySize()
               ? ctx.data.party.members[static_cast<size_t>(chosenMember_)].get()
               : nullptr;
}

void Menu::enter() {
    // update() ignores input in phases 1 and 2 but not in phase 3, so the phase set here does not
    // hold up the player.
    ctx.state.fade.phase = 3;
    ctx.state.fieldEvent.menuRequest = 2;
}

void Menu::update() {
    const GameState& state = ctx.state;
    // Once the menu is closing, nothing more is chosen: a command picked
    // during the fade-out would wait for the next visit.
    if (state.fieldEvent.menuRequest == 3 || state.fade.phase == 1 || state.fade.phase == 2) return;

    // One screen takes the input of a frame, so a key that closes one
    // screen is not seen again by the one below it.
    switch (mode_) {
        case kCommands: updateCommands(); break;
        case kStatus:
            // Covers kNoMember too: updateMemberSelection() raises it to kChoosingMember by
            // itself, so leaving a screen just sets kNoMember and the selection resumes on the
            // next frame.
            if (subState_ <= kChoosingMember) {
                updateMemberSelection();
            } else if (ctx.input.pressed(Button::Cancel)) {
                subState_ = kNoMember;
                subCursor_ = 0;
            }
            break;
        case kSkills:
            if (subState_ <= kChoosingMember) {
                updateMemberSelection();
            } else if (subState_ == kMemberChosen) {
                PartyMember* member = chosen();
                if (!member) {
                    subState_ = kNoMember;
                    break;
                }
                switch (skills_.update(subCursor_, *member)) {
                    case SkillScreen::Outcome::Open: break;
                    case SkillScreen::Outcome::Back:
                        subState_ = kNoMember;
                        subCursor_ = 0;
                        break;
                    case SkillScreen::Outcome::Chosen:
                        // From here subCursor_ points at a target member instead of a list row, so
                        // the skill's row and its caster are handed to the panel before the cursor
                        // returns to 0.
                        chosenIndex_ = skills_.chosenSkill();
                        use_.beginSkill(chosenMember_, chosenIndex_);
                        subState_ = kChoosingTarget;
                        subCursor_ = 0;
                        break;
                }
            } else if (use_.update(subCursor_) == UsePanel::Outcome::Back) {
                subCursor_ = 0;
                subState_ = kMemberChosen;
                // Disarms the list again, so a decide still pressed from using the skill does not
                // choose the one at the top.
                skills_.open();
            }
            break;
        case kItems:
            // Items have no member selection beforehand, so in this mode kNoMember stands for the
            // open list.
            if (subState_ == kChoosingTarget) {
                if (use_.update(subCursor_) == UsePanel::Outcome::Back) {
                    subCursor_ = 0;
                    subState_ = kNoMember;
                }
                break;
            }
            switch (items_.update(subCursor_)) {
                case ItemScreen::Outcome::Open: break;
                case ItemScreen::Outcome::Back:
                    // Replaces kItemUser, which an item used earlier may have left behind.
                    chosenMember_ = 0;
                    subCursor_ = 0;
                    mode_ = kCommands;
                    break;
                case ItemScreen::Outcome::Chosen:
                    chosenMember_ = kItemUser;
                    chosenIndex_ = subCursor_;
                    use_.beginItem(chosenIndex_);
                    subState_ = kChoosingTarget;
                    // The member cursor starts on the first member.
                    subCursor_ = 0;
                    break;
            }
            break;
        case kMonads:
            if (subState_ <= kChoosingMember) {
                updateMemberSelection();
            } else if (PartyMember* member = chosen()) {
                if (monads_.update(subCursor_, *member) == MonadScreen::Outcome::Back) {
                    subState_ = kNoMember;
                    subCursor_ = 0;
                }
            } else {
                subState_ = kNoMember;
            }
            break;
        case kSave:
            if (slots_.update() == SlotScreen::Outcome::Closed) mode_ = kCommands;
            break;
        case kConfig:
            if (config_.update() == ConfigScreen::Outcome::Closed) mode_ = kCommands;
            break;
        default: mode_ = kCommands; break;
    }
}

void Menu::updateCommands() {
    const MenuResult result = commands_.moveList(mainCursor_, ctx.input);
    if (result.cancelled) {
        // Only asks for the closing; mode_ stays kCommands, so the list remains drawn while
        // settle() waits for the fade.
        ctx.state.fieldEvent.menuRequest = 3;
        return;
    }
    if (!result.hasDecision()) return;
    mode_ = result.decided + 1;
    subState_ = kNoMember;
    subCursor_ = 0;
    if (mode_ == kSave) {
        subCursor_ = ctx.data.lastSlot;
        slots_.open(ctx.data.lastSlot);
    } else if (mode_ == kConfig) {
        config_.open();
    }
}

void Menu::updateMemberSelection() {
    const Input& input = ctx.input;
    subState_ = kChoosingMember;
    stepCursor(subCursor_, partySize(), input, Button::Down, Button::Up);
    if (input.pressed(Button::Cancel)) {
        subState_ = kNoMember;
        mode_ = kCommands;
        subCursor_ = 0;
        return;
    }
    // The range test also covers an empty party, where no cursor position has a member to read.
    if (!input.pressed(Button::Decide) || subCursor_ < 0 || subCursor_ >= partySize()) return;
    PartyMember& member = *ctx.data.party.members[static_cast<size_t>(subCursor_)];
    // A fallen member uses no skill; the cursor may rest on it.
    if (mode_ == kSkills && member.dead) return;
    // Saved before the reset, because chosen() finds the member through chosenMember_ while
    // subCursor_ starts over for the screen's own list.
    chosenMember_ = subCursor_;
    subCursor_ = 0;
    subState_ = kMemberChosen;
    if (mode_ == kStatus) recomputeStats(ctx.data.party, member);
    if (mode_ == kSkills) skills_.open();
    if (mode_ == kMonads) monads_.open();
}

// The drawing order is the layering: the command list and the party lie at the bottom, the screens
// cover them and the fade goes over everything. The item list is left out while a target is
// chosen, so the party stays visible beside the member cursor.
void Menu::draw() const {
    drawMenu(ctx.skin, commands_, mainCursor_);
    drawParty();
    const PartyMember* member = chosen();
    if (mode_ == kStatus && subState_ == kMemberChosen && member) status_.draw(*member);
    if (subState_ == kChoosingMember || subState_ == kChoosingTarget) drawMemberCursor();
    if (mode_ == kSkills && subState_ == kMemberChosen && member) skills_.draw(subCursor_, *member);
    if (mode_ == kItems && subState_ == kNoMember) items_.draw(subCursor_);
    if (mode_ == kSave) slots_.draw();
    if (subState_ == kChoosingTarget) use_.draw();
    if (mode_ == kMonads && subState_ == kMemberChosen && member) monads_.draw(subCursor_, *member);
    if (mode_ == kConfig) config_.draw();
    drawFade();
}

void Menu::drawParty() const {
    drawWindow(ctx.skin, 160, 0, 30, 30);
    const unsigned white = pf::makeColor(255, 255, 255);
    const MemberPictures& pictures = ctx.memberPictures;
    for (int i = 0; i < partySize(); ++i) {
        const PartyMember& member = *ctx.data.party.members[static_cast<size_t>(i)];
        // Row 2 starts at y 250: its face is centred at 300 and the member cursor at 288.
        const int y = 20 + 115 * i;
        pf::drawImageRotated(270, y + 50, 1.0, 0.0, pictures.face(member.characterNumber, kFacePlain), true);
        pf::drawString(420, y, white, member.name);
        pf::drawText(350, y, white, "Lv：%d", member.level);
        pf::drawText(350, y + 30, white, "HP:%d / %d", member.hp, member.maxHp);
        pf::drawText(350, y + 50, white, "MP:%d / %d", member.mp, member.maxMp);
        int x = 520;
        for (int icon : statusIconsOf(member, true)) {
            pf::drawImageRotated(x, y, 1.0, 0.0, pictures.badStatusIcon(icon), true);
            x += 32;
        }
    }
}

void Menu::drawMemberCursor() const {
    const int members = std::min(partySize(), kMaxPartyMembers);
    const int cursor = ctx.skin[kSkinCursor];
    if (subState_ == kChoosingTarget && use_.reachesAll()) {
        for (int i = 0; i < members; ++i) pf::drawImageRotated(208, kMemberCursorY[i] + 8, 1.0, 0.0, cursor, true);
    } else if (subCursor_ >= 0 && subCursor_ < members) {
        pf::drawImageRotated(208, kMemberCursorY[subCursor_] + 8, 1.0, 0.0, cursor, true);
    }
}

// Starts the fade only from phase 0 and leaves for the field once the phase has reached 2. Setting
// 1 here fails the second test, so the switch comes on a later call and the fade gets its frames
// in between.
void Menu::settle() {
    GameState& state = ctx.state;
    if (state.fieldEvent.menuRequest != 3) return;
    if (state.fade.phase == 0) state.fade.phase = 1;
    if (state.fade.phase == 2) switchTo(ToField{});
}

}  // namespace bw
