// The pictures of the playable characters: faces (8 expressions each), save
// slot icons, standing pictures, and the bad-status icons. Looked for when
// the game starts and decoded when first drawn (only the characters that
// are shown ever are); a missing picture is reported at start and is the
// handle -1, which draws nothing.
#pragma once

#include <array>
#include <vector>

#include "core/lazy_picture.h"

namespace bw {

class Battler;

constexpr int kFaceExpressions = 8;
constexpr int kPlayableCharacters = 5;
constexpr int kBadStatusIcons = 4;

// The expression the menus and the battle panels show.
constexpr int kFacePlain = 0;
// The icons of the bad-status strip, in the order of the bad statuses.
constexpr int kBadStatusIconDeath = 0;
constexpr int kBadStatusIconPoison = 1;
constexpr int kBadStatusIconParalysis = 2;
constexpr int kBadStatusIconConfusion = 3;

class MemberPictures {
public:
    MemberPictures();

    // Face of a character (0..4) with an expression (0..7); -1 out of range.
    int face(int characterNumber, int expression) const;
    int slotIcon(int characterNumber) const;
    int standing(int characterNumber) const;
    // Icon k (0..3) of the bad-status strip; -1 out of range.
    int badStatusIcon(int index) const;

private:
    std::array<LazyPicture, kPlayableCharacters> faces_;
    std::array<LazyPicture, kPlayableCharacters> slotIcons_;
    std::array<LazyPicture, kPlayableCharacters> standing_;
    LazyPicture badStatus_;
};

// The bad-status icons of the statuses a member has, in the strip's order:
// death (when asked for), poison, paralysis, confusion.
std::vector<int> statusIconsOf(const Battler& member, bool withDeath);

}  // namespace bw
