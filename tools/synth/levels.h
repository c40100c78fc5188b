// Levels of the demo's sounds: how loud a sound is as a player hears it,
// the gain that brings it to a wanted loudness and a limiter that keeps its
// peaks off full scale.
//
// Loudness here is the mean power over the part of a sound that sounds,
// weighted roughly as the ear weighs frequencies (a high shelf of +4 dB above
// about 1.7 kHz and a gentle cut below about 40 Hz, the usual broadcast
// weighting), in dB on a scale where a 1 kHz sine reads its own RMS level.
// The sounding part is found in short blocks (50 ms, a new one every
// 12.5 ms): blocks quieter than -70 dB, and then blocks more than 10 dB
// under the mean of the rest, are left out, so a short effect with a long
// quiet tail or a piece with a silent bar counts what is heard, not its
// silence. Plain RMS over the whole file rates a long, sparse sound far
// quieter than it sounds, and unweighted power rates square waves (whose
// harmonics the ear hears loudly) too quiet.
#pragma once

#include <vector>

namespace bw::synth {

struct Level {
    double loudness = -100;  // dB (see above); -100 for silence
    double peak = 0;         // largest magnitude, 0..1
    double seconds = 0;      // length
};

Level measureLevel(const std::vector<float>& samples, int rate);

// Scales the samples so that their loudness is `targetDb`. Where a peak would
// pass `ceiling`, a look-ahead limiter turns the gain down smoothly around it
// (a few milliseconds in, about 80 ms back up) instead of clipping; the gain
// is then raised to make up the loudness the limiter took, but never so far
// that the limiter would take more than `maxLimitDb` off a peak: such a sound
// stays quieter than the target. A looping sound is limited round its loop,
// so its end still joins its start.
void normaliseLoudness(std::vector<float>& samples, int rate, double targetDb, float ceiling, bool loop,
                       double maxLimitDb = 6.0);

// The limiter alone: afterwards no sample is above `ceiling` in magnitude.
void limitPeaks(std::vector<float>& samples, int rate, float ceiling, bool loop);

}  // namespace bw::synth
