/*
 * Turns a SlotImage into the bytes of a save slot and back. encodeSlot and decodeSlot walk the
 * same fields in the same order, so a field added, moved or resized in one has to change in the
 * other, in the length checks and in kSlotMaxFileBytes. decodeSlot asks for the length of a
 * stretch before reading it, fills a local image, passes that through checkSlotImage and only then
 * hands it to the caller. decodeSlotSummary reads just the front of the file and so relies on the
 * summary and the play time coming first.
 */
#include "rules/slot_file.h"

#include <algorithm>
#include <bit>
#include <cmath>

#include "core/csv.h"
#include "core/bytes.h"

namespace bw {

namespace {

// The part of a member record that does not depend on the number of skills: characterNumber, name,
// statistics, skill count and equippedMonad, 4 + 64 + 96 + 4 + 4 = 172 bytes. kSlotMaxFileBytes
// has the 172 as a plain number, so both must change together.
constexpr size_t kMemberFixedBytes = 4 + kSlotNameBytes + 96 + 4 + 4;

// Writes 11 * 4 + 4 + 8 * 4 + 4 * 4 = 96 bytes. readStats lists the same fields in the same order;
// swapping two in one place alone would exchange their values on load without an error.
void putStats(ByteWriter& out, const CharacterStats& s) {
    for (int32_t v : {s.level, s.baseMaxHp, s.hp, s.baseMaxMp, s.mp, s.strength, s.vitality, s.magic, s.speed,
                      s.luck, s.exp}) {
        out.i32(v);
    }
    for (uint8_t b : {s.dead, s.poisoned, s.paralysed, s.confused}) out.u8(b);
    for (int32_t v : s.attributeAffinity) out.i32(v);
    for (int32_t v : s.statusGuard) out.i32(v);
}

// Makes no length check of its own: decodeSlot has asked for a whole kMemberFixedBytes before the
// call.
CharacterStats readStats(ByteReader& in) {
    CharacterStats s;
    for (int32_t* v : {&s.level, &s.baseMaxHp, &s.hp, &s.baseMaxMp, &s.mp, &s.strength, &s.vitality, &s.magic,
                       &s.speed, &s.luck, &s.exp}) {
        *v = in.i32();
    }
    for (uint8_t* b : {&s.dead, &s.poisoned, &s.paralysed, &s.confused}) *b = in.u8();
    for (int32_t& v : s.attributeAffinity) v = in.i32();
    for (int32_t& v : s.statusGuard) v = in.i32();
    return s;
}

std::string tooShort(const char* what) { return std::string("the file ends inside ") + what; }

// A fixed text field of `size` bytes: the text up to its first zero byte,
// kept within size - 1 bytes of whole characters (a field with no zero byte
// would otherwise lose half a character at its end).
std::string textField(ByteReader& in, size_t size) { return csv::capText(in.raw(size), static_cast<int>(size) - 1); }

}  // namespace

// The count may exceed the entries stored: itemKinds 25 gives 20 and a negative one gives 0, so
// the result can bound a loop over the array.
int storedItemCount(const SlotImage& image) { return std::clamp(image.itemKinds, 0, kSlotItemEntries); }
int storedMonadCount(const SlotImage& image) { return std::clamp(image.monadCount, 0, kSlotMonadEntries); }

// Returns the first problem found. decodeSlot runs it as its last step; encodeSlot does not, so a
// caller that wants a loadable file has to check the image before encoding it.
std::string checkSlotImage(const SlotImage& image) {
    if (!std::isfinite(image.playSeconds) || image.playSeconds < 0) return "the play time is not a time";
    const int members = static_cast<int>(image.members.size());
    if (members < kSlotMinMembers || members > kSlotMaxMembers) {
        return std::to_string(members) + " party members (" + std::to_string(kSlotMinMembers) + " to " +
               std::to_string(kSlotMaxMembers) + " possible)";
    }
    for (const SlotMember& member : image.members) {
        if (member.skills.size() > static_cast<size_t>(kSlotMaxSkills)) {
            return std::to_string(member.skills.size()) + " skills of one member (at most " +
                   std::to_string(kSlotMaxSkills) + ")";
        }
    }
    // More than 20 kinds pass, since storedItemCount limits them to the stored entries; more than
    // 50 monads are refused below.
    if (image.itemKinds < 0) return "a negative number of item kinds";
    if (image.monadCount < 0 || image.monadCount > kSlotMaxMonads) {
        return std::to_string(image.monadCount) + " monads (0 to " + std::to_string(kSlotMaxMonads) + " possible)";
    }
    // Comes after the count check and looks only at entries that count; what the unused ones hold
    // does not matter.
    for (int k = 0; k < storedMonadCount(image); ++k) {
        if (image.monads[static_cast<size_t>(k)].progress < 0) return "a monad with a negative teaching progress";
    }
    // The map is opened from the data directory when the game goes on.
    if (!csv::isSafeDataPath(image.mapPath)) return "the map path \"" + image.mapPath + "\" is not inside the data directory";
    return {};
}

// One member without skills gives 28 + 172 + 172 + 734 + 100 = 1206 bytes; each skill adds 4.
// storyFlagsRead is not written, as it only describes how an image was read.
std::string encodeSlot(const SlotImage& image) {
    ByteWriter out;
    for (int32_t id : image.summary) out.i32(id);
    out.f64(image.playSeconds);
    out.i32(static_cast<int32_t>(image.members.size()));
    for (const SlotMember& member : image.members) {
        out.i32(member.characterNumber);
        // Cut to 63 bytes so that the 64-byte field keeps room for its closing zero byte.
        out.text(csv::capText(member.name, kSlotNameBytes - 1), kSlotNameBytes);
        putStats(out, member.stats);
        out.i32(static_cast<int32_t>(member.skills.size()));
        for (int32_t skill : member.skills) out.i32(skill);
        out.i32(member.equippedMonad);
    }
    out.i32(image.money);
    // Goes out unclamped: 25 kinds are written as 25 although only 20 entries follow.
    out.i32(image.itemKinds);
    const int items = storedItemCount(image);
    for (int k = 0; k < kSlotItemEntries; ++k) {
        const ItemCount entry = k < items ? image.items[static_cast<size_t>(k)] : ItemCount{};
        out.i32(entry.item);
        out.i32(entry.count);
    }
    out.i32(image.monadCount);
    // All 50 entries go out as they stand, including those past monadCount.
    for (const SlotMonad& monad : image.monads) {
        out.i32(monad.id);
        out.i32(monad.progress);
        out.u8(monad.equipped);
    }
    for (int32_t v : {image.leaderPose.x, image.leaderPose.y, image.leaderPose.frame, image.leaderPose.row}) out.i32(v);
    for (int32_t v : image.storyProgress) out.i32(v);
    out.text(csv::capText(image.mapPath, kSlotPathBytes - 1), kSlotPathBytes);
    for (char flag : image.storyFlags) out.u8(static_cast<uint8_t>(flag));
    return out.bytes();
}

std::string decodeSlot(const std::string& bytes, SlotImage& result) {
    ByteReader in(bytes);
    SlotImage image;
    // Four summary numbers, the play time and the member count.
    if (!in.has(16 + 8 + 4)) return tooShort("the summary");
    for (int32_t& id : image.summary) id = in.i32();
    image.playSeconds = in.f64();
    if (!std::isfinite(image.playSeconds) || image.playSeconds < 0) return "the play time is not a time";
    const int32_t memberCount = in.i32();
    // Tested before the loop, so a wild count cannot make it run past the party limit.
    if (memberCount < kSlotMinMembers || memberCount > kSlotMaxMembers) {
        return std::to_string(memberCount) + " party members (" + std::to_string(kSlotMinMembers) + " to " +
               std::to_string(kSlotMaxMembers) + " possible)";
    }
    for (int32_t m = 0; m < memberCount; ++m) {
        if (!in.has(kMemberFixedBytes)) return tooShort("a member record");
        SlotMember member;
        member.characterNumber = in.i32();
        member.name = textField(in, kSlotNameBytes);
        member.stats = readStats(in);
        const int32_t skillCount = in.i32();
        if (skillCount < 0 || skillCount > kSlotMaxSkills) {
            return std::to_string(skillCount) + " skills of member " + std::to_string(m + 1) + " (0 to " +
                   std::to_string(kSlotMaxSkills) + " possible)";
        }
        // Of the 172 bytes asked for above, 168 are read by now, and they included equippedMonad
        // but no skills. So 4 * skillCount + 4 bytes must remain: 16 for 3 skills.
        if (!in.has(4 * static_cast<size_t>(skillCount) + 4)) return tooShort("a member's skills");
        member.skills.resize(static_cast<size_t>(skillCount));
        for (int32_t& skill : member.skills) skill = in.i32();
        member.equippedMonad = in.i32();
        image.members.push_back(std::move(member));
    }
    if (!in.has(4 + 4 + kSlotItemEntries * 8 + 4)) return tooShort("the money and items");
    image.money = in.i32();
    image.itemKinds = in.i32();
    if (image.itemKinds < 0) return "a negative number of item kinds";
    for (ItemCount& entry : image.items) {
        entry.item = in.i32();
        entry.count = in.i32();
    }
    image.monadCount = in.i32();
    if (image.monadCount < 0 || image.monadCount > kSlotMaxMonads) {
        return std::to_string(image.monadCount) + " monads (0 to " + std::to_string(kSlotMaxMonads) + " possible)";
    }
    // 450 + 16 + 12 + 256 = 734 bytes, up to the end of the map path. The story flags are left out
    // because a file may end before them.
    if (!in.has(kSlotMonadEntries * 9 + 16 + 12 + kSlotPathBytes)) return tooShort("the monads, pose or map path");
    for (SlotMonad& monad : image.monads) {
        monad.id = in.i32();
        monad.progress = in.i32();
        monad.equipped = in.u8();
    }
    image.leaderPose.x = in.i32();
    image.leaderPose.y = in.i32();
    image.leaderPose.frame = in.i32();
    image.leaderPose.row = in.i32();
    for (int32_t& v : image.storyProgress) v = in.i32();
    image.mapPath = textField(in, kSlotPathBytes);
    // The flags are read as a whole or not at all: with only 60 bytes left, all 100 become 0.
    if (in.has(kSlotStoryFlags)) {
        for (char& flag : image.storyFlags) flag = static_cast<char>(in.u8());
        image.storyFlagsRead = true;
    } else {
        image.storyFlags.fill(0);
        image.storyFlagsRead = false;
    }
    // Repeats the count checks and adds what the reading above does not test: the monads' progress
    // and the map path.
    if (std::string problem = checkSlotImage(image); !problem.empty()) return problem;
    result = std::move(image);
    return {};
}

// The play time is passed on unchecked, so it may be negative or not a number; splitPlayTime turns
// both into 0.
std::optional<SlotSummary> decodeSlotSummary(const std::string& bytes) {
    if (bytes.size() < static_cast<size_t>(kSlotSummaryBytes)) return std::nullopt;
    ByteReader in(bytes);
    SlotSummary summary;
    for (int32_t& id : summary.members) id = in.i32();
    summary.playSeconds = in.f64();
    return summary;
}

// 3725.9 seconds give 1 hour and a rest of 125, which is 2 minutes and 5 seconds; the fraction is
// dropped.
PlayTime splitPlayTime(double seconds) {
    if (!(seconds >= 0)) seconds = 0;  // also not-a-number
    // The longest time whose hours still fit an int. Without the cap, a huge or infinite value
    // would overflow the conversions below.
    constexpr double kLongest = 2147483647.0 * 3600.0;
    if (seconds > kLongest) seconds = kLongest;
    PlayTime time;
    time.hours = static_cast<int>(seconds / 3600.0);
    const int64_t rest = static_cast<int64_t>(seconds) % 3600;
    time.minutes = static_cast<int>(rest / 60);
    time.seconds = static_cast<int>(rest % 60);
    return time;
}

}  // namespace bw
