/*
 * Loads the character pictures and status icons in the constructor, hands out their handles by
 * index and releases them in the destructor. Faces share one flat array, grouped by character.
 */
#include "combatants/member_pictures.h"

#include <string>

#include "catalog/csv.h"
#include "shell/platform/platform.h"

namespace bw {

namespace {

template <size_t N>
int pick(const std::array<int, N>& handles, int index) {
    return index >= 0 && static_cast<size_t>(index) < N ? handles[static_cast<size_t>(index)] : -1;
}

}  // namespace

MemberPictures::MemberPictures() {
    // The arrays start as zeros, so they are set to -1, the value for no picture, before loading
    // begins.
    faces_.fill(-1);
    slotIcons_.fill(-1);
    standing_.fill(-1);
    badStatus_.fill(-1);
    for (int n = 0; n < kPlayableCharacters; ++n) {
        const std::string number = std::to_string(n);
        // Each sheet is 4 tiles across and 2 down. Character 2 starts at 2 * 8, filling slots 16
        // to 23.
        pf::loadImageTiles(csv::dataPath("paint/04face/f_0" + number + ".png"), kFaceExpressions, 4, 2, 96, 96,
                           faces_.data() + n * kFaceExpressions);
        slotIcons_[static_cast<size_t>(n)] = pf::loadImage(csv::dataPath("paint/13loadicon/SD_0" + number + ".png"));
        standing_[static_cast<size_t>(n)] = pf::loadImage(csv::dataPath("paint/03StandPic/f_std0" + number + ".png"));
    }
    pf::loadImageTiles(csv::dataPath("paint/11battle/abnormalstatus.png"), kBadStatusIcons, kBadStatusIcons, 1, 24, 24,
                       badStatus_.data());
}

MemberPictures::~MemberPictures() {
    for (int h : faces_) pf::deleteImage(h);
    for (int h : slotIcons_) pf::deleteImage(h);
    for (int h : standing_) pf::deleteImage(h);
    for (int h : badStatus_) pf::deleteImage(h);
}

int MemberPictures::face(int characterNumber, int expression) const {
    if (characterNumber < 0 || characterNumber >= kPlayableCharacters) return -1;
    // Checked apart from the character: expression 8 of character 0 would otherwise give index 8,
    // the first face of character 1.
    if (expression < 0 || expression >= kFaceExpressions) return -1;
    return faces_[static_cast<size_t>(characterNumber * kFaceExpressions + expression)];
}

int MemberPictures::slotIcon(int characterNumber) const { return pick(slotIcons_, characterNumber); }
int MemberPictures::standing(int characterNumber) const { return pick(standing_, characterNumber); }
int MemberPictures::badStatusIcon(int index) const { return pick(badStatus_, index); }

}  // namespace bw
