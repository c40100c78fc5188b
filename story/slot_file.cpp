/*
 * Converts a SlotImage to the bytes of a slot file and back, without opening files or touching
 * game data. Both directions follow one fixed field order with the lowest byte first, so the
 * encoder and the decoder must change together. Item and monad places are written at full length
 * whether used or not; the size varies only with the members and their skills. Problems come back
 * as text, and an empty text means the image is accepted.
 */
#include "story/slot_file.h"

#include <algorithm>
#include <bit>
#include <cmath>

#include "catalog/csv.h"

namespace bw {

namespace {

// Bytes of a member record without its skills: number, name, stats, skill count and equipped
// monad. The 96 bytes of stats are eleven integers (44), four one-byte flags (4) and the affinity
// and guard arrays (48 together).
constexpr size_t kMemberFixedBytes = 4 + kSlotNameBytes + 96 + 4 + 4;

// Shifting gives the same file whatever the byte order of the machine: 258 is written as 2, 1, 0,
// 0.
void putU32(std::string& out, uint32_t value) {
    for (int i = 0; i < 4; ++i) out.push_back(static_cast<char>((value >> (8 * i)) & 0xFF));
}
void putI32(std::string& out, int32_t value) { putU32(out, static_cast<uint32_t>(value)); }
void putDouble(std::string& out, double value) {
    // Storing the bit pattern brings the play time back exactly, with no rounding through text.
    const uint64_t bits = std::bit_cast<uint64_t>(value);
    for (int i = 0; i < 8; ++i) out.push_back(static_cast<char>((bits >> (8 * i)) & 0xFF));
}
// Text in a fixed field: at most size - 1 bytes, then zeros.
void putText(std::string& out, const std::string& text, size_t size) {
    const std::string kept = csv::capText(text, static_cast<int>(size) - 1);
    out += kept;
    // Relies on kept being shorter than size; otherwise the unsigned subtraction would wrap to a
    // huge length.
    out.append(size - kept.size(), '\0');
}

// The order here must stay equal to that in readStats(), and the total must stay at the 96 bytes
// counted in kMemberFixedBytes.
void putStats(std::string& out, const CharacterStats& s) {
    for (int32_t v : {s.level, s.baseMaxHp, s.hp, s.baseMaxMp, s.mp, s.strength, s.vitality, s.magic, s.speed,
                      s.luck, s.exp}) {
        putI32(out, v);
    }
    for (uint8_t b : {s.dead, s.poisoned, s.paralysed, s.confused}) out.push_back(static_cast<char>(b));
    for (int32_t v : s.attributeAffinity) putI32(out, v);
    for (int32_t v : s.statusGuard) putI32(out, v);
}

// Reads fields in order; every read first checks that the bytes are there.
class ByteReader {
public:
    explicit ByteReader(const std::string& bytes) : bytes_(bytes) {}
    size_t remaining() const { return bytes_.size() - pos_; }
    bool has(size_t n) const { return remaining() >= n; }
    // Needs at least one remaining byte. The decoders establish this for a whole block at once,
    // with has() or a size comparison, before they read its fields.
    uint8_t u8() { return static_cast<uint8_t>(bytes_[pos_++]); }
    int32_t i32() {
        uint32_t value = 0;
        // The byte is widened as unsigned before the shift, so a high byte neither spreads its
        // sign nor shifts into a sign bit.
        for (int i = 0; i < 4; ++i) value |= static_cast<uint32_t>(u8()) << (8 * i);
        return static_cast<int32_t>(value);
    }
    double f64() {
        uint64_t bits = 0;
        for (int i = 0; i < 8; ++i) bits |= static_cast<uint64_t>(u8()) << (8 * i);
        return std::bit_cast<double>(bits);
    }
    // A fixed text field: up to the first zero, at most size - 1 bytes.
    std::string text(size_t size) {
        const std::string field = bytes_.substr(pos_, size);
        // The whole field is consumed however short the text is, which keeps the next field
        // aligned.
        pos_ += size;
        size_t end = field.find('\0');
        // Without any zero the last byte is dropped: a field of 8 filled bytes gives 7 characters.
        if (end == std::string::npos || end > size - 1) end = size - 1;
        return field.substr(0, end);
    }

private:
    // Only a reference is kept, so the string must outlive the reader.
    const std::string& bytes_;
    size_t pos_ = 0;
};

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

}  // namespace

// The count field may exceed the places in the image. This gives the number of places that hold
// real entries, and a negative count gives 0.
int storedItemCount(const SlotImage& image) { return std::clamp(image.itemKinds, 0, kSlotItemEntries); }
int storedMonadCount(const SlotImage& image) { return std::clamp(image.monadCount, 0, kSlotMonadEntries); }

// Returns the first problem found. It runs before a save and again at the end of decoding, so both
// sides keep the same limits.
std::string checkSlotImage(const SlotImage& image) {
    // isfinite() is needed beside the sign test, because not-a-number compares false with 0 and
    // would pass.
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
    if (image.itemKinds < 0) return "a negative number of item kinds";
    if (image.monadCount < 0 || image.monadCount > kSlotMaxMonads) {
        return std::to_string(image.monadCount) + " monads (0 to " + std::to_string(kSlotMaxMonads) + " possible)";
    }
    // Only places in use are checked; what stands in the unused ones does not matter.
    for (int k = 0; k < storedMonadCount(image); ++k) {
        if (image.monads[static_cast<size_t>(k)].progress < 0) return "a monad with a negative teaching progress";
    }
    return {};
}

// Expects an image that passed checkSlotImage(); the number of members and skills is not limited
// here.
std::string encodeSlot(const SlotImage& image) {
    std::string out;
    out.reserve(kSlotMaxFileBytes);
    for (int32_t id : image.summary) putI32(out, id);
    putDouble(out, image.playSeconds);
    putI32(out, static_cast<int32_t>(image.members.size()));
    for (const SlotMember& member : image.members) {
        putI32(out, member.characterNumber);
        putText(out, member.name, kSlotNameBytes);
        putStats(out, member.stats);
        putI32(out, static_cast<int32_t>(member.skills.size()));
        for (int32_t skill : member.skills) putI32(out, skill);
        putI32(out, member.equippedMonad);
    }
    putI32(out, image.money);
    putI32(out, image.itemKinds);
    const int items = storedItemCount(image);
    for (int k = 0; k < kSlotItemEntries; ++k) {
        // Places past the stored count are written as default entries, so the fields behind them
        // keep their distance.
        const ItemCount entry = k < items ? image.items[static_cast<size_t>(k)] : ItemCount{};
        putI32(out, entry.item);
        putI32(out, entry.count);
    }
    putI32(out, image.monadCount);
    for (const SlotMonad& monad : image.monads) {
        putI32(out, monad.id);
        putI32(out, monad.progress);
        out.push_back(static_cast<char>(monad.equipped));
    }
    for (int32_t v : {image.leaderPose.x, image.leaderPose.y, image.leaderPose.frame, image.leaderPose.row}) {
        putI32(out, v);
    }
    for (int32_t v : image.storyProgress) putI32(out, v);
    putText(out, image.mapPath, kSlotPathBytes);
    // The flags come last, one byte each, which lets decodeSlot() recognise a file without them by
    // its length alone.
    out.append(image.storyFlags.begin(), image.storyFlags.end());
    return out;
}

// Works on a local image and assigns result only at the very end, so a refused file leaves the
// caller's image as it was. Each block is checked for length before it is read, and each count
// before it is used as a size.
std::string decodeSlot(const std::string& bytes, SlotImage& result) {
    ByteReader in(bytes);
    SlotImage image;
    // Four member numbers of 4 bytes, the play time of 8 and the member count of 4.
    if (!in.has(16 + 8 + 4)) return tooShort("the summary");
    for (int32_t& id : image.summary) id = in.i32();
    image.playSeconds = in.f64();
    if (!std::isfinite(image.playSeconds) || image.playSeconds < 0) return "the play time is not a time";
    const int32_t memberCount = in.i32();
    if (memberCount < kSlotMinMembers || memberCount > kSlotMaxMembers) {
        return std::to_string(memberCount) + " party members (" + std::to_string(kSlotMinMembers) + " to " +
               std::to_string(kSlotMaxMembers) + " possible)";
    }
    for (int32_t m = 0; m < memberCount; ++m) {
        if (!in.has(kMemberFixedBytes)) return tooShort("a member record");
        SlotMember member;
        member.characterNumber = in.i32();
        member.name = in.text(kSlotNameBytes);
        member.stats = readStats(in);
        const int32_t skillCount = in.i32();
        if (skillCount < 0 || skillCount > kSlotMaxSkills) {
            return std::to_string(skillCount) + " skills of member " + std::to_string(m + 1) + " (0 to " +
                   std::to_string(kSlotMaxSkills) + " possible)";
        }
        // The skills lie before the equipped monad, so both are checked together: 3 skills need 12
        // + 4 = 16 bytes.
        if (!in.has(4 * static_cast<size_t>(skillCount) + 4)) return tooShort("a member's skills");
        member.skills.resize(static_cast<size_t>(skillCount));
        for (int32_t& skill : member.skills) skill = in.i32();
        member.equippedMonad = in.i32();
        image.members.push_back(std::move(member));
    }
    // Money, number of kinds, 8 bytes for each item place, and the monad count.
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
    // A monad place takes 4 + 4 + 1 = 9 bytes; the pose has four integers (16) and the story
    // progress three (12).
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
    image.mapPath = in.text(kSlotPathBytes);
    // Missing flags are no error: they are all taken as 0, and storyFlagsRead records which case
    // it was.
    if (in.has(kSlotStoryFlags)) {
        for (char& flag : image.storyFlags) flag = static_cast<char>(in.u8());
        image.storyFlagsRead = true;
    } else {
        image.storyFlags.fill(0);
        image.storyFlagsRead = false;
    }
    // Catches what the checks along the way leave out, such as a negative teaching progress.
    if (std::string problem = checkSlotImage(image); !problem.empty()) return problem;
    result = std::move(image);
    return {};
}

// Reads just the front of a slot file, so it can succeed for a file that decodeSlot() refuses
// further on. The play time is passed on unchecked; splitPlayTime() copes with values that are no
// time.
std::optional<SlotSummary> decodeSlotSummary(const std::string& bytes) {
    if (bytes.size() < static_cast<size_t>(kSlotSummaryBytes)) return std::nullopt;
    ByteReader in(bytes);
    SlotSummary summary;
    for (int32_t& id : summary.members) id = in.i32();
    summary.playSeconds = in.f64();
    return summary;
}

PlayTime splitPlayTime(double seconds) {
    if (!(seconds >= 0)) seconds = 0;  // also not-a-number
    // The longest time whose hours still fit into an int; beyond it the conversion below would be
    // undefined.
    constexpr double kLongest = 2147483647.0 * 3600.0;
    if (seconds > kLongest) seconds = kLongest;
    PlayTime time;
    time.hours = static_cast<int>(seconds / 3600.0);
    // The total can exceed 32 bits, hence the 64-bit value. 7325.9 seconds give 2 hours and a rest
    // of 125, so 2 minutes and 5 seconds.
    const int64_t rest = static_cast<int64_t>(seconds) % 3600;
    time.minutes = static_cast<int>(rest / 60);
    time.seconds = static_cast<int>(rest % 60);
    return time;
}

}  // namespace bw
