/*
 * Runs the visible side of the enemies: loads their pictures, takes the shown hits off their HP,
 * and plays and draws their defeat. Hits come from the shared hit table and timing from the shared
 * battle clock, which applyHits also lengthens when an enemy falls. It stamps the start of the
 * defeat in deathStart_; afterClock plays the sound and ends the sequence, and draw works out the
 * flashes from that same stamp. With the story battle's music there is no flash, and the enemy
 * vanishes with a sound when the effect ends.
 */
#include "scenes/battle/enemy.h"

#include <algorithm>

#include "scenes/battle/battle_fields.h"
#include "core/csv.h"
#include "rules/battle_roster.h"
#include "rules/party.h"
#include "core/sound_list.h"
#include "scenes/shared/battle_icons.h"
#include "scenes/shared/time_keeper.h"

namespace bw {

namespace {

// The hue of a bad status tint: poison, paralysis, confusion; -1 none.
int tintHueOf(const Battler& enemy) {
    // One tint is shown at a time: poison hides paralysis, and paralysis hides confusion.
    if (enemy.poisoned) return 90;
    if (enemy.paralysed) return 60;
    if (enemy.confused) return 45;
    return -1;
}

// A flash that rises by 20 per tick to full and falls again from tick 13.
int flashOpacity(int tick) {
    // Tick 12 gives 240, tick 13 the full 255, tick 25 gives 15 and tick 26 gives 0, so one flash
    // lasts 26 ticks.
    if (tick < 13) return std::min(255, 20 * tick);
    return std::max(0, 255 - 20 * (tick - 13));
}

void fill(unsigned colour, int opacity) {
    if (opacity <= 0) return;
    pf::setBlendMode(pf::Blend::Alpha, opacity);
    pf::drawBox(0, 0, pf::kScreenWidth, pf::kScreenHeight, colour, true);
    pf::setBlendMode(pf::Blend::None);
}

}  // namespace

Enemy::Enemy(BattleRoster& roster, HitTable& hits, TimeKeeper& battleClock, const SoundList& se,
             const BattleIcons& icons, ItemCountList& inventory)
    : roster_(roster),
      hits_(hits),
      clock_(battleClock),
      se_(se),
      icons_(icons),
      inventory_(inventory),
      focus_("paint/11battle/focus.png", 5, 5, 120, 120) {
    // -1 marks a copy that has not been tinted yet.
    copyHue_.fill(-1);
}

EnemyGroup Enemy::loadGroup(const std::string& path) {
    EnemyGroup group = loadEnemyGroup(roster_, inventory_, path);
    for (int k = 0; k < kMaxEnemies; ++k) {
        const std::string& picture = group.pictures[static_cast<size_t>(k)];
        const bool none = picture.empty() || csv::isNull(picture);
        pictures_[static_cast<size_t>(k)].reset(none ? -1 : pf::loadImage(csv::dataPath(picture)));
        // Loaded a second time because tinting changes the image itself; the first one keeps the
        // untouched look for when the bad status ends.
        copies_[static_cast<size_t>(k)].reset(none ? -1 : pf::loadImage(csv::dataPath(picture)));
        copyHue_[static_cast<size_t>(k)] = -1;
    }
    // Pictures are found by enemyIndex rather than by list position, which can shift when fallen
    // enemies are removed. The sizes are filled in before the enemies are placed.
    for (int k = 0; k < roster_.enemyCount(); ++k) {
        Battler& enemy = *roster_.enemy(k);
        int w = 0, h = 0;
        if (enemy.enemyIndex >= 0 && enemy.enemyIndex < kMaxEnemies)
            pf::getImageSize(pictures_[static_cast<size_t>(enemy.enemyIndex)].get(), &w, &h);
        enemy.spriteWidth = w;
        enemy.spriteHeight = h;
    }
    placeEnemies(roster_);
    musicTrack_ = group.music;
    dying_ = false;
    deathStart_ = 0;
    burstPlayed_ = false;
    lastHit_ = -1;
    taken_ = false;
    se_.stop(kSeEnemyVanish);
    hits_.reset();
    return group;
}

void Enemy::applyHits() {
    TimeKeeper& tk = clock_;
    const int i = tk.shownHit;
    const int c = tk.clock;
    if (i != lastHit_) {
        lastHit_ = i;
        taken_ = false;
    }
    const HitSlot* slot = i >= 0 && i < kMaxHits ? &hits_.hp[static_cast<size_t>(i)] : nullptr;
    for (int p = roster_.memberCount(); p < roster_.size(); ++p) {
        Battler& enemy = *roster_.at(p);
        if (slot && slot->position == p) {
            // The new HP is worked out once per shown hit and then just written again for five
            // ticks. Subtracting on each frame would repeat the damage: 50 HP and a hit of 20 must
            // stay at 30. A negative amount heals, up to maxHp, and the wider type keeps the
            // subtraction from overflowing.
            if (!taken_) {
                taken_ = true;
                takenAt_ = c;
                newHp_ = static_cast<int>(std::clamp<long long>(static_cast<long long>(enemy.hp) - slot->amount, 0,
                                                                std::max(0, enemy.maxHp)));
            }
            if (c < takenAt_ + 5 && !enemy.dead) enemy.hp = newHp_;
        }
        if (!enemy.dead && enemy.hp == 0) {
            enemy.dead = 1;
            enemy.poisoned = 0;
            enemy.paralysed = 0;
            enemy.confused = 0;
            enemy.actionKind = kKindNone;
            if (musicTrack_ != kStoryBattleMusic) {
                // The old end of the effect becomes the start of the defeat, so it must be read
                // before the 40 ticks are added. From a length of 60, the black flash starts at
                // 60, the white one fades out by 99, and the effect now ends at 100.
                deathStart_ = tk.effectLength;
                dying_ = true;
                tk.effectLength += 40;
                tk.clockLimit += 40;
            }
        }
    }
}

void Enemy::afterClock() {
    const TimeKeeper& tk = clock_;
    const int t = tk.clock;
    // The burst sounds once, when the white flash starts.
    if (dying_ && !burstPlayed_ && t >= deathStart_ + 13 && t < deathStart_ + 50) {
        se_.playOnce(kSeDefeatBurst);
        burstPlayed_ = true;
    }
    for (int k = 0; k < roster_.enemyCount(); ++k) {
        Battler& enemy = *roster_.enemy(k);
        // This compares for equality, so the defeat is closed on the one tick where the clock
        // meets the effect's end. defeatShown keeps the vanish sound from repeating if that tick
        // is seen again.
        if (enemy.hp == 0 && t == tk.effectLength && !enemy.defeatShown) {
            if (musicTrack_ == kStoryBattleMusic) {
                se_.playOnce(kSeEnemyVanish);
                enemy.defeatShown = 1;
            } else if (dying_) {
                dying_ = false;
                burstPlayed_ = false;
                se_.stop(kSeDefeatBurst);
            }
        }
        if (enemy.enemyIndex < 0 || enemy.enemyIndex >= kMaxEnemies) continue;
        const size_t slot = static_cast<size_t>(enemy.enemyIndex);
        const int hue = tintHueOf(enemy);
        // The hue is remembered per picture, so a copy is tinted when its status colour changes
        // and not on every frame.
        if (hue != -1 && copyHue_[slot] != hue) {
            pf::tintImage(copies_[slot].get(), 1, hue);
            copyHue_[slot] = hue;
        }
    }
}

void Enemy::drawPictures() const {
    const TimeKeeper& tk = clock_;
    const int t = tk.clock;
    for (int k = 0; k < roster_.enemyCount(); ++k) {
        const Battler& enemy = *roster_.enemy(k);
        // A fallen enemy stays on screen until 13 ticks into the defeat, when the black flash is
        // at full strength and hides its disappearance.
        bool visible = enemy.hp != 0;
        if (!visible && enemy.dead)
            visible = musicTrack_ == kStoryBattleMusic ? t <= tk.effectLength : t <= deathStart_ + 13;
        if (!visible || enemy.enemyIndex < 0 || enemy.enemyIndex >= kMaxEnemies) continue;
        const size_t slot = static_cast<size_t>(enemy.enemyIndex);
        const int picture = tintHueOf(enemy) != -1 ? copies_[slot].get() : pictures_[slot].get();
        pf::drawImage(enemy.spriteX - enemy.spriteWidth / 2, enemy.spriteY - enemy.spriteHeight / 2, picture, true);
    }
}

// Draws just the pictures, without flashes or focus, so it can be used beneath a translucent
// window.
void Enemy::drawThrough(int opacity) const {
    pf::setBlendMode(pf::Blend::Alpha, opacity);
    drawPictures();
    pf::setBlendMode(pf::Blend::None);
}

void Enemy::draw(int actorIndex, int phase) const {
    const TimeKeeper& tk = clock_;
    const int t = tk.clock;
    const int members = roster_.memberCount();
    drawPictures();
    if (dying_) {
        if (t >= deathStart_ && t < deathStart_ + 26) fill(pf::makeColor(0, 0, 0), flashOpacity(t - deathStart_));
        if (t >= deathStart_ + 13 && t < deathStart_ + 50) {
            // The white flash and the burst count from their own start, 13 ticks after the black
            // flash. Burst frames last 4 ticks each, and from tick 28 on the last one is held.
            const int e = t - deathStart_ - 13;
            fill(pf::makeColor(255, 255, 255), flashOpacity(e));
            // The eight frames of the burst, once.
            const int frame = kDefeatBurstAnimation * kMaxEffectFrames + std::min(7, e / 4);
            pf::drawImageRotated(320, 180, 2.0, 0.0, icons_.frame(frame), true);
        }
    }
    // When the acting battler is an enemy, the five focus tiles play over it, one per tick. The
    // offset of 60 centres the 120 px tile.
    if (phase == kPhaseShowingResult && actorIndex >= members && actorIndex < roster_.size() && t >= 0 && t < 5) {
        const Battler& actor = *roster_.at(actorIndex);
        pf::setBlendMode(pf::Blend::Alpha, 128);
        pf::drawImage(actor.spriteX - 60, actor.spriteY - 60, focus_.tile(t), true);
        pf::setBlendMode(pf::Blend::None);
    }
}

void Enemy::checkOutcome(int phase) {
    const TimeKeeper& tk = clock_;
    // The hits are cleared five ticks after the effect ends, ready for the next action.
    if (phase == kPhaseShowingResult && tk.clock == tk.effectLength + 5) hits_.reset();
}

// The pointer is passed by reference, so that removing a fallen enemy can also update the caller's
// current battler.
void Enemy::upkeep(Battler*& current) {
    prepareEnemyTurn(roster_);
    roster_.removeFallenEnemies(current);
    se_.stop(kSeEnemyVanish);
}

void Enemy::release() {
    for (auto& p : pictures_) p.reset();
    for (auto& p : copies_) p.reset();
    copyHue_.fill(-1);
    roster_.releaseEnemies();
    dying_ = false;
    se_.stop(kSeEnemyVanish);
}

}  // namespace bw
