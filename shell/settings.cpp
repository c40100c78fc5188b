/*
 * Keeps the settings in a small binary file: four 32-bit numbers, lowest byte first, then two
 * one-byte story flags. systemFile reads it on first use and hands out one shared object, whose
 * changes reach the file through writeSettings.
 */
#include "shell/settings.h"

#include <cstdio>
#include <fstream>
#include <iterator>

#include "shell/atomic_file.h"

namespace bw {

namespace {
void putInt32(std::string& out, int32_t v) {
    const auto u = static_cast<uint32_t>(v);
    // Shifting fixes the byte order on any machine: 300 is stored as 2C 01 00 00.
    for (int i = 0; i < 4; ++i) out += static_cast<char>((u >> (8 * i)) & 0xFF);
}

int32_t getInt32(const std::string& in, size_t at) {
    uint32_t u = 0;
    // Without the unsigned char step, a byte of FF could widen to FFFFFFFF and fill the higher
    // bytes.
    for (int i = 0; i < 4; ++i) u |= static_cast<uint32_t>(static_cast<unsigned char>(in[at + i])) << (8 * i);
    return static_cast<int32_t>(u);
}
}  // namespace

std::string encodeSettings(const SystemFile& s) {
    std::string out;
    putInt32(out, s.decideButton);
    putInt32(out, s.volume);
    putInt32(out, s.storySpeed);
    putInt32(out, s.walkSpeed);
    out += static_cast<char>(s.storySeen[0]);
    out += static_cast<char>(s.storySeen[1]);
    return out;
}

void decodeSettings(const std::string& bytes, SystemFile& s) {
    // File order: decide keys first, then volume. A number only partly
    // present at the end of a short file is left as it was.
    int32_t* fields[] = {&s.decideButton, &s.volume, &s.storySpeed, &s.walkSpeed};
    for (size_t i = 0; i < 4; ++i) {
        // A 10-byte file sets the first two numbers; the third needs 12 bytes.
        if (bytes.size() >= 4 * i + 4) *fields[i] = getInt32(bytes, 4 * i);
    }
    // Unlike the numbers, a missing flag becomes 0.
    s.storySeen[0] = bytes.size() > 16 ? static_cast<uint8_t>(bytes[16]) : 0;
    s.storySeen[1] = bytes.size() > 17 ? static_cast<uint8_t>(bytes[17]) : 0;
}

void readSettings(SystemFile& s) {
    std::ifstream in(s.path, std::ios::binary);
    if (!in) return;
    std::string bytes;
    char buf[kSettingsFileBytes];
    in.read(buf, sizeof buf);
    // A short file makes read fail, but gcount still gives the bytes that arrived.
    bytes.assign(buf, static_cast<size_t>(in.gcount()));
    decodeSettings(bytes, s);
}

bool writeSettings(const SystemFile& s) { return writeFileAtomically(s.path, encodeSettings(s)); }

SystemFile& systemFile() {
    static SystemFile* settings = [] {
        static SystemFile s;
        readSettings(s);
        return &s;
    }();
    return *settings;
}

}  // namespace bw
