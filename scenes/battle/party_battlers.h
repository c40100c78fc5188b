// The party's side of a battle: the members' panels at the bottom of the
// screen, and their HP and MP running up and down while each hit is shown.
#pragma once

#include <array>
#include <vector>

#include "rules/actions.h"
#include "platform/platform.h"

namespace bw {

class MemberPictures;
class PartyMember;
class WindowSkin;
struct PartyRecord;
struct TimeKeeper;

constexpr int kCommandIconCount = 5;

// The five command pictures: attack, skill, item, guard, escape. The command
// menu shows them beside its rows; the panels show the first four for the
// command a member has chosen.
class CommandIcons {
public:
    CommandIcons();
    int operator[](int index) const {
        return index >= 0 && index < kCommandIconCount ? images_[static_cast<size_t>(index)].get() : -1;
    }

private:
    std::array<pf::OwnedImage, kCommandIconCount> images_;
};

class PartyBattlers {
public:
    // The members' HP and MP follow the hits as the battle's clock shows them.
    PartyBattlers(PartyRecord& party, HitTable& hits, const CommandIcons& icons, const TimeKeeper& battleClock,
                  const MemberPictures& pictures, const WindowSkin& skin);

    // Battle entry: every member reset for battle, placed on its panel.
    void prepare();
    // Every frame: the HP and MP of the members hit by the hit being shown
    // move in four steps, one per clock tick; a member left at 0 HP falls.
    void update();
    void draw(int actorIndex, int phase) const;
    // At the end of a display the hit slots are cleared.
    void checkOutcome(int phase);
    // Every frame of the action turn: fallen or paralysed members and those
    // losing their turn take no action, except a paralysed, poisoned member's
    // poison step; a poison step of a member no longer paralysed or poisoned
    // is dropped.
    void upkeep();
    // Members that are fallen or paralysed.
    int fallenOrParalysedCount() const;

private:
    struct Animation {
        bool hpSet = false;
        bool mpSet = false;
        int start = 0;
        std::array<int, 5> hp{};
        std::array<int, 5> mp{};
    };

    PartyRecord& party_;
    HitTable& hits_;
    const CommandIcons& icons_;
    const TimeKeeper& clock_;
    const MemberPictures& pictures_;
    const WindowSkin& skin_;
    std::vector<Animation> animations_;
    int lastHit_ = -1;
};

// The five steps from value v toward v - amount (never above the maximum); a
// battler never loses more than it has, so the amount is limited to v.
std::array<int, 5> stepValues(int value, int maximum, int& amount);

}  // namespace bw
