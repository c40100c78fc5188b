// Slot decoding: a slot file either decodes to counts, names and a map path
// within the game's limits or is refused with a reason and leaves the image
// alone; a decoded slot encodes back to the same bytes except where the
// format holds padding (after the names and the map path, unused item
// entries, bytes after the end, story flags a short file lacks).
#include <algorithm>
#include <cmath>
#include <cstring>
#include <vector>

#include "core/csv.h"
#include "fuzz/harness.h"
#include "rules/slot_file.h"

namespace {

using namespace bw;

// The input as the encoder would write it back: padding zeroed, the length
// the image needs (story flags zero when the file has none).
std::string canonical(const std::string& input, const SlotImage& image, size_t length) {
    std::string out = input.substr(0, std::min(input.size(), length));
    out.resize(length, '\0');
    auto zero = [&](size_t from, size_t to) { std::memset(out.data() + from, 0, to - from); };
    size_t pos = 16 + 8 + 4;
    for (const SlotMember& member : image.members) {
        pos += 4;
        zero(pos + member.name.size(), pos + kSlotNameBytes);
        pos += kSlotNameBytes + 96 + 4 + 4 * member.skills.size() + 4;
    }
    pos += 4 + 4;
    zero(pos + 8 * static_cast<size_t>(storedItemCount(image)), pos + 8 * kSlotItemEntries);
    pos += 8 * kSlotItemEntries + 4 + 9 * kSlotMonadEntries + 16 + 12;
    zero(pos + image.mapPath.size(), pos + kSlotPathBytes);
    pos += kSlotPathBytes;
    if (!image.storyFlagsRead) zero(pos, pos + kSlotStoryFlags);
    return out;
}

// The text fields of the file as they stand (up to their first zero byte):
// the member names, then the map path.
std::vector<std::string> rawTexts(const std::string& input, const SlotImage& image) {
    std::vector<std::string> texts;
    auto field = [&](size_t pos, size_t bytes) {
        const std::string whole = input.substr(pos, bytes);
        texts.push_back(whole.substr(0, whole.find('\0')));
    };
    size_t pos = 16 + 8 + 4;
    for (const SlotMember& member : image.members) {
        field(pos + 4, kSlotNameBytes);
        pos += 4 + kSlotNameBytes + 96 + 4 + 4 * member.skills.size() + 4;
    }
    pos += 4 + 4 + 8 * kSlotItemEntries + 4 + 9 * kSlotMonadEntries + 16 + 12;
    field(pos, kSlotPathBytes);
    return texts;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string bytes(reinterpret_cast<const char*>(data), size);

    SlotImage image;
    image.money = 4321;
    image.mapPath = "untouched";
    const SlotImage before = image;
    const std::string problem = decodeSlot(bytes, image);

    const std::optional<SlotSummary> summary = decodeSlotSummary(bytes);
    FUZZ_CHECK(summary.has_value() == (size >= static_cast<size_t>(kSlotSummaryBytes)), "summary presence");
    if (!problem.empty()) {
        FUZZ_CHECK(image == before, "a refused slot changed the image: " + problem);
        return 0;
    }

    // Within the limits.
    FUZZ_CHECK(checkSlotImage(image).empty(), "decoded image fails its own check: " + checkSlotImage(image));
    FUZZ_CHECK(std::isfinite(image.playSeconds) && image.playSeconds >= 0, "play time");
    FUZZ_CHECK(image.members.size() >= 1 && image.members.size() <= static_cast<size_t>(kSlotMaxMembers), "members");
    // Whole characters of names and paths that were whole in the file.
    const std::vector<std::string> raw = rawTexts(bytes, image);
    for (size_t m = 0; m < image.members.size(); ++m) {
        const SlotMember& member = image.members[m];
        FUZZ_CHECK(fuzz::keptWithin(member.name, kSlotNameBytes - 1, fuzz::wellFormedCp932(raw[m])),
                   "member name " + fuzz::show(member.name));
        FUZZ_CHECK(member.skills.size() <= static_cast<size_t>(kSlotMaxSkills), "skills");
    }
    FUZZ_CHECK(image.itemKinds >= 0, "item kinds");
    FUZZ_CHECK(image.monadCount >= 0 && image.monadCount <= kSlotMaxMonads, "monads");
    FUZZ_CHECK(fuzz::keptWithin(image.mapPath, kSlotPathBytes - 1, fuzz::wellFormedCp932(raw.back())),
               "map path " + fuzz::show(image.mapPath));
    FUZZ_CHECK(csv::isSafeDataPath(image.mapPath), "unsafe map path accepted");

    // The summary the slot screen reads agrees with the slot.
    FUZZ_CHECK(summary->members == image.summary, "summary members");
    FUZZ_CHECK(std::memcmp(&summary->playSeconds, &image.playSeconds, sizeof(double)) == 0, "summary time");
    const PlayTime time = splitPlayTime(image.playSeconds);
    FUZZ_CHECK(time.hours >= 0 && time.minutes >= 0 && time.minutes < 60 && time.seconds >= 0 && time.seconds < 60,
               "play time split");

    // Back to bytes: the same bytes where the format allows, and the same image.
    const std::string encoded = encodeSlot(image);
    FUZZ_CHECK(image.storyFlagsRead == (size >= encoded.size()), "story flags read from a file that has them");
    const std::string expected = canonical(bytes, image, encoded.size());
    if (encoded != expected) {
        size_t at = 0;
        while (at < encoded.size() && encoded[at] == expected[at]) ++at;
        fuzz::fail(__FILE__, __LINE__, "encoded slot differs from the file at byte " + std::to_string(at));
    }
    SlotImage again;
    FUZZ_CHECK(decodeSlot(encoded, again).empty(), "an encoded slot is refused");
    again.storyFlagsRead = image.storyFlagsRead;
    // Item entries beyond the count are not the game's (they are written as zeros).
    SlotImage kept = image;
    for (size_t k = static_cast<size_t>(storedItemCount(image)); k < kept.items.size(); ++k) kept.items[k] = {};
    if (!(again == kept)) {
        std::string what;
        if (again.summary != image.summary) what += " summary";
        if (std::memcmp(&again.playSeconds, &image.playSeconds, sizeof(double)) != 0) what += " playSeconds";
        if (again.members != image.members) what += " members";
        if (again.money != image.money || again.itemKinds != image.itemKinds || again.items != kept.items) what += " items";
        if (again.monadCount != image.monadCount || again.monads != image.monads) what += " monads";
        if (again.leaderPose != image.leaderPose || again.storyProgress != image.storyProgress) what += " progress";
        if (again.mapPath != image.mapPath) what += " mapPath";
        if (again.storyFlags != image.storyFlags) what += " storyFlags";
        fuzz::fail(__FILE__, __LINE__, "an encoded slot decodes to another image:" + what);
    }
    return 0;
}
