/*
 * Turns the player's input into an action for the member at actorIndex, one frame per call of
 * step, and draws the matching windows. The command menu writes menuCommand; the skill and item
 * lists copy the chosen entry's numbers into the member and open the target window; the target
 * window writes targetCode and moves actorIndex on. Once actorIndex passes the last member, the
 * enemies choose and the phase changes in that same frame. The lists and the target window share
 * listCursor, so it goes back to 0 whenever one gives way to another. The drawing methods read the
 * same fields and change none of them.
 */
#include "scenes/battle/command_input.h"

#include <algorithm>

#include "rules/actions.h"
#include "scenes/battle/party_battlers.h"
#include "core/csv.h"
#include "rules/enemy_group.h"
#include "rules/battle_roster.h"
#include "rules/party.h"
#include "scenes/shared/list_scroll.h"
#include "core/input.h"
#include "core/window.h"
#include "rules/game_data.h"
#include "scenes/shared/battle_icons.h"
#include "core/pattern_menu.h"

namespace bw {

namespace {

// Items whose target is "none" (valuables) are not used in battle.
bool usableInBattle(const ItemCatalog& catalog, const ItemCount& entry) {
    // An entry can stand in the list with a count of 0, because itemListInput lowers the count
    // without removing the entry. The count test is what stops a later member from choosing an
    // item that an earlier one has just reserved. A true result also means that the catalog entry
    // exists, which itemListInput relies on.
    const CatalogEntry* item = catalog.entryAt(entry.item);
    return entry.count > 0 && item && item->targetType != 6;
}

// Tells who gets no command menu. Confusion counts here although a confused member does act: step
// has its action chosen for it, so there is nothing for the player to go back to.
bool unable(const Battler& m) { return m.dead || m.paralysed || m.confused; }

// The order is fixed by menuInput, which stores the row plus 1 in menuCommand: row 0 gives 1 and
// row 4 gives 5, the escape. The icons are indexed by the same row.
const char* const kCommandTexts[5] = {"攻撃", "スキル", "アイテム", "防御", "逃げる"};

int commandRowY(int row) { return 50 + 40 * row; }

// The skill and item lists: window at (180, 50), 15 tiles wide, rows 32 px
// apart from y 101.
constexpr int kListX = 180, kListY = 50, kListColumns = 15;
// Takes the row as counted from the top of the window, not the index in the list. Shown rows 0 to
// 4 lie at y 101 to 229.
int listRowY(int shownRow) { return 101 + 32 * shownRow; }

// The cursor of the target window moves over the living enemies (mode 1) or
// the members (mode 2).
struct Candidates {
    // Roster position of the candidate at cursor 0; the target code is this plus the cursor.
    int first = 0;
    int count = 0;
};

// The roster holds the members first, then the enemies. With 3 members and 2 enemies, mode 1 gives
// {3, 2}, so cursor 1 means roster position 4. The other modes have nothing to move over and get
// an empty range.
Candidates candidatesOf(const BattleRoster& roster, int mode) {
    const int members = roster.memberCount();
    if (mode == 1) return {members, roster.enemyCount()};
    if (mode == 2) return {0, members};
    return {0, 0};
}

// The plain attack has no catalog entry to supply a target type, so it counts as mode 1 whatever
// targetMode holds.
int modeOf(const Battler& m, int targetMode) { return m.command == kMenuAttack ? 1 : targetMode; }

// The plain attack, its target still to choose.
void chooseAttack(BattleFields& f, Battler& m) {
    // Runs on every frame while the attack's target window is open, not just on the first. It must
    // therefore leave listCursor alone, or the target cursor would jump back to the first enemy
    // each frame.
    m.command = kMenuAttack;
    m.actionKind = kKindDamage;
    m.actionPower = 10;
    m.actionSecondary = -1;
    m.chosenEntry = 0;
    f.targetMode = 0;
    f.subWindowOpen = 1;
}

// Cancel in the skill or the item list: back to the command menu with
// nothing chosen.
void leaveList(BattleFields& f, Battler& m) {
    m.command = kCommandActed;
    m.actionKind = kKindNotChosen;
    m.chosenEntry = 0;
    f.closeWindows();
    f.listCursor = 0;
}

}  // namespace

// Everything passed in is kept by reference and has to outlive this object; the pointer picture is
// its own.
CommandInput::CommandInput(BattleRoster& roster, const CommandIcons& icons, GameData& data, const Input& input,
                           const WindowSkin& skin, const BattleIcons& battleIcons, const AttributeIcons& attributeIcons)
    : roster_(roster),
      icons_(icons),
      data_(data),
      input_(input),
      skin_(skin),
      battleIcons_(battleIcons),
      attributeIcons_(attributeIcons),
      pointer_(pf::loadImage(csv::dataPath("paint/11battle/terget.png"))) {}

// itemUsed marks a reservation and chosenEntry says which item it was. This must therefore run
// before chosenEntry is overwritten by another choice.
void CommandInput::giveBackItem(Battler& member) const {
    if (member.itemUsed != 1) return;
    // The entry may have been removed when its count reached 0.
    addItem(data_.inventory, member.chosenEntry, 1);
    // Clearing the mark makes repeated calls harmless: the menu and the item list call this every
    // frame, and without it each call would add another item.
    member.itemUsed = 0;
}

// The index is remembered before the opening pass, so that a move made by the pass, by a choice or
// by going back is noticed in the same way at the end and puts the menu cursor on the top row. If
// nobody can act, the pass already leaves actorIndex at the member count and the round finishes in
// this same frame.
void CommandInput::step(BattleFields& f) {
    PartyRecord& party = data_.party;
    const int members = party.count();
    if (f.actorIndex == kActorNone) f.actorIndex = 0;
    const int before = f.actorIndex;
    if (!firstPassDone_) {
        passOverUnable(f);
        firstPassDone_ = true;
    }
    if (f.actorIndex >= 0 && f.actorIndex < members) {
        Battler& m = *party.members[static_cast<size_t>(f.actorIndex)];
        f.current = &m;
        if (m.dead || m.paralysed) {
            m.actionKind = kKindNone;
            ++f.actorIndex;
        } else if (m.confused) {
            // A confused member fights by itself, as an enemy would.
            giveBackItem(m);
            // The reserved item has to be back in the inventory before this call, since the action
            // chosen here replaces the one it was reserved for.
            chooseEnemyAction(roster_, m);
            ++f.actorIndex;
        } else {
            commandInput(f, m);
        }
    }
    if (f.actorIndex != before) f.commandCursor = 0;
    if (f.actorIndex >= members) finishRound(f);
}

// Marks every fallen or paralysed member as taking no action, wherever it stands in the party,
// then moves actorIndex past those at its front. A confused member stops the search, because step
// still has to choose an action for it.
void CommandInput::passOverUnable(BattleFields& f) {
    PartyRecord& party = data_.party;
    const int members = party.count();
    for (int i = 0; i < members; ++i) {
        Battler& m = *party.members[static_cast<size_t>(i)];
        if ((m.dead || m.paralysed) && m.actionKind != kKindNone) m.actionKind = kKindNone;
    }
    while (f.actorIndex < members) {
        const Battler& m = *party.members[static_cast<size_t>(f.actorIndex)];
        if (!m.dead && !m.paralysed) break;
        ++f.actorIndex;
    }
}

void CommandInput::commandInput(BattleFields& f, Battler& m) {
    PartyRecord& party = data_.party;
    switch (f.menuCommand) {
        case 0:
            // The menu is where a choice starts afresh: a reservation is returned and the cost and
            // attribute of an earlier choice are cleared. The plain attack depends on this, as
            // chooseAttack sets neither of those two.
            recomputeStats(party, m);
            giveBackItem(m);
            m.actionMpCost = 0;
            m.actionAttribute = 0;
            menuInput(f, m);
            break;
        case kMenuAttack:
            chooseAttack(f, m);
            targetInput(f, m);
            break;
        case kMenuSkill:
            m.command = kMenuSkill;
            // These are two separate tests, so a skill chosen in the list opens the target window
            // within the same frame. The decide press that chose the skill is then still down, and
            // targetArmed_ keeps it from confirming a target as well.
            if (f.subWindowOpen == 0) skillListInput(f, m);
            if (f.subWindowOpen == 1) targetInput(f, m);
            break;
        case kMenuItem:
            m.command = kMenuItem;
            if (f.subWindowOpen == 0) itemListInput(f, m);
            if (f.subWindowOpen == 1) targetInput(f, m);
            break;
        case kMenuGuard:
            m.command = kMenuGuard;
            m.actionKind = kKindGuard;
            // Guarding needs no target, so the turn passes on at once. menuCommand has to be
            // cleared here, or the next member would guard without being asked.
            ++f.actorIndex;
            f.menuCommand = 0;
            f.listCursor = 0;
            recomputeStats(party, m);
            break;
        default: break;  // escape: the battle's own
    }
}

// The enemies choose last, after the members' commands are settled. Clearing firstPassDone_ lets
// the opening pass run again when the next input round begins.
void CommandInput::finishRound(BattleFields& f) {
    f.current = roster_.enemy(0);
    f.phase = kPhaseActionTurn;
    firstPassDone_ = false;
    for (int k = 0; k < roster_.enemyCount(); ++k) chooseEnemyAction(roster_, *roster_.enemy(k));
}

void CommandInput::menuInput(BattleFields& f, Battler& m) {
    (void)m;
    const Input& input = input_;
    stepCursor(f.commandCursor, 5, input, Button::Down, Button::Up);
    if (input.pressed(Button::Cancel)) {
        // Back to the nearest earlier member who can choose.
        PartyRecord& party = data_.party;
        // With member 2 choosing and member 1 confused, cancel goes back to member 0. If no
        // earlier member can choose, nothing changes. An item the earlier member had reserved
        // returns to the inventory on the next frame, when the menu runs for that member.
        for (int j = f.actorIndex - 1; j >= 0; --j) {
            Battler& earlier = *party.members[static_cast<size_t>(j)];
            if (unable(earlier)) continue;
            f.actorIndex = j;
            earlier.command = kCommandActed;
            f.menuCommand = 0;
            break;
        }
        return;
    }
    if (input.pressed(Button::Decide)) f.menuCommand = f.commandCursor + 1;
}

// Entry 0 of the member's skills is left out of the list, so row r stands for skills[r + 1]. Four
// skills give three rows, and cursor 0 means skills[1]. With no skills at all rows is -1, which
// the check after the decide press turns away.
void CommandInput::skillListInput(BattleFields& f, Battler& m) {
    const Input& input = input_;
    const int rows = m.skillCount() - 1;
    stepCursor(f.listCursor, rows, input, Button::Down, Button::Up);
    if (input.pressed(Button::Cancel)) {
        leaveList(f, m);
        m.actionMpCost = 0;
        m.actionAttribute = 0;
        m.actionPower = -1;
        m.actionSecondary = -1;
        return;
    }
    if (!input.pressed(Button::Decide) || rows <= 0 || f.listCursor < 0 || f.listCursor >= rows) return;
    const CatalogEntry* skill = data_.skills.entryAt(m.skills[static_cast<size_t>(f.listCursor + 1)]);
    // A cost equal to the remaining MP is accepted. The MP is not taken here; the cost is just
    // noted in actionMpCost.
    if (!skill || skill->mpCost > m.mp || skill->targetType == 6) return;
    f.targetMode = skill->targetType;
    m.actionKind = skill->actionKind;
    f.subWindowOpen = 1;
    // This is the position in the member's own skill list, whereas for an item chosenEntry holds
    // the item's catalog number.
    m.chosenEntry = f.listCursor + 1;
    m.actionAttribute = skill->attribute;
    m.actionPower = skill->power;
    m.actionSecondary = skill->secondary;
    m.actionMpCost = skill->mpCost;
    // From here on the same cursor picks the target, so it must not keep the row of the skill.
    f.listCursor = 0;
}

void CommandInput::itemListInput(BattleFields& f, Battler& m) {
    const Input& input = input_;
    ItemCountList& inventory = data_.inventory;
    // Cancelling the target window leads back here with the item still reserved. It is returned
    // before the size is read below, because giving it back may lengthen the list.
    giveBackItem(m);
    const int n = static_cast<int>(inventory.items.size());
    stepCursor(f.listCursor, n, input, Button::Down, Button::Up);
    if (input.pressed(Button::Cancel)) {
        leaveList(f, m);
        m.itemUsed = 0;
        return;
    }
    if (!input.pressed(Button::Decide) || f.listCursor < 0 || f.listCursor >= n) return;
    ItemCount& entry = inventory.items[static_cast<size_t>(f.listCursor)];
    if (!usableInBattle(data_.items, entry)) return;
    const CatalogEntry* item = data_.items.entryAt(entry.item);
    f.subWindowOpen = 1;
    m.itemUsed = 1;
    m.actionKind = item->actionKind;
    m.actionAttribute = 7;
    m.actionPower = item->power;
    m.actionSecondary = item->secondary;
    m.actionMpCost = 0;
    f.targetMode = item->targetType;
    // The item is taken when chosen, not when used, so that the members after this one see what is
    // left. With 2 in stock, two members can choose it; for a third the count is 0 and the choice
    // is refused.
    entry.count -= 1;
    // Stores the item's number rather than the row, so giveBackItem finds the right item even if
    // the list has changed since.
    m.chosenEntry = entry.item;
    f.listCursor = 0;
}

void CommandInput::closeTargets(BattleFields& f) {
    f.closeWindows();
    f.listCursor = 0;
    // The next target window must again see a frame without a decide press before it accepts one.
    targetArmed_ = false;
}

void CommandInput::targetInput(BattleFields& f, Battler& m) {
    const Input& input = input_;
    PartyRecord& party = data_.party;
    if (m.command == kMenuAttack) f.targetMode = 1;
    const int mode = f.targetMode;
    const Candidates c = candidatesOf(roster_, mode);
    // Modes 1 and 2 aim at a single battler; the others take a whole group or a random target, so
    // there the window waits for a confirmation alone.
    if (mode == 1 || mode == 2) stepCursor(f.listCursor, c.count, input, Button::Right, Button::Left);
    if (input.pressed(Button::Cancel)) {
        // Back to the list the action came from, or to the command menu.
        const int back = m.command == kMenuSkill || m.command == kMenuItem ? m.command : 0;
        m.targetCode = 0;
        // The command was read into `back` just above, since this line overwrites it. A reserved
        // item stays marked, and the item list returns it on the next frame.
        m.command = kCommandActed;
        closeTargets(f);
        // Set after closeTargets, so that the list to return to stands whatever closing the
        // windows resets.
        f.menuCommand = back;
        return;
    }
    const bool decide = input.pressed(Button::Decide);
    if (decide && targetArmed_) {
        switch (mode) {
            case 1:
            // With 3 members, cursor 1 gives 4 in mode 1 and 1 in mode 2. The code has to be
            // worked out before closeTargets puts the cursor back to 0.
            case 2: m.targetCode = f.listCursor + c.first; break;
            case 3: m.targetCode = kTargetSide; break;
            case 5: m.targetCode = kTargetRandom; break;
            case 7: m.targetCode = kTargetEveryone; break;
            default: m.targetCode = 0; break;
        }
        closeTargets(f);
        ++f.actorIndex;
        const int members = party.count();
        // Fallen members are passed over at once, so their turn costs no frame. Paralysed and
        // confused ones are left to step, which handles them one per frame.
        while (f.actorIndex < members && party.members[static_cast<size_t>(f.actorIndex)]->hp == 0) {
            party.members[static_cast<size_t>(f.actorIndex)]->actionKind = kKindNone;
            ++f.actorIndex;
        }
        return;
    }
    if (!decide) targetArmed_ = true;
}

// ---- drawing ------------------------------------------------------------------

void CommandInput::drawMenu(const BattleFields& f, const std::function<void()>& showThrough) const {
    const PartyRecord& party = data_.party;
    if (f.subWindowOpen != 0 || f.phase != kPhaseCommandInput) return;
    if (f.actorIndex < 0 || f.actorIndex >= party.count()) return;
    const Battler& m = *party.members[static_cast<size_t>(f.actorIndex)];
    if (unable(m)) return;
    const WindowSkin& skin = skin_;
    const unsigned white = pf::makeColor(255, 255, 255);
    // Tiles are 16 px, so the window covers x 10 to 170 and y 10 to 250. The lists start at x 180,
    // which lets the menu stay visible beside them while a list is open.
    constexpr int x = 10, y = 10, columns = 10, rows = 15;
    pf::setBlendMode(pf::Blend::Alpha, 128);
    pf::drawImageStretched(x, y, x + 16 * columns, y + 16 * rows, skin[kSkinBackground], true);
    pf::setBlendMode(pf::Blend::None);
    if (showThrough) {
        const pf::ClipArea before = pf::clipArea();
        pf::setClipArea(x, y, x + 16 * columns, y + 16 * rows);
        showThrough();
        // The clip area found before is put back, or whatever is drawn later would be cut off at
        // this window.
        pf::setClipArea(before.x1, before.y1, before.x2, before.y2);
    }
    drawWindowFrame(skin, x, y, columns, rows);
    pf::drawString(20, 20, white, m.name);
    const int cursorY = commandRowY(std::clamp(f.commandCursor, 0, 4));
    pf::drawImageStretched(80 - 62, cursorY - 8, 80 + 82, cursorY + 24, skin[kSkinBackground], true);
    for (int row = 0; row < 5; ++row) {
        // Grey is just the look: menuInput still stores 5 for this row, and the battle deals with
        // it.
        const unsigned colour = row == 4 && noEscape_ ? pf::makeColor(128, 128, 128) : white;
        pf::drawString(80, commandRowY(row), colour, kCommandTexts[row]);
        pf::drawImage(50, commandRowY(row) - 5, icons_[row], true);
    }
    pf::drawImageRotated(38, cursorY + 8, 1.0, 0.0, skin[kSkinCursor], true);
}

void CommandInput::drawWindows(const BattleFields& f) const {
    const PartyRecord& party = data_.party;
    if (f.phase != kPhaseCommandInput) return;
    if (f.actorIndex < 0 || f.actorIndex >= party.count()) return;
    const Battler& m = *party.members[static_cast<size_t>(f.actorIndex)];
    if (f.subWindowOpen == 1) drawTargets(f, m);
    if (f.subWindowOpen == 0 && f.menuCommand == kMenuSkill) drawSkillList(f, m);
    if (f.subWindowOpen == 0 && f.menuCommand == kMenuItem) drawItemList(f);
}

// A row takes two 16 px tiles, and four more hold the heading and the frame: 5 rows give 14 tiles,
// 224 px. The highlight is left out when the cursor is not on a shown row, as in an empty list.
void CommandInput::drawListWindow(int count, int first, int cursor) const {
    const WindowSkin& skin = skin_;
    const int shown = std::min(count, kListRows);
    drawWindowTranslucent(skin, kListX, kListY, kListColumns, 2 * shown + 4);
    if (cursor >= first && cursor < first + shown) {
        const int y = listRowY(cursor - first);
        pf::drawImageStretched(188, y - 8, 412, y + 24, skin[kSkinBackground], true);
        pf::drawImageRotated(208, y + 8, 1.0, 0.0, skin[kSkinCursor], true);
    }
    if (count > shown) {
        // A scroll bar just inside the right edge of the frame.
        const int top = listRowY(0) - 8;
        const int height = 32 * shown;
        pf::drawBox(408, top, 412, top + height, pf::makeColor(128, 128, 128), true);
        // Multiplying before dividing keeps the integer result exact enough for the bar to reach
        // the bottom. With 8 entries, first 3 and a height of 160, it runs from 60 to 160 below
        // the top.
        pf::drawBox(408, top + height * first / count, 412, top + height * (first + shown) / count,
                    pf::makeColor(255, 255, 255), true);
    }
}

void CommandInput::drawSkillList(const BattleFields& f, const Battler& m) const {
    const WindowSkin& skin = skin_;
    const SkillCatalog& skills = data_.skills;
    const unsigned white = pf::makeColor(255, 255, 255);
    const int rows = std::max(0, m.skillCount() - 1);
    // The scroll position is worked out from the cursor on each drawing, so there is no stored
    // offset to keep in step with the list.
    const int first = firstVisibleRow(f.listCursor, rows, kListRows);
    drawListWindow(rows, first, f.listCursor);
    pf::drawString(220, 64, white, "スキル名");
    pf::drawString(350, 64, white, "消費MP");
    for (int j = first; j < std::min(rows, first + kListRows); ++j) {
        const int y = listRowY(j - first);
        const int row = m.skills[static_cast<size_t>(j + 1)];
        const CatalogEntry* skill = skills.entryAt(row);
        const unsigned colour = skill && skill->targetType == 6 ? pf::makeColor(160, 160, 160) : white;
        pf::drawString(220, y, colour, skills.nameOf(row));
        pf::drawText(390, y, colour, "%d", skill ? skill->mpCost : 0);
    }
    drawWindowTranslucent(skin, 430, 50, 13, 11);
    pf::drawString(440, 65, white, "属性：");
    // With no row under the cursor this is -1, and the attribute icon is drawn only if the catalog
    // has an entry.
    const int row = rows > 0 && f.listCursor >= 0 && f.listCursor < rows ? m.skills[static_cast<size_t>(f.listCursor + 1)] : -1;
    if (const CatalogEntry* skill = skills.entryAt(row))
        pf::drawImageRotated(540, 75, 0.6, 0.0, attributeIcons_.icon(skill->attribute), true);
    MessageWindow description;
    prepareMessage(skills.descriptionOf(row), description, 11);
    drawMessageLines(440, 110, 255, description);
}

void CommandInput::drawItemList(const BattleFields& f) const {
    const WindowSkin& skin = skin_;
    const ItemCatalog& catalog = data_.items;
    const auto& items = data_.inventory.items;
    const unsigned white = pf::makeColor(255, 255, 255);
    const int n = static_cast<int>(items.size());
    if (n == 0) {
        drawWindow(skin, 180, 50, 15, 3);
        pf::drawString(200, 70, white, "アイテムはない");
        return;
    }
    const int first = firstVisibleRow(f.listCursor, n, kListRows);
    const int shown = std::min(n - first, kListRows);
    drawListWindow(n, first, f.listCursor);
    pf::drawString(220, 64, white, "アイテム名");
    pf::drawString(350, 64, white, "個数");
    for (int j = 0; j < shown; ++j) {
        const ItemCount& entry = items[static_cast<size_t>(first + j)];
        const int y = listRowY(j);
        // Greyed as in the skill list: what cannot be used in battle.
        const unsigned colour = usableInBattle(catalog, entry) ? white : pf::makeColor(160, 160, 160);
        pf::drawString(220, y, colour, catalog.nameOf(entry.item));
        pf::drawText(360, y, colour, "%d", entry.count);
    }
    drawWindowTranslucent(skin, 430, 50, 13, 6);
    if (f.listCursor >= 0 && f.listCursor < n) {
        MessageWindow description;
        prepareMessage(catalog.descriptionOf(items[static_cast<size_t>(f.listCursor)].item), description, 11);
        drawMessageLines(440, 65, 255, description);
    }
}

void CommandInput::drawTargets(const BattleFields& f, const Battler& m) const {
    const BattleRoster& roster = roster_;
    const WindowSkin& skin = skin_;
    const int members = roster.memberCount();
    const int size = roster.size();
    const unsigned white = pf::makeColor(255, 255, 255);
    const int mode = modeOf(m, f.targetMode);
    auto pointAt = [&](const Battler& c) { pf::drawImageRotated(c.spriteX, c.spriteY, 2.0, 0.0, pointer_.get(), true); };
    if (mode == 1) {
        for (int i = members; i < size; ++i) {
            const Battler& enemy = *roster.at(i);
            if (enemy.dead) continue;
            // The name centred above the picture, kept on the screen.
            const int w = pf::textWidth(enemy.name);
            // A name 100 px wide over an enemy at x 30 would start at -20 and is moved to 4. The
            // line below likewise keeps the names of tall enemies from rising above y 32.
            const int x = std::clamp(enemy.spriteX - w / 2, 4, pf::kScreenWidth - w - 4);
            const int y = std::max(32, enemy.spriteY - enemy.spriteHeight / 2 - 24);
            pf::setBlendMode(pf::Blend::Alpha, 160);
            pf::drawImageStretched(x - 6, y - 3, x + w + 6, y + 19, skin[kSkinBackground], true);
            pf::setBlendMode(pf::Blend::None);
            pf::drawString(x, y, white, enemy.name);
        }
        const int chosen = f.listCursor + members;
        if (chosen >= members && chosen < size) {
            const Battler& enemy = *roster.at(chosen);
            pointAt(enemy);
            // The reaction icon appears once the party has the analysis flag, and depends on the
            // attribute of the action being aimed. A reaction of 0 shows no icon.
            if (roster.party().analysisFlag) {
                const int reaction = expectedReaction(enemy, m.actionAttribute);
                if (reaction != 0) {
                    pf::setBlendMode(pf::Blend::Alpha, 128);
                    pf::drawImageRotated(enemy.spriteX - enemy.spriteWidth / 2 + 60, enemy.spriteY - enemy.spriteHeight / 2 + 60,
                                         2.0, 0.0, battleIcons_.reactionIcon(reaction), true);
                    pf::setBlendMode(pf::Blend::None);
                }
            }
        }
    } else if (mode == 2) {
        if (f.listCursor >= 0 && f.listCursor < members) pointAt(*roster.at(f.listCursor));
    } else if (mode == 3 || mode == 5) {
        // For modes 3 and 5 the kind of action decides which side is meant. The pointer is put on
        // that whole side, as the player picks no single target.
        const bool enemies = aimedAtEnemies(m, m.actionKind);
        for (int i = enemies ? members : 0; i < (enemies ? size : members); ++i) pointAt(*roster.at(i));
    } else if (mode == 7) {
        for (int i = 0; i < size; ++i) pointAt(*roster.at(i));
    }
}

}  // namespace bw
