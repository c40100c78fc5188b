/*
 * Turns a character number into the picture to draw, and a member's conditions into icon numbers.
 * The constructor names a face sheet, a slot icon and a standing picture for each character; the
 * lookups check the number first and answer -1 when it is out of range.
 */
#include "scenes/shared/member_pictures.h"

#include <string>
#include <utility>

#include "rules/party.h"

namespace bw {

namespace {

const LazyPicture* pick(const std::array<LazyPicture, kPlayableCharacters>& pictures, int characterNumber) {
    if (characterNumber < 0 || characterNumber >= kPlayableCharacters) return nullptr;
    return &pictures[static_cast<size_t>(characterNumber)];
}

}  // namespace

MemberPictures::MemberPictures()
    : badStatus_("paint/11battle/abnormalstatus.png", kBadStatusIcons, kBadStatusIcons, 24, 24) {
    for (int n = 0; n < kPlayableCharacters; ++n) {
        // The file names put a literal 0 before the number, as in f_03.png, which gives two digits
        // only while character numbers stay below 10.
        const std::string number = std::to_string(n);
        const size_t i = static_cast<size_t>(n);
        faces_[i] = LazyPicture("paint/04face/f_0" + number + ".png", kFaceExpressions, 4, 96, 96);
        slotIcons_[i] = LazyPicture("paint/13loadicon/SD_0" + number + ".png");
        standing_[i] = LazyPicture("paint/03StandPic/f_std0" + number + ".png");
    }
}

int MemberPictures::face(int characterNumber, int expression) const {
    const LazyPicture* faces = pick(faces_, characterNumber);
    if (!faces || expression < 0 || expression >= kFaceExpressions) return -1;
    return faces->tile(expression);
}

int MemberPictures::slotIcon(int characterNumber) const {
    const LazyPicture* icon = pick(slotIcons_, characterNumber);
    return icon ? icon->get() : -1;
}

int MemberPictures::standing(int characterNumber) const {
    const LazyPicture* picture = pick(standing_, characterNumber);
    return picture ? picture->get() : -1;
}

int MemberPictures::badStatusIcon(int index) const {
    return index >= 0 && index < kBadStatusIcons ? badStatus_.tile(index) : -1;
}

// The table's order is the order of the result: a poisoned and confused member gives {1, 3}, one
// with no condition an empty list. With withDeath off, a dead member still gets the icons of its
// other conditions.
std::vector<int> statusIconsOf(const Battler& member, bool withDeath) {
    const std::pair<bool, int> statuses[] = {{withDeath && member.dead, kBadStatusIconDeath},
                                             {member.poisoned != 0, kBadStatusIconPoison},
                                             {member.paralysed != 0, kBadStatusIconParalysis},
                                             {member.confused != 0, kBadStatusIconConfusion}};
    std::vector<int> icons;
    for (const auto& [has, icon] : statuses)
        if (has) icons.push_back(icon);
    return icons;
}

}  // namespace bw
