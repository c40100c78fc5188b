// The 15 full-screen pictures shared by battles, the field, event scripts,
// the inn, the shop and the story player. 0 is no picture, 1 plain black.
#pragma once

#include <array>

namespace bw {

constexpr int kBackgroundCount = 15;

struct BattleBackgrounds {
    std::array<int, kBackgroundCount> images{};
    BattleBackgrounds();
    ~BattleBackgrounds();
    BattleBackgrounds(const BattleBackgrounds&) = delete;
    BattleBackgrounds& operator=(const BattleBackgrounds&) = delete;
};

BattleBackgrounds& battleBackgrounds();

// Draws background `number` over the whole screen: 1 is a black box, 0 and
// unknown numbers draw nothing.
void drawBackground(int number);

}  // namespace bw
