// What an action did, presented: the name of the skill or item in a banner,
// the effect animation on every target with its sound, the reaction icons,
// the damage and healing numbers, "miss", and the status messages. It also
// runs the display clock and decides when a display, or the short pause
// after the outcome of the battle, is over.
#pragma once

#include <array>
#include <string>

#include "rules/actions.h"
#include "scenes/shared/battle_icons.h"
#include "platform/platform.h"

namespace bw {

class Battler;
class SoundList;
class WindowSkin;
struct BattleFields;
struct GameData;
struct TimeKeeper;

// The catalog entry a display shows for an actor.
struct EffectEntry {
    bool item = false;
    int row = -1;
};
// An item's row when the actor used an item; the poison, regeneration and
// attribute-shift rows for those steps; otherwise the skill in the actor's
// list at chosenEntry (node 0 being the first).
EffectEntry effectEntryOf(const Battler& actor);

// The message banner for a kind of action and an entry id: kinds 6 and 8
// show "これ以上は効果がない" when a raise or lower changed nothing; kinds 6, 8,
// 25, 26 and 27 show the message of their entry's id; others none ("").
std::string bannerMessage(int actionKind, int messageKey, bool noFurtherEffect);

// The digits of a shown number: from the most significant non-zero digit of
// the last four; 0 is a single 0. Negative numbers show their size.
std::string shownDigits(int value);

class BattleEffect {
public:
    // The data's catalogs name what is shown; the display runs on the
    // battle's clock.
    BattleEffect(const GameData& data, TimeKeeper& battleClock, BattleIcons& icons, const SoundList& se,
                 const WindowSkin& skin);

    // The hits an action just made, placed for the display.
    void recordAction(const ActionRecord& record, const Battler& actor);
    // First thing of every frame's display work: starts a display when the
    // phase has become 2, or the outcome pause when the battle is decided.
    void prepare(BattleFields& f, Battler* actor);
    // The clock rule (not in the command input or action turn phases).
    void update(int phase);
    // After the clock: the sounds of the hits and which hit is shown.
    void afterClock(int phase);
    // The action's name banner and its animation on every target.
    void draw(int phase) const;
    // What the hits did: the reaction badges, the numbers or "miss" and the
    // status message. Drawn after every window, so nothing covers them.
    void drawResults(int phase, const Battler* actor) const;
    // Ends a display (back to the action turn) or the outcome pause.
    void checkOutcome(BattleFields& f, Battler* actor);

    // For the state dump.
    int hitCount() const { return hitCount_; }
    int effectGraphic() const { return effectGraphic_; }
    int frameCount() const { return frameCount_; }
    bool started() const { return started_; }
    const std::string& effectName() const { return effectName_; }

private:
    struct Hit {
        int x = 0, y = 0, delay = 0;
        int reactionX = 0, reactionY = 0, reaction = 0;
        int resultX = 0, resultY = 0;
        int hpChange = 0, mpChange = 0, resultKind = 0, changeKind = 0;
    };
    void drawBanner(const std::string& text) const;
    void drawNumber(int x, int y, int value) const;
    // Hits that draw the animation: one for a screen-wide one.
    int animatedHits() const;

    const GameData& data_;
    TimeKeeper& clock_;
    BattleIcons& icons_;
    const SoundList& se_;
    const WindowSkin& skin_;
    std::array<pf::OwnedImage, 10> damageDigits_;
    std::array<pf::OwnedImage, 10> healingDigits_;
    pf::OwnedImage miss_;

    bool started_ = false;
    std::string effectName_ = "NULL";
    int effectGraphic_ = -1;
    int frameCount_ = 0;
    int messageKey_ = 0;
    int soundNumber_ = 0;
    int effectHue_ = -1;
    int hitCount_ = 0;
    bool screenWide_ = false;
    std::array<int, kMaxEffectFrames> frames_{};
    std::array<Hit, kMaxHits> hits_{};
    std::array<bool, kMaxHits> soundPlayed_{};
};

}  // namespace bw
