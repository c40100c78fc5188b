/*
 * Maps background numbers to picture files and paints one over the whole screen. The constructor
 * gives each number that has a file its LazyPicture, and draw() fetches the image by the same
 * number, so moving an entry in the table changes what a number shows.
 */
#include "scenes/shared/battle_backgrounds.h"

#include <string>

#include "platform/platform.h"

namespace bw {

namespace {
// Slots 0 and 1 have no file: 0 draws nothing and 1 is a filled box.
const char* const kFiles[kBackgroundCount] = {
    nullptr,          nullptr,          "laboratory.jpg", "tree.jpg",
    "dune.jpg",       "village2.jpg",   "temple.jpg",     "tree1.jpg",
    "anotherdimention.jpg", "anotherdimention2.jpg", "WorldMap.jpg", "konigreich.jpg",
    "restroom.jpg",   "shop.jpg",       "lastbattle.jpg",
};
}  // namespace

BattleBackgrounds::BattleBackgrounds() {
    for (int i = 0; i < kBackgroundCount; ++i)
        if (kFiles[i]) pictures_[static_cast<size_t>(i)] = LazyPicture(std::string("paint/08background/") + kFiles[i]);
}

bool BattleBackgrounds::decoded(int number) const {
    return number >= 0 && number < kBackgroundCount && pictures_[static_cast<size_t>(number)].decoded();
}

void BattleBackgrounds::draw(int number) const {
    if (number == kBackgroundBlack) {
        pf::drawBox(0, 0, pf::kScreenWidth, pf::kScreenHeight, pf::makeColor(0, 0, 0), true);
    } else if (number > kBackgroundBlack && number < kBackgroundCount) {
        const int image = pictures_[static_cast<size_t>(number)].get();
        // If the size cannot be read, the picture goes through the stretched branch as well.
        int w = 0, h = 0;
        // A screen-sized picture needs no stretching: copied as it is.
        if (pf::getImageSize(image, &w, &h) && w == pf::kScreenWidth && h == pf::kScreenHeight) {
            pf::drawImage(0, 0, image, false);
        } else {
            pf::drawImageStretched(0, 0, pf::kScreenWidth, pf::kScreenHeight, image, false);
        }
    }
}

}  // namespace bw
