// The enemies on screen: their pictures (tinted while a bad status holds),
// the marker on the one acting, the hits the battle applies to them, and the
// defeat effect (a black flash, a white flash and a burst) when one falls.
#pragma once

#include <array>
#include <string>

#include "rules/actions.h"
#include "rules/enemy_group.h"
#include "core/lazy_picture.h"
#include "platform/platform.h"

namespace bw {

class BattleIcons;
class Battler;
class BattleRoster;
class SoundList;
struct TimeKeeper;

// The music number of the story battle: its enemies fall without flashes.
constexpr int kStoryBattleMusic = 21;
constexpr int kSeEnemyVanish = 5;
constexpr int kSeDefeatBurst = 13;
constexpr int kDefeatBurstAnimation = 33;

class Enemy {
public:
    // The enemies join the roster; hits lower their HP on the battle's clock,
    // which a defeat effect lengthens; their dropped items are counted in the
    // inventory.
    Enemy(BattleRoster& roster, HitTable& hits, TimeKeeper& battleClock, const SoundList& se, const BattleIcons& icons,
          ItemCountList& inventory);

    // Loads the group file named by the game state's next file path: the
    // enemies join the list, their pictures are loaded and they are placed.
    EnemyGroup loadGroup(const std::string& path);
    // Every frame, before drawing: the hit being shown lowers (or raises) an
    // enemy's HP; an enemy left at 0 HP falls and its defeat effect starts.
    void applyHits();
    // Every frame after the clock moved: the burst sound, the end of a defeat
    // effect, and the status tints of the pictures.
    void afterClock();
    void draw(int actorIndex, int phase) const;
    // The enemy pictures once more, at this opacity (0..255), as draw shows
    // them: a translucent window drawn over them lets them show through.
    void drawThrough(int opacity) const;
    // At the end of a display the hit slots are cleared.
    void checkOutcome(int phase);
    // Before enemies act: no action for the fallen, the paralysed and those
    // losing their turn; then the fallen leave the list.
    void upkeep(Battler*& current);
    // Battle end: pictures freed, enemies removed.
    void release();

    int musicTrack() const { return musicTrack_; }
    bool dying() const { return dying_; }
    int deathStart() const { return deathStart_; }

private:
    // Every enemy still shown, each with its status tint.
    void drawPictures() const;

    BattleRoster& roster_;
    HitTable& hits_;
    TimeKeeper& clock_;
    const SoundList& se_;
    const BattleIcons& icons_;
    ItemCountList& inventory_;
    std::array<pf::OwnedImage, kMaxEnemies> pictures_;
    std::array<pf::OwnedImage, kMaxEnemies> copies_;  // receive the status tint
    std::array<int, kMaxEnemies> copyHue_{};          // hue the copy has, -1 none
    LazyPicture focus_;  // 5 tiles, decoded at the first battle
    int musicTrack_ = 0;
    bool dying_ = false;
    int deathStart_ = 0;
    bool burstPlayed_ = false;
    // The hit being applied.
    int lastHit_ = -1;
    bool taken_ = false;
    int takenAt_ = 0;
    int newHp_ = 0;
};

}  // namespace bw
