// The 15 full-screen pictures shared by battles, the field, event scripts,
// the inn, the shop and the story player. 0 is no picture, 1 plain black.
// The files are looked for at start (a missing one is reported and draws
// nothing); each picture is decoded the first time a scene draws it, then
// kept.
#pragma once

#include <array>

#include "core/lazy_picture.h"

namespace bw {

constexpr int kBackgroundCount = 15;
constexpr int kBackgroundNone = 0;
constexpr int kBackgroundBlack = 1;

class BattleBackgrounds {
public:
    BattleBackgrounds();
    // Draws background `number` over the whole screen: 1 is a black box, 0
    // and unknown numbers draw nothing.
    void draw(int number) const;
    // Whether picture `number` has been decoded (it has been drawn).
    bool decoded(int number) const;

private:
    std::array<LazyPicture, kBackgroundCount> pictures_;
};

}  // namespace bw
