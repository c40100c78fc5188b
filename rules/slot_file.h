// The save slot file as bytes and back. Integers are 32-bit little-endian and
// the play time a little-endian IEEE double, field after field without
// padding:
//   summary: characterNumber of members 1..4 (-1 where the party is shorter)
//   play time in seconds (double)
//   M, then M member records:
//       characterNumber, name (64 bytes, zero-terminated), statistics block
//       (11 int32, 4 status bytes, 8 affinities, 4 guards: 96 bytes),
//       S, S skill row numbers, equippedMonad
//   money
//   I, then 20 item entries {row number, count}; the first min(I, 20) count
//   N, then 50 monad entries {id, progress, equipped byte}; the first
//       min(N, 50) count
//   the leader's pose {x, y, frame, row}
//   story progress {scriptLineCount, storyStep, scriptLine}
//   the map path (256 bytes, zero-terminated)
//   100 story flag bytes
// A file is outside input: decoding checks every count against what the
// game allows and the length against what the counts require.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "rules/item_count_list.h"
#include "rules/party.h"

namespace bw {

constexpr int kSlotCount = 3;
constexpr int kSlotSummaryMembers = 4;
constexpr int kSlotSummaryBytes = 24;
constexpr int kSlotNameBytes = 64;
constexpr int kSlotItemEntries = 20;
constexpr int kSlotMonadEntries = 50;
constexpr int kSlotPathBytes = 256;
constexpr int kSlotStoryFlags = 100;
// Counts a slot may hold.
constexpr int kSlotMinMembers = 1;
constexpr int kSlotMaxMembers = kMaxPartyMembers;
constexpr int kSlotMaxSkills = kMaxMemberSkills;
constexpr int kSlotMaxMonads = kSlotMonadEntries;
// The largest file the counts allow.
constexpr int kSlotMaxFileBytes = 16 + 8 + 4 + kSlotMaxMembers * (172 + 4 * kSlotMaxSkills) + 4 + 4 +
                                  kSlotItemEntries * 8 + 4 + kSlotMonadEntries * 9 + 16 + 12 + kSlotPathBytes +
                                  kSlotStoryFlags;

struct SlotMember {
    int32_t characterNumber = 0;
    std::string name;  // at most 63 bytes
    CharacterStats stats;
    std::vector<int32_t> skills;
    int32_t equippedMonad = 0;
    bool operator==(const SlotMember&) const = default;
};

struct SlotMonad {
    int32_t id = -1;  // -1: unused entry
    int32_t progress = 0;
    uint8_t equipped = 0;
    bool operator==(const SlotMonad&) const = default;
};

struct SlotImage {
    std::array<int32_t, kSlotSummaryMembers> summary{-1, -1, -1, -1};
    double playSeconds = 0.0;
    std::vector<SlotMember> members;
    int32_t money = 0;
    int32_t itemKinds = 0;  // kinds held; only the first 20 are stored
    std::array<ItemCount, kSlotItemEntries> items{};
    int32_t monadCount = 0;  // monads held; only the first 50 are stored
    std::array<SlotMonad, kSlotMonadEntries> monads{};
    MapPose leaderPose;
    // scriptLineCount, storyStep, scriptLine
    std::array<int32_t, 3> storyProgress{};
    std::string mapPath;  // at most 255 bytes
    std::array<char, kSlotStoryFlags> storyFlags{};
    // False when the file ended before the story flags (they then read 0).
    bool storyFlagsRead = true;
    bool operator==(const SlotImage&) const = default;
};

// Items and monads of the image that count.
int storedItemCount(const SlotImage& image);
int storedMonadCount(const SlotImage& image);

// Empty when the image holds only counts the game allows, else the reason.
std::string checkSlotImage(const SlotImage& image);

// The file bytes of an image. Unused item entries are written as zero bytes;
// names and the path are cut to 63 and 255 bytes.
std::string encodeSlot(const SlotImage& image);

// Decodes file bytes. On success the image is replaced and the result is
// empty; otherwise the result is the reason and the image is left alone.
// A file that ends after the map path decodes with all story flags 0.
std::string decodeSlot(const std::string& bytes, SlotImage& image);

struct SlotSummary {
    std::array<int32_t, kSlotSummaryMembers> members{-1, -1, -1, -1};
    double playSeconds = 0.0;
};
// The first 24 bytes; none for a shorter file.
std::optional<SlotSummary> decodeSlotSummary(const std::string& bytes);

struct PlayTime {
    int hours = 0;
    int minutes = 0;
    int seconds = 0;
};
// hours = trunc(t / 3600); the rest of the whole seconds into minutes and
// seconds. Negative or not-a-number times count as 0.
PlayTime splitPlayTime(double seconds);

}  // namespace bw
