// Music and sound effects addressed by index into a list file.
#pragma once

#include <string>
#include <vector>

#include "platform/platform.h"

namespace bw {

inline constexpr const char* kBgmListPath = "data/BGM.csv";
inline constexpr const char* kSeListPath = "data/SE.csv";

class SoundList {
public:
    SoundList() : handles_(1) {}
    // Reads a list file (relative to the data directory): line 1 declares N,
    // lines 2 .. N + 1 name the sounds of entries 1 .. N ("NULL" none). A
    // missing file stops the game with "file open error!!".
    SoundList(const std::string& relativePath, pf::SoundLoad load);

    // Entries, entry 0 (no sound) included.
    int count() const { return static_cast<int>(handles_.size()); }
    // The handle of an entry, -1 for none and for an index the list lacks.
    int handleAt(int index) const;

    void playOnce(int index) const;
    void playLooped(int index) const;
    void stop(int index) const;
    void setVolume(int volume) const;
    // Indices of the entries that are sounding now.
    std::vector<int> playingEntries() const;

private:
    std::vector<pf::OwnedSound> handles_;  // entry 0 is always -1
};

}  // namespace bw
