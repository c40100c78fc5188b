/*
 * Lets one party member exchange the monad they have equipped and shows what it teaches. update()
 * hands the entry at the cursor to chooseMonad(), which changes the catalog's equipped flags and
 * the member's equippedMonad together, or answers with a popup to toggle. draw() reads that state
 * afresh each frame and uses the two message windows to lay out its longer texts. armed_ starts
 * false and is cleared on leaving, so the decide press that picked the member does not also choose
 * a monad.
 */
#include "scenes/menu/monad_screen.h"

#include <algorithm>

#include "rules/monad_catalog.h"
#include "rules/party.h"
#include "scenes/shared/list_scroll.h"
#include "core/input.h"
#include "core/pattern_menu.h"
#include "rules/catalog.h"
#include "scenes/shared/member_pictures.h"
#include "platform/platform.h"

namespace bw {

namespace {
// The member who keeps the monad he is bound to.
constexpr const char* kBoundMember = "トート";
constexpr const char* kRefusal = "トート：私は結構です";
constexpr const char* kHelpText =
    "［モナドとは？］;"
    "神の英知が集約されたもの。可視化されたエネルギー体です。;　;"
    "[使い方];キャラに装備させ、レベルアップすることで"
    "新しいスキルを習得します。;";

unsigned white() { return pf::makeColor(255, 255, 255); }

// The teachings window and where its rows may stand.
constexpr int kTeachingsX = 400, kTeachingsY = 144, kTeachingsColumns = 15, kTeachingsRows = 16;
constexpr int kFirstTeachingY = 185;
constexpr int kTeachingSpacing = 30;
constexpr int kTextHeight = 16;
constexpr int kLastTeachingY = kTeachingsY + 16 * kTeachingsRows - 16 - kTextHeight;  // 368
}  // namespace

int teachingRowY(int index, int count) {
    int spacing = kTeachingSpacing;
    // Integer division rounds down, so the last row never passes kLastTeachingY. With 7 rows 183 /
    // 6 = 30 keeps the full spacing; with 8 rows 183 / 7 = 26 puts the last at 185 + 26 * 7 = 367.
    // A single row skips the division by zero.
    if (count > 1) spacing = std::min(kTeachingSpacing, (kLastTeachingY - kFirstTeachingY) / (count - 1));
    return kFirstTeachingY + spacing * index;
}

MonadChoice chooseMonad(MonadCatalog& monads, PartyMember& member, int index) {
    if (index < 0 || index >= monads.count()) return MonadChoice::Taken;
    CatalogEntry& entry = monads.entries[static_cast<size_t>(index)];
    if (entry.equipped) return MonadChoice::Taken;
    // Tested before the refusal, so トート can read the help too.
    if (entry.id == kMonadHelpId) return MonadChoice::HelpToggled;
    if (member.name == kBoundMember) return MonadChoice::RefusalToggled;
    // The catalog flag and the member's id have to change together: a flag left on the old monad
    // would keep it greyed out and closed to everybody, and one missing on the new monad would let
    // a second member take it.
    monads.setEquipped(member.equippedMonad, false);
    member.equippedMonad = entry.id;
    entry.equipped = 1;
    return MonadChoice::Equipped;
}

MonadScreen::Popup MonadScreen::popup() const {
    // The two flags are not on together: the cursor stands still while a popup is open, so the
    // next decide meets the same entry and toggles the same flag, and cancel clears both.
    if (helpShown_) return Popup::Help;
    if (refusalShown_) return Popup::Refusal;
    return Popup::None;
}

MonadScreen::Outcome MonadScreen::update(int& cursor, PartyMember& member) {
    const Input& input = input_;
    MonadCatalog& monads = monads_;
    if (popup() == Popup::None)
        stepCursor(cursor, monads.count(), input, Button::Down, Button::Up);
    const bool decide = input.pressed(Button::Decide);
    // Handled before decide, so a frame with both presses leaves without equipping anything.
    if (input.pressed(Button::Cancel)) {
        refusalShown_ = helpShown_ = false;
        clearMessage(popupText_);
        armed_ = false;
        return Outcome::Back;
    }
    if (decide && armed_) {
        switch (chooseMonad(monads, member, cursor)) {
            case MonadChoice::HelpToggled: helpShown_ = !helpShown_; break;
            case MonadChoice::RefusalToggled: refusalShown_ = !refusalShown_; break;
            case MonadChoice::Equipped:
            case MonadChoice::Taken: break;
        }
        // Both popups are laid out in popupText_ and draw() does not empty it, so that happens
        // here whenever one may have opened or closed.
        clearMessage(popupText_);
    }
    if (!decide) armed_ = true;
    return Outcome::Open;
}

void MonadScreen::draw(int cursor, const PartyMember& member) const {
    const WindowSkin& skin = skin_;
    const MonadCatalog& monads = monads_;
    const SkillCatalog& skills = skills_;

    drawWindow(skin, 0, 0, 10, 20);
    pf::drawImageRotated(70, 70, 1.0, 0.0, pictures_.face(member.characterNumber, kFacePlain), true);
    pf::drawString(30, 130, white(), member.name);

    drawWindow(skin, 160, 0, 15, 25);
    pf::drawString(180, 10, white(), "モナド一覧");
    const int count = monads.count();
    const int first = firstVisibleRow(cursor, count, kVisibleRows);
    for (int i = first; i < std::min(count, first + kVisibleRows); ++i) {
        const CatalogEntry& entry = monads.entries[static_cast<size_t>(i)];
        pf::drawString(220, 40 + 30 * (i - first), entry.equipped ? pf::makeColor(160, 160, 160) : white(),
                       entry.name);
    }
    if (count > 0) pf::drawImageRotated(208, 48 + 30 * (cursor - first), 1.0, 0.0, skin[kSkinCursor], true);
    if (count > kVisibleRows) {
        // The bar is 360 px tall and a row gets a whole number of pixels: 25 monads give a step of
        // 14, so the last row's piece ends at 30 + 25 * 14 = 380.
        const int step = 360 / count;
        pf::drawBox(380, 30, 390, 390, pf::makeColor(128, 128, 128), true);
        pf::drawBox(380, 30 + cursor * step, 390, 30 + (cursor + 1) * step, white(), true);
    }

    const int id = member.equippedMonad;
    drawWindow(skin, 400, 0, 15, 9);
    pf::drawString(420, 20, white(), "装備しているモナド");
    pf::drawString(420, 50, white(), monads.nameOfId(id));
    pf::drawString(420, 80, white(), "次に取得するスキル：");
    const int next = monads.nextSkill(id);
    pf::drawString(420, 110, white(), next < 0 ? std::string("---") : skills.nameOf(next));

    drawWindow(skin, kTeachingsX, kTeachingsY, kTeachingsColumns, kTeachingsRows);
    pf::drawString(420, 160, pf::makeColor(255, 128, 0), "習得スキル一覧 / 習得Lv");
    if (const CatalogEntry* monad = monads.findById(id)) {
        const WindowClip clip(kTeachingsX, kTeachingsY, kTeachingsColumns, kTeachingsRows);
        const int teachings = std::clamp(monad->teachingCount, 0, kMaxTeachings);
        for (int i = 0; i < teachings; ++i) {
            const Teaching& teaching = monad->teachings[static_cast<size_t>(i)];
            const int y = teachingRowY(i, teachings);
            pf::drawText(600, y, white(), "%d", teaching.level);
            // Skills still far ahead stay hidden.
            const bool known = member.level >= teaching.level || i <= monad->progress;
            // With a progress of 2, rows 0 and 1 are grey, row 2 is white and named at any level,
            // and later rows show their names once the member's level reaches theirs.
            const unsigned colour = i < monad->progress ? pf::makeColor(127, 127, 127) : white();
            pf::drawString(420, y, colour, known ? skills.nameOf(teaching.skill) : std::string("？？？"));
        }
    }

    drawWindow(skin, 160, 400, 30, 5);
    clearMessage(text_);
    prepareMessage(monads.descriptionOf(cursor), text_, 25);
    drawMessageLines(180, 410, 255, text_);

    if (refusalShown_) {
        drawWindow(skin, 150, 150, 15, 5);
        prepareMessage(kRefusal, popupText_, 10);
        drawMessageLines(180, 180, 255, popupText_);
    } else if (helpShown_) {
        drawWindow(skin, 150, 150, 20, 18);
        prepareMessage(kHelpText, popupText_, 15);
        drawMessageLines(180, 180, 255, popupText_);
    }
}

}  // namespace bw
