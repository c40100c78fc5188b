/*
 * Loads the numbered background pictures together and draws one over the whole screen. The set is
 * built on the first call of battleBackgrounds(), which drawing a picture makes.
 */
#include "battle/battle_backgrounds.h"

#include <string>

#include "shell/platform/platform.h"

namespace bw {

namespace {
// The position in this table is the background number, so reordering entries changes which picture
// a number shows.
const char* const kFiles[kBackgroundCount] = {
    nullptr,          nullptr,          "laboratory.jpg", "tree.jpg",
    "dune.jpg",       "village2.jpg",   "temple.jpg",     "tree1.jpg",
    "anotherdimention.jpg", "anotherdimention2.jpg", "WorldMap.jpg", "konigreich.jpg",
    "restroom.jpg",   "shop.jpg",       "lastbattle.jpg",
};
}  // namespace

BattleBackgrounds::BattleBackgrounds() {
    for (int i = 0; i < kBackgroundCount; ++i)
        images[i] = kFiles[i] ? pf::loadImage(std::string("Brasswillow/paint/08background/") + kFiles[i]) : -1;
}

BattleBackgrounds::~BattleBackgrounds() {
    for (int image : images) pf::deleteImage(image);
}

BattleBackgrounds& battleBackgrounds() {
    static BattleBackgrounds backgrounds;
    return backgrounds;
}

void drawBackground(int number) {
    // Black needs no image, so it does not trigger loading. Number 14 is the last picture; 15
    // matches neither branch.
    if (number == 1) {
        pf::drawBox(0, 0, pf::kScreenWidth, pf::kScreenHeight, pf::makeColor(0, 0, 0), true);
    } else if (number > 1 && number < kBackgroundCount) {
        pf::drawImageStretched(0, 0, pf::kScreenWidth, pf::kScreenHeight, battleBackgrounds().images[number], false);
    }
}

}  // namespace bw
