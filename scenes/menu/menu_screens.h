// The party menu's screens for one member or the bag: the status, the skill
// list, the item list, and the panel used while a skill's or an item's target
// is chosen. The menu scene owns them and hands them its cursor; each reports
// what the player did as an outcome and leaves the menu's own state to it.
#pragma once

#include <array>

#include "platform/platform.h"
#include "scenes/shared/battle_icons.h"
#include "core/window.h"

namespace bw {

class Input;
class ItemCatalog;
class MemberPictures;
class PartyMember;
class SkillCatalog;
struct GameData;
struct ItemCountList;

// The label of an attribute affinity code: 0 "-", 1 "反", 2 "無", 3 "半",
// 4 "弱"; any other code "-".
const char* affinityLabel(int code);

// Statistics, statuses, affinities and derived values of one member.
class StatusScreen {
public:
    StatusScreen(const WindowSkin& skin, const MemberPictures& pictures, const AttributeIcons& icons)
        : skin_(skin), pictures_(pictures), icons_(icons) {}
    void draw(const PartyMember& member) const;
    // The member's standing picture is centred here, in the window
    // (160, 0)-(640, 480).
    static constexpr int kPictureX = 500;
    static constexpr int kPictureY = 190;

private:
    const WindowSkin& skin_;
    const MemberPictures& pictures_;
    const AttributeIcons& icons_;
};

// The member's learned skills after the first; healing, revival and cure
// skills can be chosen to use on the party.
class SkillScreen {
public:
    enum class Outcome { Open, Back, Chosen };
    SkillScreen(const SkillCatalog& skills, const Input& input, const WindowSkin& skin, const MemberPictures& pictures,
                const AttributeIcons& icons)
        : skills_(skills), input_(input), skin_(skin), pictures_(pictures), icons_(icons) {}

    // A decide press counts only after a frame without one.
    void open() { armed_ = false; }
    // Down/Up over the listed skills; decide chooses a usable skill (its row
    // number is chosenSkill()); X goes back to the member selection.
    Outcome update(int& cursor, const PartyMember& member);
    int chosenSkill() const { return chosen_; }
    void draw(int cursor, const PartyMember& member) const;

    // The skill row listed at `cursor` (the member's skill cursor + 1), -1
    // when the list has no such row.
    static int listedSkill(const PartyMember& member, int cursor);

private:
    bool usable(const PartyMember& member, int skill) const;

    const SkillCatalog& skills_;
    const Input& input_;
    const WindowSkin& skin_;
    const MemberPictures& pictures_;
    const AttributeIcons& icons_;
    bool armed_ = false;
    int chosen_ = -1;
    mutable MessageWindow description_;
};

// The bag: every item with its count; items that heal, revive or cure can be
// chosen to use on a member.
class ItemScreen {
public:
    enum class Outcome { Open, Back, Chosen };
    static constexpr int kVisibleRows = 12;

    ItemScreen(const ItemCatalog& items, const ItemCountList& bag, const Input& input, const WindowSkin& skin)
        : items_(items), bag_(bag), input_(input), skin_(skin) {}
    // Down/Up over the bag; decide chooses the usable item at the cursor; X
    // closes the list.
    Outcome update(int& cursor);
    void draw(int cursor) const;
    // Whether the bag entry at `index` does something outside battle.
    bool usable(int index) const;

private:
    const ItemCatalog& items_;
    const ItemCountList& bag_;
    const Input& input_;
    const WindowSkin& skin_;
    mutable MessageWindow description_;
};

// Choosing the member to use a skill or an item on, and the panel at the
// left that shows what is being used. The same skill or item can be used
// again until the player goes back with X.
class UsePanel {
public:
    enum class Outcome { Open, Back };
    // Using changes the party and the bag in the game data.
    UsePanel(GameData& data, const Input& input, const WindowSkin& skin, const MemberPictures& pictures)
        : data_(data), input_(input), skin_(skin), pictures_(pictures) {}

    // An item from bag position `index`: the target uses it on itself.
    void beginItem(int index);
    // Skill row `skill` of member `caster`.
    void beginSkill(int caster, int skill);
    // Down/Up over the members; decide uses it on the member at the cursor
    // (every member for a skill that reaches all); X goes back.
    Outcome update(int& cursor);
    void draw() const;

    bool usingItem() const { return usingItem_; }
    // The member cursor stands on every member at once.
    bool reachesAll() const;

private:
    GameData& data_;
    const Input& input_;
    const WindowSkin& skin_;
    const MemberPictures& pictures_;
    bool usingItem_ = false;
    int caster_ = 0;
    int index_ = 0;  // bag position or skill row
    bool armed_ = false;
};

}  // namespace bw
