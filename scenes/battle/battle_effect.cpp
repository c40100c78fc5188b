/*
 * Presents one action at a time on the battle clock. recordAction places the hits, prepare looks
 * up the name, animation and sound and starts the clock, afterClock fires the sounds, the draw
 * calls show whatever falls in the current tick's window, and checkOutcome hands the phase back to
 * the action turn. Every hit runs the same timetable shifted by its own delay, which keeps sounds,
 * animation and numbers in step. recordAction has to come before prepare, which needs the hit
 * count for the length and clears the actor's item mark.
 */
#include "scenes/battle/battle_effect.h"

#include <algorithm>

#include "scenes/battle/battle_fields.h"
#include "rules/battle_random.h"
#include "core/csv.h"
#include "rules/party.h"
#include "core/sound_list.h"
#include "core/window.h"
#include "rules/game_data.h"
#include "scenes/shared/time_keeper.h"

namespace bw {

namespace {

constexpr int kAttributeShiftAnimation = 30;

struct Message {
    int key;
    const char* text;
};
const Message kMessages[] = {
    {49, "攻撃力が上がった"},
    {50, "防御力が上がった"},
    {51, "素早さが上がった"},
    {52, "攻撃力が下がった"},
    {53, "防御力が下がった"},
    {54, "素早さが下がった"},
    {100, "毒ダメージ"},
    {77, "敵味方の補助効果がなくなった"},
    {84, "耐性・弱点が変わった"},
    {98, "全てのステータスが上がった"},
    {96, "全てのステータスが下がった"},
    {97, "即死を回避するバリアを展開した"},
    {99, "魔法を反射するバリアを展開した"},
};

void loadDigits(const char* file, std::array<pf::OwnedImage, 10>& digits) {
    std::array<int, 10> handles;
    // A tile the load does not fill keeps -1 as its handle.
    handles.fill(-1);
    pf::loadImageTiles(csv::dataPath(file), 10, 10, 1, 20, 30, handles.data());
    for (size_t d = 0; d < digits.size(); ++d) digits[d].reset(handles[d]);
}

}  // namespace

EffectEntry effectEntryOf(const Battler& actor) {
    // For an item chosenEntry is already the catalog row; a skill goes through the actor's own
    // list below. An index outside that list gives row -1.
    if (actor.itemUsed == 1) return {true, actor.chosenEntry};
    const int e = actor.chosenEntry;
    if (e == kRegenerationEntry || e == kPoisonEntry || e == kAttributeShiftEntry) return {false, e};
    if (e >= 0 && e < actor.skillCount()) return {false, actor.skills[static_cast<size_t>(e)]};
    return {false, -1};
}

std::string bannerMessage(int actionKind, int messageKey, bool noFurtherEffect) {
    const bool step = actionKind == kKindStatusStep || actionKind == kKindUpDown;
    if (step && noFurtherEffect) return "これ以上は効果がない";
    if (!step && actionKind != kKindDeathGuard && actionKind != kKindChangeAttribute && actionKind != kKindMagicReflect)
        return "";
    for (const Message& m : kMessages)
        if (m.key == messageKey) return m.text;
    return "";
}

std::string shownDigits(int value) {
    // Widened before the sign is turned, because negating the smallest int would overflow.
    long long v = value < 0 ? -static_cast<long long>(value) : value;
    // Only the last four digits survive: 12345 becomes "2345", 10007 becomes "7" and 10000 becomes
    // "0".
    v %= 10000;
    std::string digits = std::to_string(v);
    return digits;
}

BattleEffect::BattleEffect(const GameData& data, TimeKeeper& battleClock, BattleIcons& icons, const SoundList& se,
                           const WindowSkin& skin)
    : data_(data),
      clock_(battleClock),
      icons_(icons),
      se_(se),
      skin_(skin),
      miss_(pf::loadImage(csv::dataPath("paint/11battle/miss.png"))) {
    loadDigits("paint/11battle/number0.png", damageDigits_);
    loadDigits("paint/11battle/number1.png", healingDigits_);
    frames_.fill(-1);
}

void BattleEffect::recordAction(const ActionRecord& record, const Battler& actor) {
    const EffectEntry e = effectEntryOf(actor);
    const CatalogEntry* entry = e.item ? data_.items.entryAt(e.row) : data_.skills.entryAt(e.row);
    const bool shift = !e.item && actor.chosenEntry == kAttributeShiftEntry;
    const int animation = shift ? kAttributeShiftAnimation : (entry ? entry->effectGraphic : 0);
    const bool screenWide = icons_.isScreenWide(animation);
    const int code = record.targetCode;
    // Keeps the count within hits_, which the drawing loops index without a further check.
    hitCount_ = std::clamp(record.hitCount, 0, kMaxHits);
    for (int i = 0; i < hitCount_; ++i) {
        const HitRecord& r = record.hits[static_cast<size_t>(i)];
        Hit& hit = hits_[static_cast<size_t>(i)];
        hit = Hit{};
        if (screenWide) {
            if (code == kTargetEveryone) {
                hit.x = 320;
                hit.y = 270;
            } else {
                hit.x = 320;
                hit.y = r.targetIsEnemy ? 200 : 340;
            }
        } else if (code == kTargetRandom) {
            // For a non-negative roll the offset is one of -50, -30, -10, 10 or 30. Both axes take
            // the same value, so repeated hits on one target scatter along a diagonal.
            const int d = (rollSecond(i) % 5) * 20 - 50;
            hit.x = r.targetX + d;
            hit.y = r.targetY + d;
        } else {
            hit.x = r.targetX;
            hit.y = r.targetY;
        }
        // Hits start five ticks apart: the third one has a delay of 10.
        hit.delay = 5 * i;
        hit.reactionX = r.targetX;
        hit.reactionY = r.targetY;
        hit.reaction = r.reaction;
        // The result can stand elsewhere than the animation: a reflected hit and a side-wide
        // action put their numbers at the shown position.
        const bool onShown = r.reaction == kReactionReflect || code == kTargetSide;
        hit.resultX = onShown ? r.shownX : hit.x;
        hit.resultY = onShown ? r.shownY : hit.y;
        hit.hpChange = r.hpChange;
        hit.mpChange = r.mpChange;
        hit.resultKind = r.resultKind;
        hit.changeKind = r.changeKind;
    }
}

void BattleEffect::prepare(BattleFields& f, Battler* actor) {
    TimeKeeper& tk = clock_;
    if (f.phase == kPhaseShowingResult && !started_) {
        started_ = true;
        tk.clock = 0;
        messageKey_ = 0;
        // Has to be read before itemUsed is cleared on the next line, since that mark decides
        // whether chosenEntry means an item row or a skill index.
        EffectEntry e = actor ? effectEntryOf(*actor) : EffectEntry{};
        if (actor && e.item) actor->itemUsed = 0;
        const CatalogEntry* entry = e.item ? data_.items.entryAt(e.row) : data_.skills.entryAt(e.row);
        const bool shift = actor && !e.item && actor->chosenEntry == kAttributeShiftEntry;
        effectName_ = entry ? entry->name : std::string("NULL");
        effectGraphic_ = shift ? kAttributeShiftAnimation : (entry ? entry->effectGraphic : 0);
        frameCount_ = effectGraphic_ != -1 ? icons_.frameCount(effectGraphic_) : 0;
        messageKey_ = entry ? entry->id : 0;
        soundNumber_ = entry ? entry->soundEffect : 0;
        effectHue_ = entry ? entry->effectHue : -1;
        frames_ = icons_.tintedFrames(effectGraphic_, effectHue_);
        screenWide_ = icons_.isScreenWide(effectGraphic_);
        soundPlayed_.fill(false);
        tk.shownHit = -1;
        // Long enough for the last hit's numbers. With 3 hits and 10 frames they vanish at tick 10
        // + 10 + 21 = 41, and the first length is 15 + 10 + 24 = 49.
        tk.start(5 * hitCount_ + frameCount_ + 24, 5 * hitCount_ + frameCount_ + 29, 3);
    } else if (f.ending == 0 && f.phase >= kPhaseVictory && !started_) {
        started_ = true;
        tk.clock = 0;
        // With no hits, -19 frames fit the length formula above: -19 + 24 = 5 and -19 + 29 = 10,
        // the values passed to start.
        frameCount_ = -19;
        hitCount_ = 0;
        tk.start(5, 10, 3);
    }
}

void BattleEffect::update(int phase) {
    if (phase == kPhaseCommandInput || phase == kPhaseActionTurn) return;
    clock_.step();
}

// A screen-wide animation is drawn and heard once, however many targets it has; with no hits the
// result is still 0.
int BattleEffect::animatedHits() const { return screenWide_ ? std::min(1, hitCount_) : hitCount_; }

void BattleEffect::afterClock(int phase) {
    if (phase != kPhaseShowingResult) return;
    TimeKeeper& tk = clock_;
    const int c = tk.clock;
    for (int i = 0; i < animatedHits(); ++i) {
        const Hit& hit = hits_[static_cast<size_t>(i)];
        // The clock stands on each tick for three frames: one sound per hit.
        if (c == hit.delay + 7 && !soundPlayed_[static_cast<size_t>(i)]) {
            se_.playOnce(soundNumber_);
            soundPlayed_[static_cast<size_t>(i)] = true;
        }
    }
    for (int i = 0; i < hitCount_; ++i) {
        const Hit& hit = hits_[static_cast<size_t>(i)];
        // Windows last ten ticks but start five apart, so they overlap and the later hit wins.
        // With 10 frames, hit 0 covers ticks 21 to 30 and hit 1 takes over at 26.
        if (c >= hit.delay + frameCount_ + 11 && c < hit.delay + frameCount_ + 21) tk.shownHit = i;
    }
}

void BattleEffect::drawBanner(const std::string& text) const {
    // The width follows the byte count. 12 bytes give a = 6 and b = 3, so the box runs from x =
    // 224 to 416, centred on 320, and the text starts at 272.
    const int a = static_cast<int>(text.size()) / 2;
    const int b = a / 2;
    const int x = (10 - b) * 32;
    pf::drawImageStretched(x, 25, x + 32 * a, 57, skin_[kSkinBackground], true);
    drawWindowFrame(skin_, x, 25, 2 * a, 2);
    pf::drawString((20 - b) * 16, 32, pf::makeColor(255, 255, 255), text);
}

void BattleEffect::drawNumber(int x, int y, int value) const {
    // The sign only picks the digit set: negative changes are healing. No minus is drawn.
    const std::array<pf::OwnedImage, 10>& digits = value >= 0 ? damageDigits_ : healingDigits_;
    const std::string shown = shownDigits(value);
    for (size_t j = 0; j < shown.size(); ++j)
        pf::drawImageRotated(x + 20 * static_cast<int>(j), y, 1.0, 0.0, digits[static_cast<size_t>(shown[j] - '0')].get(), true);
}

void BattleEffect::draw(int phase) const {
    if (phase != kPhaseShowingResult) return;
    const int c = clock_.clock;
    const int F = frameCount_;
    // "NULL" stands for an action without a catalog entry, which gets no banner.
    if (effectName_ != "NULL" && c < F + 7) drawBanner(effectName_);
    for (int i = 0; i < animatedHits(); ++i) {
        const Hit& hit = hits_[static_cast<size_t>(i)];
        if (c >= hit.delay + 7 && c < hit.delay + F + 7) {
            // The animation starts seven ticks after the hit's delay. The upper bound protects
            // frames_ if an animation reports more frames than the array holds.
            const int f = c - hit.delay - 7;
            if (f >= 0 && f < kMaxEffectFrames) pf::drawImageRotated(hit.x, hit.y, 2.0, 0.0, frames_[static_cast<size_t>(f)], true);
        }
    }
}

void BattleEffect::drawResults(int phase, const Battler* actor) const {
    if (phase != kPhaseShowingResult) return;
    const int c = clock_.clock;
    const int F = frameCount_;
    // The badges stand over the animation they come with.
    for (int i = 0; i < hitCount_; ++i) {
        const Hit& hit = hits_[static_cast<size_t>(i)];
        if (hit.reaction != 0 && c >= hit.delay + 7 && c < hit.delay + F + 7)
            pf::drawImageRotated(hit.reactionX, hit.reactionY, 2.0, 0.0, icons_.reactionIcon(hit.reaction), true);
    }
    for (int i = 0; i < hitCount_; ++i) {
        const Hit& hit = hits_[static_cast<size_t>(i)];
        if (c < hit.delay + F + 11 || c >= hit.delay + F + 21) continue;
        if (hit.resultKind == kResultNumbers) {
            // Kind 0 shows HP, 1 shows MP and 2 shows both, with MP 32 pixels lower so they do not
            // overlap.
            if (hit.changeKind == 0 || hit.changeKind == 2) drawNumber(hit.resultX, hit.resultY, hit.hpChange);
            if (hit.changeKind == 1 || hit.changeKind == 2) drawNumber(hit.resultX, hit.resultY + 32, hit.mpChange);
        } else if (hit.resultKind == kResultMissed) {
            pf::drawImageRotated(hit.resultX, hit.resultY, 1.0, 0.0, miss_.get(), true);
        }
        if (actor) {
            // Uses the same place as the name banner, which is gone by tick F + 7, while the first
            // result appears at F + 11.
            const std::string text = bannerMessage(actor->actionKind, messageKey_, data_.party.noFurtherEffect != 0);
            if (!text.empty()) drawBanner(text);
        }
    }
}

void BattleEffect::checkOutcome(BattleFields& f, Battler* actor) {
    TimeKeeper& tk = clock_;
    // The clock may stand on this tick for several frames, but the changes below close the branch
    // at once, and prepare resets the clock before the next display reaches this check.
    if (tk.clock != tk.effectLength + 5) return;
    if (f.phase == kPhaseShowingResult) {
        se_.stop(soundNumber_);
        f.phase = kPhaseActionTurn;
        if (actor) {
            actor->chosenEntry = 0;
            actor->command = kCommandActed;
        }
        started_ = false;
        frameCount_ = 0;
        tk.shownHit = -1;
    } else if (f.ending == 0 && f.phase >= kPhaseVictory) {
        frameCount_ = 0;
        // A non-zero ending also keeps prepare from starting the pause again.
        f.ending = 1;
        started_ = false;
    }
}

}  // namespace bw
