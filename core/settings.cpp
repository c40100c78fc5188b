#include "core/settings.h"

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <iterator>

#include "core/atomic_file.h"
#include "core/bytes.h"

namespace bw {

std::string encodeSettings(const SystemFile& s) {
    ByteWriter out;
    out.i32(s.decideButton);
    out.i32(s.volume);
    out.i32(s.storySpeed);
    out.i32(s.walkSpeed);
    out.u8(s.storySeen[0]);
    out.u8(s.storySeen[1]);
    return out.bytes();
}

void decodeSettings(const std::string& bytes, SystemFile& s) {
    // File order: decide keys first, then volume. A number only partly
    // present at the end of a short file is left as it was.
    ByteReader in(bytes);
    for (int32_t* field : {&s.decideButton, &s.volume, &s.storySpeed, &s.walkSpeed})
        if (in.has(4)) *field = in.i32();
    // The flags follow the four numbers; a file too short for them reads 0.
    const bool numbersRead = bytes.size() >= 16;
    s.storySeen[0] = numbersRead && in.has(1) ? in.u8() : 0;
    s.storySeen[1] = numbersRead && in.has(1) ? in.u8() : 0;
}

void readSettings(SystemFile& s) {
    std::ifstream in(s.path, std::ios::binary);
    if (!in) return;
    std::string bytes;
    char buf[kSettingsFileBytes];
    in.read(buf, sizeof buf);
    bytes.assign(buf, static_cast<size_t>(in.gcount()));
    decodeSettings(bytes, s);
    keepSettingsInRange(s);
}

void keepSettingsInRange(SystemFile& s) {
    // A damaged or hand-edited file must not lock the player out (no decide
    // key at all) or carry values the screens cannot show.
    if (s.decideButton < 0 || s.decideButton > 2) s.decideButton = 0;
    s.volume = std::clamp(s.volume, 0, 255);
    s.storySpeed = std::clamp(s.storySpeed, 0, 5);
    s.walkSpeed = std::clamp(s.walkSpeed, 0, 5);
}

bool writeSettings(const SystemFile& s) { return writeFileAtomically(s.path, encodeSettings(s)); }

SystemFile loadSettings() {
    SystemFile s;
    readSettings(s);
    return s;
}

}  // namespace bw
