// A run of the game written down as a replay script, for a player to send
// with a bug report: the wall clock the run started at, then the physical
// keys held, frame by frame, as hold and wait lines (one per stretch of
// frames with the same keys). brasswillow-replay plays it back to the same
// state: a recorded run's clocks follow its frames, as the replay driver's
// do.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace bw {

class PlayRecord {
public:
    explicit PlayRecord(int64_t startClock) : startClock_(startClock) {}

    // One frame and the physical keys it read (sorted).
    void add(const std::vector<int>& keys);
    long long frames() const { return frames_; }
    // The replay script so far.
    std::string script() const;

private:
    struct Stretch {
        std::vector<int> keys;
        long long frames = 0;
    };
    int64_t startClock_;
    std::vector<Stretch> stretches_;
    long long frames_ = 0;
};

}  // namespace bw
