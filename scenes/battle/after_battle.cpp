/*
 * Runs what follows a battle as a small state machine advanced once per frame. enterStep grants
 * the spoils, starts the gauge and hands the dialogs their member; inputStep lets the dialog of
 * the current state act; drawStep paints the result. The state number is also the index into the
 * dialog table, and the dialogs move it on through the reference they are given. After the gauge,
 * the members take their turns one by one, and a current member of -1 means that only the spoils
 * window and the fade out are left.
 */
#include "scenes/battle/after_battle.h"

#include <algorithm>
#include <limits>

#include "core/csv.h"
#include "rules/growth.h"
#include "rules/party.h"
#include "core/input.h"
#include "core/sound_list.h"
#include "core/window.h"
#include "rules/game_data.h"
#include "rules/game_state.h"
#include "scenes/shared/battle_backgrounds.h"
#include "scenes/shared/member_pictures.h"
#include "scenes/shared/time_keeper.h"
#include "scenes/shared/scene.h"

namespace bw {

namespace {

// Saturates instead of wrapping, so a large award on top of high experience stops at the int32
// limit and does not turn negative.
int32_t clampToInt(int64_t v) {
    return static_cast<int32_t>(std::clamp<int64_t>(v, std::numeric_limits<int32_t>::min(),
                                                    std::numeric_limits<int32_t>::max()));
}

}  // namespace

// With thresholds 100 and 300, experience 150 gives 50 / 200 * 200 = 50 pixels. Experience outside
// the two thresholds is held to an empty or a full bar, and thresholds that do not rise give 0,
// which also avoids dividing by zero.
int expBarWidth(const PartyMember& m) {
    const int64_t lo = expThreshold(m.level - 1);
    const int64_t hi = expThreshold(m.level);
    if (hi <= lo) return 0;
    const double w = static_cast<double>(m.exp - lo) / static_cast<double>(hi - lo) * 200.0;
    return static_cast<int>(std::clamp(w, 0.0, 200.0));
}

// The award is multiplied before it is divided, so the last step holds all of it: experience 100
// with an award of 10 gives 100, 102, 105, 107, 110. The values are fixed here once, and
// runGaugeStep only copies them.
void prepareGauge(PartyRecord& party, TimeKeeper& clock, ExpGaugeRecord& gauge) {
    const int64_t award = party.battleExp;
    const int members = party.count();
    gauge.expSteps.assign(static_cast<size_t>(members), {});
    for (int k = 0; k < members; ++k) {
        PartyMember& m = *party.members[static_cast<size_t>(k)];
        m.levelUpFlag = 0;
        for (int i = 0; i < 5; ++i)
            gauge.expSteps[static_cast<size_t>(k)][static_cast<size_t>(i)] =
                m.dead ? m.exp : clampToInt(static_cast<int64_t>(m.exp) + award * i / 4);
    }
    // The clock is the battle's own, so its settings are replaced before the first runGaugeStep
    // advances gaugeStep with it.
    clock.effectLength = 10;
    clock.clockLimit = 10;
    clock.ticksPerStep = 3;
    gauge.gaugeStep = 0;
}

// Steps 0 to 4 change nothing, steps 5 to 9 show entries 0 to 4, and 10 ends the gauge. Experience
// is assigned and not added, so several frames within one step do no harm.
bool runGaugeStep(PartyRecord& party, TimeKeeper& clock, ExpGaugeRecord& gauge) {
    clock.stepValue(gauge.gaugeStep);
    if (gauge.gaugeStep >= 10) return false;
    if (gauge.gaugeStep >= 5) {
        // Keeps the index inside expSteps should the party have grown since prepareGauge.
        const int members = std::min(party.count(), static_cast<int>(gauge.expSteps.size()));
        for (int k = 0; k < members; ++k)
            party.members[static_cast<size_t>(k)]->exp =
                gauge.expSteps[static_cast<size_t>(k)][static_cast<size_t>(gauge.gaugeStep - 5)];
    }
    return true;
}

// Meant to run once per battle; enterStep calls it only in kStateEntering. What is not granted
// keeps the default text of Spoils.
Spoils grantSpoils(GameData& data) {
    Spoils spoils;
    ItemCountList& inventory = data.inventory;
    const int drop = inventory.pendingDropItem;
    if (drop != -1 && data.items.hasRow(drop)) {
        const int held = findItem(inventory, drop);
        // A negative index means the party holds none yet. With 98 held the item is added, with 99
        // it is not and the text stays at its default.
        if (held < 0 || inventory.items[static_cast<size_t>(held)].count < 99) {
            addItem(inventory, drop, 1);
            spoils.itemText = data.items.nameOf(drop);
        }
    }
    MonadCatalog& monads = data.party.monads;
    // An empty text or a null first field means that no monad was dropped.
    if (!csv::isNull(csv::firstField(monads.pendingDrop)) && !monads.pendingDrop.empty()) {
        monads.load(monads.pendingDrop);
        spoils.monadText = monads.lastAddedName;
    }
    return spoils;
}

// ---- the gauge ---------------------------------------------------------------------

void ExpGauge::start() {
    prepareGauge(parts_.party, clock_, record_);
    animating_ = true;
}

// The level check follows the gauge step, so levels are tested against the experience just set.
// Decide counts only once the gauge has ended, so the animation cannot be skipped.
void ExpGauge::update(int& cursor, int& state) {
    (void)cursor;
    if (animating_) animating_ = runGaugeStep(parts_.party, clock_, record_);
    checkLevelUps(parts_.party, growth_);
    if (!animating_ && parts_.input.pressed(Button::Decide)) state = kStateGetSkill;
}

// Ignores the state, so the bars stay visible behind the later dialogs. Rows are 80 pixels apart:
// members 0, 1 and 2 start at y 160, 240 and 320.
void ExpGauge::drawFor(int cursor, int state) const {
    (void)cursor;
    (void)state;
    const unsigned white = pf::makeColor(255, 255, 255);
    drawWindow(parts_.skin, 80, 112, 30, 22);
    pf::drawString(96, 128, white, "経験値");
    const PartyRecord& party = parts_.party;
    for (int k = 0; k < party.count(); ++k) {
        const PartyMember& m = *party.members[static_cast<size_t>(k)];
        const int y = 160 + 80 * k;
        if (m.characterNumber != -1)
            pf::drawImageRotated(224, y + 16, 0.5, 0.0, pictures_.face(m.characterNumber, kFacePlain), true);
        pf::drawString(112, y, white, m.name);
        pf::drawText(112, y + 16, white, "LV:%d", m.level);
        pf::drawBox(288, y, 488, y + 32, pf::makeColor(128, 128, 128), true);
        // The grey box above is 200 pixels wide, the largest value expBarWidth returns.
        pf::drawBox(288, y, 288 + expBarWidth(m), y + 32, pf::makeColor(9, 237, 255), true);
        if (m.levelUpFlag) {
            pf::drawString(320, y, white, "LevelUP!!");
        } else {
            pf::drawText(320, y, pf::makeColor(80, 80, 80), "%d", m.exp);
        }
    }
}

// ---- the handler ----------------------------------------------------------------------

EndBattle::EndBattle(GameData& data, GameState& gameState, const SkillDialogParts& dialogs, TimeKeeper& battleClock,
                     const SoundList& bgm, const BattleBackgrounds& backgrounds, const MemberPictures& pictures)
    : data_(data),
      gameState_(gameState),
      input_(dialogs.input),
      skin_(dialogs.skin),
      bgm_(bgm),
      backgrounds_(backgrounds),
      gauge_(dialogs, battleClock, data.growth, pictures),
      getSkill_(dialogs),
      forgetSkill_(dialogs),
      forgetConfirm_(dialogs, true),
      denyConfirm_(dialogs, false) {
    // The position is the state number, so the order must match the kState constants. Entry 0 has
    // no dialog, and loops over the table have to start past it.
    table_ = {nullptr, &gauge_, &getSkill_, &forgetSkill_, &forgetConfirm_, &denyConfirm_};
}

// Covers the states without a table entry, which inputStep excludes by name before it indexes.
const SkillDialog* EndBattle::dialog() const {
    return state_ > 0 && state_ < static_cast<int>(table_.size()) ? table_[static_cast<size_t>(state_)] : nullptr;
}

// Has to run before inputStep in a frame: it turns kStateEntering into the gauge, and
// kStateBetween into the next member's first dialog.
void EndBattle::enterStep() {
    PartyRecord& party = data_.party;
    if (state_ == kStateEntering) {
        gameState_.fade.phase = 3;
        spoils_ = grantSpoils(data_);
        gauge_.start();
        current_ = party.count() > 0 ? 0 : -1;
        // Nobody to reward: straight to the spoils.
        if (current_ < 0) state_ = kStateBetween;
    }
    if (current_ >= 0 && (state_ == kStateEntering || state_ == kStateBetween)) {
        PartyMember* member = party.members[static_cast<size_t>(current_)].get();
        // Starts at 2 because the gauge at 1 serves the whole party. The first member is set
        // already on entering, since the gauge goes straight to kStateGetSkill without passing
        // kStateBetween.
        for (size_t s = 2; s < table_.size(); ++s) table_[s]->setMember(member);
        state_ = state_ == kStateBetween ? kStateGetSkill : kStateGauge;
    }
    spoilsShown_ = current_ < 0;
}

std::optional<SceneRequest> EndBattle::inputStep() {
    if (state_ != kStateBetween && state_ != kStateEntering) table_[static_cast<size_t>(state_)]->update(cursor_, state_);
    GameState& st = gameState_;
    // Tested before current_ is moved on below, so the press that closes the last member's dialog
    // does not also start the fade out in that frame.
    if (current_ < 0 && input_.pressed(Button::Decide)) st.fade.phase = 1;
    // The fade is started with phase 1 and the scene is left once it reads 2. Going back to
    // kStateEntering makes the next battle start from the beginning.
    if (st.fade.phase == 2) {
        state_ = kStateEntering;
        bgm_.stop(kVictoryMusic);
        return ToField{};
    }
    // A member's dialogs are over: the next member's start in the next frame.
    if (state_ == kStateBetween) {
        forgetSkill_.clearChoices();
        // In a party of three the index goes 0, 1, 2 and then -1. Once it is -1 it stays there,
        // and the state rests at kStateBetween until the fade is done.
        if (current_ >= 0 && ++current_ >= data_.party.count()) current_ = -1;
    }
    return std::nullopt;
}

FadeLook EndBattle::fadeLook() const {
    FadeLook look;
    look.in = FadeColour::White;
    return look;
}

// Dialogs are drawn in table order, so a later one lies over the gauge and earlier ones. Each gets
// the state, and the fade comes last to cover everything.
void EndBattle::drawStep(const ScreenFade& fade) const {
    const GameState& st = gameState_;
    backgrounds_.draw(st.backgroundIndex);
    drawWindow(skin_, 80, 16, 30, 6);
    if (spoilsShown_) {
        const unsigned white = pf::makeColor(255, 255, 255);
        drawWindow(skin_, 80, 16, 30, 6);
        pf::drawString(96, 32, white, "戦利品");
        pf::drawString(176, 32, white, "アイテム：" + spoils_.itemText);
        pf::drawString(176, 64, white, "モナド　：" + spoils_.monadText);
    }
    for (size_t s = 1; s < table_.size(); ++s) table_[s]->drawFor(cursor_, state_);
    fade.draw();
}

}  // namespace bw
