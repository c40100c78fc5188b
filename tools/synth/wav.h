// The demo's sound files: 16-bit PCM WAV, written by bw-synth and read back
// to check them.
#pragma once

#include <string>
#include <vector>

namespace bw::synth {

// Writes 16-bit mono PCM WAV (samples in -1..1, clipped there); creates
// parent folders and replaces the file only once it is complete. Throws on
// failure.
void writeWav(const std::string& path, const std::vector<float>& samples, int rate);

// A PCM WAV file as its header describes it.
struct WavInfo {
    int rate = 0;
    int channels = 0;
    int bits = 0;
    long long frames = 0;  // samples per channel
    double seconds() const { return rate > 0 ? static_cast<double>(frames) / rate : 0.0; }
};
// Reads the header (the "fmt " and "data" chunks); throws if the file cannot
// be read or is not PCM WAV.
WavInfo readWavInfo(const std::string& path);
// Reads a 16-bit PCM WAV file, channels mixed down to mono, in -1..1.
std::vector<float> readWav(const std::string& path, int* rate = nullptr);

}  // namespace bw::synth
