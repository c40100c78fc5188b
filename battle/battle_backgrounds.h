// The 15 full-screen pictures shared by battles, the field, event scripts,
// the inn, the shop and the story player. 0 is no picture, 1 plain black.
#pragma once

#include <array>

#include "shell/platform/platform.h"

namespace bw {

constexpr int kBackgroundCount = 15;

class BattleBackgrounds {
public:
    BattleBackgrounds();
    // Draws background `number` over the whole screen: 1 is a black box, 0
    // and unknown numbers draw nothing.
    void draw(int number) const;

private:
    std::array<pf::OwnedImage, kBackgroundCount> images_;
};

}  // namespace bw
