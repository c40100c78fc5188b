// The pictures of the playable characters: faces (8 expressions each), save
// slot icons, standing pictures, and the bad-status icons. Loaded once, on
// first use; a missing picture is the handle -1, which draws nothing.
#pragma once

#include <array>

namespace bw {

constexpr int kFaceExpressions = 8;
constexpr int kPlayableCharacters = 5;
constexpr int kBadStatusIcons = 4;

class MemberPictures {
public:
    MemberPictures();
    ~MemberPictures();
    MemberPictures(const MemberPictures&) = delete;
    MemberPictures& operator=(const MemberPictures&) = delete;

    // Face of a character (0..4) with an expression (0..7); -1 out of range.
    int face(int characterNumber, int expression) const;
    int slotIcon(int characterNumber) const;
    int standing(int characterNumber) const;
    // Icon k (0..3) of the bad-status strip; -1 out of range.
    int badStatusIcon(int index) const;

private:
    std::array<int, kPlayableCharacters * kFaceExpressions> faces_{};
    std::array<int, kPlayableCharacters> slotIcons_{};
    std::array<int, kPlayableCharacters> standing_{};
    std::array<int, kBadStatusIcons> badStatus_{};
};

}  // namespace bw
