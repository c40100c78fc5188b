// The player's settings, kept in "SystemFile.dat" in the working directory.
#pragma once

#include <array>
#include <cstdint>
#include <string>

namespace bw {

struct SystemFile {
    int32_t volume = 0;        // 0, 51, ... 255
    int32_t decideButton = 0;  // 0 Z and Enter, 1 Z only, 2 Enter only
    int32_t storySpeed = 0;    // 0..5
    int32_t walkSpeed = 0;     // 0..5
    std::array<uint8_t, 2> storySeen{};
    std::string path = "SystemFile.dat";
};

constexpr int kSettingsFileBytes = 18;

// Loads the file into the record; a missing file leaves the record as it is,
// a short one leaves unread numbers as they are and clears unread flags.
// Values out of range are brought into it (keepSettingsInRange).
void readSettings(SystemFile& settings);
// Decide keys 0..2 (anything else: 0, both keys), volume 0..255, speeds
// 0..5.
void keepSettingsInRange(SystemFile& settings);
// Stores the record (through a temporary file renamed over the old one).
// Returns false when the file could not be written.
bool writeSettings(const SystemFile& settings);

// The file image of a record (18 bytes) and back.
std::string encodeSettings(const SystemFile& settings);
void decodeSettings(const std::string& bytes, SystemFile& settings);

// A record read from "SystemFile.dat" (the defaults when there is none).
SystemFile loadSettings();

}  // namespace bw
