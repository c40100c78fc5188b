/*
 * Packs the keys of each frame into stretches of equal frames and writes them out as script lines:
 * two frames without keys and three with Z become "wait 2" and "hold 3 Z".
 */
#include "app/play_record.h"

#include "platform/platform.h"

namespace bw {

void PlayRecord::add(const std::vector<int>& keys) {
    ++frames_;
    // The comparison depends on order, so keys must come sorted or one stretch would split in two.
    if (!stretches_.empty() && stretches_.back().keys == keys) {
        ++stretches_.back().frames;
        return;
    }
    stretches_.push_back(Stretch{keys, 1});
}

std::string PlayRecord::script() const {
    std::string text = "# Recorded by brasswillow --record: " + std::to_string(frames_) +
                       " frames. Play it back with brasswillow-replay FILE in a folder\n"
                       "# whose Brasswillow/ (and settings and slot files) are those the game had.\n";
    text += "clock " + std::to_string(startClock_) + "\n";
    for (const Stretch& s : stretches_) {
        if (s.keys.empty()) {
            text += "wait " + std::to_string(s.frames) + "\n";
            continue;
        }
        text += "hold " + std::to_string(s.frames);
        for (int key : s.keys) text += " " + pf::physicalKeyName(key);
        text += "\n";
    }
    return text;
}

}  // namespace bw
