// The settings file "SystemFile.dat": whatever it holds, the settings come
// out in range, and what they are saved as reads back as the same settings.
#include "fuzz/harness.h"
#include "core/settings.h"

namespace {

bool same(const bw::SystemFile& a, const bw::SystemFile& b) {
    return a.decideButton == b.decideButton && a.volume == b.volume && a.storySpeed == b.storySpeed &&
           a.walkSpeed == b.walkSpeed && a.storySeen == b.storySeen;
}

bool inRange(const bw::SystemFile& s) {
    return s.decideButton >= 0 && s.decideButton <= 2 && s.volume >= 0 && s.volume <= 255 && s.storySpeed >= 0 &&
           s.storySpeed <= 5 && s.walkSpeed >= 0 && s.walkSpeed <= 5;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    using namespace bw;
    static const std::string path = fuzz::claimWorkFile("SystemFile.dat");
    fuzz::writeFile(path, data, size);

    SystemFile read;
    readSettings(read);
    FUZZ_CHECK(inRange(read), "settings out of range after reading");

    // A number the file does not hold in full keeps its default; so do the
    // "story seen" flags of a file too short for them.
    const std::string bytes(reinterpret_cast<const char*>(data), size);
    if (size < 18) {
        const SystemFile defaults;
        if (size < 4) FUZZ_CHECK(read.decideButton == defaults.decideButton, "decide keys from a short file");
        if (size < 8) FUZZ_CHECK(read.volume == defaults.volume, "volume from a short file");
        if (size < 12) FUZZ_CHECK(read.storySpeed == defaults.storySpeed, "story speed from a short file");
        if (size < 16) FUZZ_CHECK(read.walkSpeed == defaults.walkSpeed, "walking speed from a short file");
        if (size < 17) FUZZ_CHECK(read.storySeen[0] == 0, "first story flag from a short file");
        FUZZ_CHECK(read.storySeen[1] == 0, "second story flag from a short file");
    }

    // Saved and read again: the same settings, 18 bytes.
    const std::string saved = encodeSettings(read);
    FUZZ_CHECK(saved.size() == static_cast<size_t>(kSettingsFileBytes), "settings image of the wrong size");
    SystemFile back;
    decodeSettings(saved, back);
    FUZZ_CHECK(same(back, read), "saved settings read back differently");

    // A whole file whose values are all in range is kept byte for byte.
    if (size >= 18) {
        SystemFile raw;
        decodeSettings(bytes.substr(0, 18), raw);
        if (inRange(raw)) FUZZ_CHECK(saved == bytes.substr(0, 18), "settings in range not kept as they were");
    }
    return 0;
}
