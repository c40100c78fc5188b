// The battle's animations and small icons, shared by the battle and the party
// menu: the effect animations listed in "data/skill/EffectGraphic.csv", the
// eight reaction and status icons, and the attribute icons of skill lists.
// A missing picture is the handle -1, which draws nothing.
#pragma once

#include <array>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "platform/platform.h"

namespace bw {

constexpr int kMaxEffectFrames = 10;
constexpr int kBattleIconCount = 9;  // 0 none, 1..4 reactions, 5..8 statuses landed
constexpr int kAttributeCount = 8;

inline constexpr const char* kEffectTablePath = "data/skill/EffectGraphic.csv";
// What the player is told when the effect table is missing.
inline constexpr const char* kEffectTableMissing = "スキルのファイルがありません";

struct EffectAnimation {
    std::string path;      // picture, relative to the data directory
    std::string sizeCode;  // "S", "L", "LL" or "3L"
    int frameCount = 0;    // 0..10; an animation that cannot be drawn has 0
    int frameWidth = 0;    // of one frame, by the size code
    int frameHeight = 0;
    std::array<pf::OwnedImage, kMaxEffectFrames> frames;
};

class BattleIcons {
public:
    // Reads the effect table and the icons, the first time only. A missing
    // table stops the game (kEffectTableMissing).
    void load();
    bool loaded() const { return loaded_; }

    int animationCount() const { return static_cast<int>(animations_.size()); }
    // nullptr for a number outside the table.
    const EffectAnimation* animation(int number) const;
    // Frames of an animation, 0 for a number outside the table.
    int frameCount(int number) const;
    // A frame 320 pixels wide: the animation covers the screen and is drawn
    // once per action instead of once per hit.
    bool isScreenWide(int number) const;
    // Frame f of animation k as the flat index 10k + f; -1 when absent.
    int frame(int flatIndex) const;
    // The frames of an animation recoloured: hue 401 and 402 turn the hue by
    // 95 degrees, any other value sets it. Made from a fresh copy of the
    // picture the first time a colour is asked for, then kept, so the
    // shared frames never change. -1 (untinted) gives the plain frames.
    std::array<int, kMaxEffectFrames> tintedFrames(int number, int hue);
    // Icon 1..8; -1 for 0 and numbers outside.
    int icon(int number) const;
    // The icon of an attribute reaction: r below 10 uses icon r, 10 and more
    // icon r - 5.
    int reactionIcon(int reaction) const;

private:
    bool loaded_ = false;
    std::vector<EffectAnimation> animations_;
    std::array<pf::OwnedImage, kBattleIconCount> icons_;
    std::map<std::pair<int, int>, std::array<pf::OwnedImage, kMaxEffectFrames>> tinted_;
};

// "paint/05skill/attribute.png": eight 50 x 50 icons, one per attribute.
class AttributeIcons {
public:
    AttributeIcons();
    // -1 outside 0..7.
    int icon(int attribute) const;

private:
    std::array<pf::OwnedImage, kAttributeCount> icons_;
};

}  // namespace bw
