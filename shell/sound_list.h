// Music and sound effects addressed by index into a list file.
#pragma once

#include <string>
#include <vector>

namespace bw {

struct SoundList {
    std::vector<int> handles;  // entry 0 is always -1 (no sound)
    int count() const { return static_cast<int>(handles.size()); }
    // The handle of an entry, -1 for an index the list does not have.
    int handleAt(int index) const;
};

// Reads a list file (path from the working directory). A missing file stops
// the game with "file open error!!".
void loadSoundList(const std::string& path, SoundList& list);
void playOnce(const SoundList& list, int index);
void playLooped(const SoundList& list, int index);
void stopEntry(const SoundList& list, int index);
void setListVolume(const SoundList& list, int volume);
// Indices of the entries that are sounding now.
std::vector<int> playingEntries(const SoundList& list);

// The shared lists, loaded on first use ("Brasswillow/data/BGM.csv" streamed,
// "Brasswillow/data/SE.csv").
SoundList& bgmList();
SoundList& seList();

}  // namespace bw
