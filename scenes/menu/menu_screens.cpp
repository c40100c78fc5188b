/*
 * Draws the status, skill and item pages of the party menu and runs the panel that uses a skill or
 * an item on a member. The skill and item pages change nothing in the party or the bag: they move
 * the caller's cursor and report an Outcome. Spending happens in UsePanel::update, which needs
 * beginItem or beginSkill first to know what is being used. Where an armed_ flag is kept, a decide
 * press counts only after an update without one, so the press that opened a page does not also
 * choose something on it.
 */
#include "scenes/menu/menu_screens.h"

#include <algorithm>

#include "core/csv.h"
#include "rules/growth.h"
#include "scenes/menu/field_effects.h"
#include "scenes/shared/list_scroll.h"
#include "core/input.h"
#include "core/pattern_menu.h"
#include "rules/game_data.h"
#include "scenes/shared/member_pictures.h"

namespace bw {

namespace {
unsigned white() { return pf::makeColor(255, 255, 255); }
unsigned grey() { return pf::makeColor(160, 160, 160); }

int partySize(const PartyRecord& party) {
    return party.count();
}

// The bar behind a value: a grey box for the whole width, then a coloured
// one for the value.
void drawBar(int x, int y, int width, int filled, unsigned colour) {
    pf::drawBox(x, y, x + width, y + 20, pf::makeColor(80, 80, 80), true);
    // A value of 0 or less leaves the grey box alone. The coloured box is not limited to the width
    // here, so a larger value runs past the grey one.
    if (filled > 0) pf::drawBox(x, y, x + filled, y + 20, colour, true);
}
}  // namespace

const char* affinityLabel(int code) {
    // The code is the index into this table, 0 to 4; a code outside it shows the same dash as 0.
    static constexpr const char* kLabels[5] = {"-", "反", "無", "半", "弱"};
    return code >= 0 && code < 5 ? kLabels[code] : "-";
}

// ---- status ------------------------------------------------------------------

void StatusScreen::draw(const PartyMember& member) const {
    const WindowSkin& skin = skin_;
    drawWindow(skin, 160, 0, 30, 30);
    {
        // The picture is kept inside the window's frame. The clip lives only in this block, so the
        // text that follows is drawn without it.
        const WindowClip clip(160, 0, 30, 30);
        pf::drawImageRotated(kPictureX, kPictureY, 1.0, 0.0, pictures_.standing(member.characterNumber), true);
    }
    pf::drawString(180, 20, white(), member.name);
    pf::drawText(180, 40, white(), "Level:%d", member.level);
    // Shows what is still missing: a threshold of 100 with 40 points earned gives 60. The cast
    // makes the argument match %lld.
    pf::drawText(180, 70, white(), "次のレベルまでの経験値:%lld",
                 static_cast<long long>(expThreshold(member.level) - member.exp));
    pf::drawString(280, 40, white(), "ステータス:");

    const MemberPictures& pictures = pictures_;
    if (member.dead) pf::drawImageRotated(392, 48, 1.0, 0.0, pictures.badStatusIcon(kBadStatusIconDeath), true);
    int iconX = 392;
    for (int icon : statusIconsOf(member, false)) {
        pf::drawImageRotated(iconX, 48, 1.0, 0.0, pictures.badStatusIcon(icon), true);
        // Further icons go to the right in steps of 32 pixels: 392, 424, 456.
        iconX += 32;
    }

    // A maximum of 0 shows the grey bar alone.
    pf::drawText(180, 100, white(), "HP:%d/%d", member.hp, member.maxHp);
    drawBar(180, 120, 150, barWidth(member.hp, member.maxHp, 150), pf::makeColor(0, 255, 0));
    pf::drawText(180, 160, white(), "MP:%d/%d", member.mp, member.maxMp);
    drawBar(180, 180, 150, barWidth(member.mp, member.maxMp, 150), pf::makeColor(255, 128, 64));

    drawWindow(skin, 170, 210, 14, 6);
    pf::drawString(180, 220, white(), "耐属性");
    for (int k = 0; k < kAttributeCount; ++k) {
        const int x = 180 + 25 * k;
        pf::drawImageRotated(x + 10, 250, 0.6, 0.0, icons_.icon(k), true);
        pf::drawString(x, 270, white(), affinityLabel(member.attributeAffinity[static_cast<size_t>(k)]));
    }

    struct Line {
        const char* label;
        int value;
        int y;
    };
    const Line statistics[5] = {{"力", member.strength, 315},
                                {"体", member.vitality, 340},
                                {"魔", member.magic, 365},
                                {"速", member.speed, 390},
                                {"運", member.luck, 415}};
    for (const Line& line : statistics) {
        pf::drawText(180, line.y, white(), "%s:%d", line.label, line.value);
        // The bars are not cut off above 100, only at the window's frame.
        const WindowClip clip(160, 0, 30, 30);
        // The scale is 1.5 pixels a point: 50 gives 75 pixels, 100 fills the grey box of 150, and
        // 200 gives 300. Negative values count as 0.
        drawBar(230, line.y, 150, static_cast<int>(std::max(0, line.value) / 100.0 * 150), pf::makeColor(0, 255, 0));
    }

    drawWindow(skin, 400, 295, 7, 11);
    const Line derived[6] = {{"攻撃", member.attack, 315},      {"魔法", member.magicAttack, 340},
                             {"防御", member.defence, 365},     {"魔防", member.magicDefence, 390},
                             {"命中", member.accuracy, 415},    {"回避", member.evasion, 440}};
    for (const Line& line : derived) pf::drawText(420, line.y, white(), "%s:%d", line.label, line.value);
}

// ---- skills ------------------------------------------------------------------

int SkillScreen::listedSkill(const PartyMember& member, int cursor) {
    const int node = cursor + 1;  // the first skill is never listed
    // Cursor 0 is skills[1]. With 4 skills the cursors 0 to 2 give a skill and 3 gives -1, the
    // mark for no skill, which is also the result for a member with one skill or none.
    return cursor >= 0 && node < member.skillCount() ? member.skills[static_cast<size_t>(node)] : -1;
}

bool SkillScreen::usable(const PartyMember& member, int skill) const {
    const CatalogEntry* entry = skills_.entryAt(skill);
    // Both conditions are tested again by useSkillOnMember when the skill is used, since the
    // caster's MP may fall below the cost while the panel is open.
    return entry && member.mp >= entry->mpCost && skillFieldEffect(entry->actionKind) != FieldEffect::None;
}

SkillScreen::Outcome SkillScreen::update(int& cursor, const PartyMember& member) {
    const Input& input = input_;
    // The unlisted first skill is taken off; a member without skills would otherwise give -1 rows.
    const int listed = std::max(0, member.skillCount() - 1);
    stepCursor(cursor, listed, input, Button::Down, Button::Up);
    const bool decide = input.pressed(Button::Decide);
    // Cancel is tested before decide, so it wins when both are pressed in the same update.
    if (input.pressed(Button::Cancel)) {
        armed_ = false;
        clearMessage(description_);
        return Outcome::Back;
    }
    if (decide && armed_) {
        const int skill = listedSkill(member, cursor);
        // A skill that cannot be used now leaves the page open and armed, so the player can move
        // on and decide again at once.
        if (skill >= 0 && usable(member, skill)) {
            chosen_ = skill;
            armed_ = false;
            return Outcome::Chosen;
        }
    }
    // Reached with a decide press only when nothing was chosen; then armed_ keeps its value, and
    // an update without the press sets it.
    if (!decide) armed_ = true;
    return Outcome::Open;
}

void SkillScreen::draw(int cursor, const PartyMember& member) const {
    const WindowSkin& skin = skin_;
    const SkillCatalog& skills = skills_;
    drawWindow(skin, 160, 0, 30, 30);
    drawWindow(skin, 160, 0, 15, 18);
    pf::drawImageRotated(500, 100, 1.0, 0.0, pictures_.face(member.characterNumber, kFacePlain), true);
    pf::drawString(470, 170, white(), member.name);
    pf::drawText(470, 200, white(), "MP:%d / %d", member.mp, member.maxMp);
    const int listed = std::max(0, member.skillCount() - 1);
    for (int j = 0; j < listed; ++j) {
        const int skill = listedSkill(member, j);
        // The colour follows the kind of action alone. A skill that costs more MP than the member
        // has is still white, although usable refuses it.
        const bool usableKind = skillFieldEffect(skills.actionKindOf(skill)) != FieldEffect::None;
        pf::drawString(220, 30 + 30 * j, usableKind ? white() : grey(), skills.nameOf(skill));
    }
    if (listed > 0) pf::drawImageRotated(208, 38 + 30 * cursor, 1.0, 0.0, skin[kSkinCursor], true);

    drawWindow(skin, 160, 288, 30, 12);
    // A cursor outside the list gives -1. Without a catalogue entry the attribute icon is left out
    // and the cost is shown as 0.
    const int skill = listedSkill(member, cursor);
    const CatalogEntry* entry = skills.entryAt(skill);
    // The text is built anew at each draw for the skill under the cursor, so moving the cursor
    // needs no update of the description elsewhere.
    clearMessage(description_);
    prepareMessage(skills.descriptionOf(skill), description_, 25);
    drawMessageLines(200, 304, 255, description_);
    pf::drawString(200, 336, white(), "属性：");
    if (entry) pf::drawImageRotated(300, 346, 1.0, 0.0, icons_.icon(entry->attribute), true);
    pf::drawText(200, 410, white(), "消費MP：%d", entry ? entry->mpCost : 0);
}

// ---- items -------------------------------------------------------------------

bool ItemScreen::usable(int index) const {
    const ItemCountList& bag = bag_;
    // The index is a position in the bag, not a catalogue row; the row is read from the bag entry.
    // The count is not looked at here: useItemOnMember refuses an entry whose count is 0.
    if (index < 0 || index >= static_cast<int>(bag.items.size())) return false;
    const CatalogEntry* item = items_.entryAt(bag.items[static_cast<size_t>(index)].item);
    return item && itemFieldEffect(item->actionKind) != FieldEffect::None;
}

ItemScreen::Outcome ItemScreen::update(int& cursor) {
    const Input& input = input_;
    const int count = static_cast<int>(bag_.items.size());
    stepCursor(cursor, count, input, Button::Down, Button::Up);
    if (input.pressed(Button::Cancel)) return Outcome::Back;
    // An item that does nothing here (an attack, a charm) is not spent.
    if (input.pressed(Button::Decide) && usable(cursor)) return Outcome::Chosen;
    return Outcome::Open;
}

void ItemScreen::draw(int cursor) const {
    const WindowSkin& skin = skin_;
    const ItemCountList& bag = bag_;
    const ItemCatalog& items = items_;
    drawWindow(skin, 160, 0, 30, 25);
    pf::drawString(180, 10, white(), "アイテム一覧");
    const int count = static_cast<int>(bag.items.size());
    if (count == 0) {
        pf::drawString(220, 40, white(), "アイテムはない");
    } else {
        // Rows and cursor are both placed relative to the first visible entry. If that is entry 3,
        // entry 5 is drawn at 40 + 30 x 2 = 100 and a cursor on it at 108. Changing one without
        // the other would make the cursor point at the wrong item.
        const int first = firstVisibleRow(cursor, count, kVisibleRows);
        for (int i = first; i < std::min(count, first + kVisibleRows); ++i) {
            const ItemCount& entry = bag.items[static_cast<size_t>(i)];
            const int y = 40 + 30 * (i - first);
            const unsigned colour = usable(i) ? white() : grey();
            pf::drawString(220, y, colour, items.nameOf(entry.item));
            pf::drawText(400, y, colour, "%d個", entry.count);
        }
        pf::drawImageRotated(208, 48 + 30 * (cursor - first), 1.0, 0.0, skin[kSkinCursor], true);
    }
    drawWindow(skin, 160, 400, 30, 5);
    // An empty bag gives -1 instead of reading an entry that does not exist.
    const int item = cursor >= 0 && cursor < count ? bag.items[static_cast<size_t>(cursor)].item : -1;
    clearMessage(description_);
    prepareMessage(items.descriptionOf(item), description_, 25);
    drawMessageLines(180, 410, 255, description_);
}

// ---- using a skill or an item ------------------------------------------------

void UsePanel::beginItem(int index) {
    // index_ is shared by both uses: a bag position for an item, a catalogue row for a skill.
    // usingItem_ tells which one it holds, so the two must be set together.
    usingItem_ = true;
    index_ = index;
    // The decide press that chose the item may still be down in the panel's first update; unarmed,
    // the panel does not spend an item on it.
    armed_ = false;
}

void UsePanel::beginSkill(int caster, int skill) {
    usingItem_ = false;
    caster_ = caster;
    index_ = skill;
    armed_ = false;
}

bool UsePanel::reachesAll() const {
    // An item acts on one member whatever its entry says; only a skill can reach the whole party.
    return !usingItem_ && data_.skills.targetTypeOf(index_) == kTargetAllMembers;
}

UsePanel::Outcome UsePanel::update(int& cursor) {
    const Input& input = input_;
    GameData& data = data_;
    const bool decide = input.pressed(Button::Decide);
    stepCursor(cursor, partySize(data.party), input, Button::Down, Button::Up);
    if (input.pressed(Button::Cancel)) {
        armed_ = false;
        // Items used up leave the list only now.
        if (usingItem_) removeEmptyItems(data.inventory);
        return Outcome::Back;
    }
    // The panel stays open and armed after a use, so each further press uses the same thing again.
    // When the item or the MP has run out, the call returns false and changes nothing, which is
    // why the result is not needed here.
    if (decide && armed_) {
        if (usingItem_) {
            useItemOnMember(data.party, data.items, data.inventory, index_, cursor);
        } else {
            // For a skill that reaches every member the cursor has no influence on who is helped.
            useSkillOnMember(data.party, data.skills, caster_, index_, cursor);
        }
    }
    if (!decide) armed_ = true;
    return Outcome::Open;
}

void UsePanel::draw() const {
    const GameData& data = data_;
    drawWindow(skin_, 0, 0, 10, 20);
    if (usingItem_) {
        const ItemCountList& bag = data.inventory;
        const bool present = index_ >= 0 && index_ < static_cast<int>(bag.items.size());
        // A position outside the bag is replaced by item -1 with count 0, so the lines below need
        // no test of their own. An item just used up is still present and shows 0.
        const ItemCount entry = present ? bag.items[static_cast<size_t>(index_)] : ItemCount{-1, 0};
        pf::drawString(10, 50, white(), "アイテム：");
        pf::drawString(10, 80, white(), data.items.nameOf(entry.item));
        pf::drawString(10, 130, white(), "所持数：");
        pf::drawText(110, 130, white(), "%d", entry.count);
        return;
    }
    const PartyRecord& party = data.party;
    // Without a valid caster only the empty window is drawn, because the lines below read the
    // member directly.
    if (caster_ < 0 || caster_ >= partySize(party)) return;
    const PartyMember& caster = *party.members[static_cast<size_t>(caster_)];
    pf::drawImageRotated(70, 70, 1.0, 0.0, pictures_.face(caster.characterNumber, kFacePlain), true);
    pf::drawString(10, 130, white(), "使用者：");
    pf::drawString(20, 150, white(), caster.name);
    pf::drawText(20, 170, white(), "MP:%d / %d", caster.mp, caster.maxMp);
    pf::drawString(10, 210, white(), "スキル：");
    pf::drawString(20, 230, white(), data.skills.nameOf(index_));
}

}  // namespace bw
