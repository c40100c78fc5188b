// Music played straight from its file: the WAV header, a source that reads
// and converts the samples on the music feeder's thread, and the voice the
// audio thread mixes from. Private to the platform layer (and its tests); no
// SDL types appear here.
//
// The split keeps the audio thread away from the disk and the game's frames
// away from the music: the feeder (sound.cpp) tops up each voice's ring of
// ready-to-mix samples, the audio thread only copies from the ring. A ring
// holds about a second, so a feeder kept waiting by a fraction of that never
// starves the music.
#pragma once

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace pf::detail {

// What a WAV file holds, read from its header alone.
struct WavInfo {
    int format = 0;  // 1 integer PCM, 3 IEEE float, other: compressed
    int channels = 0;
    int rate = 0;
    int bitsPerSample = 0;
    int blockAlign = 0;     // bytes per sample frame
    int64_t dataOffset = 0;  // where the samples start in the file
    int64_t dataBytes = 0;   // whole frames, no more than the file holds
    int64_t frames = 0;      // sample frames (the 'fact' chunk's count for compressed data)

    // Whether Source can read it: PCM of 8, 16 or 32 bits, or 32-bit float.
    bool streamable() const;
    // Playing time, rounded up to the next millisecond.
    int64_t lengthMs() const;
};

// Reads the header of an open file of `fileSize` bytes. False when it is not
// a WAV file this layer understands (no 'fmt ' or 'data' chunk, zero rate ...).
bool parseWavHeader(int fd, int64_t fileSize, WavInfo& info);
// The same for a file by its (UTF-8) path.
bool readWavInfo(const std::string& pathUtf8, WavInfo& info);

// The mixer's sample format: signed 16-bit native-endian, interleaved.
struct OutputFormat {
    int rate = 44100;
    int channels = 2;
};

// Reads one play of a WAV file and converts it to the mixer's format, on the
// feeder's thread. A looping play wraps from the last sample frame straight to
// the first through the same converter, so the seam has no gap and no
// click. The file descriptor belongs to the caller; reads are positioned
// (pread), so several plays may share it.
class Source {
public:
    Source(int fd, const WavInfo& wav, OutputFormat out, bool loop);
    ~Source();
    Source(const Source&) = delete;
    Source& operator=(const Source&) = delete;

    bool ok() const { return converter_ != nullptr; }
    // Fills up to `frames` sample frames; fewer only when the play has ended
    // (a play that does not loop, or a file that can no longer be read).
    size_t read(int16_t* out, size_t frames);
    // Everything has been read out.
    bool finished() const;

private:
    void feed();

    int fd_;
    WavInfo wav_;
    OutputFormat out_;
    bool loop_;
    int64_t position_ = 0;  // bytes into the sample data
    bool inputEnded_ = false;
    void* converter_ = nullptr;  // SDL_AudioStream
    std::vector<unsigned char> block_;
};

// One streamed play as the audio thread sees it: a ring of converted sample
// frames that the feeder writes and the audio thread reads, with no lock
// between them (one writer, one reader; positions are atomic). The game
// thread starts and stops plays; the feeder writes only while the play has
// a source, which the game thread hands over and takes back under the
// feeder's lock.
//
// States: Idle (free) → Playing (game thread: begin, start; feeder: write) → Finished (audio
// thread, once the last frame after endOfInput has been mixed) → Idle (game
// thread, release). A stop moves Playing to Stopping; the audio thread then
// lets go of the voice and makes it Idle, so the game thread never reuses a
// voice the audio thread may still be reading.
class Voice {
public:
    enum State : int { Idle, Playing, Stopping, Finished };

    Voice(size_t capacityFrames, int channels);

    // ---- game thread (begin, start, stop, release) and feeder (space, write, endOfInput) ----
    State state() const { return static_cast<State>(state_.load(std::memory_order_acquire)); }
    // Empties an Idle voice for a new play; write() may fill it before start.
    void begin();
    // Idle → Playing at the mixer volume (0..128): the audio thread mixes it
    // from its next pass on.
    void start(int mixVolume);
    // Frames that fit into the ring now.
    size_t space() const;
    // Appends frames (at most space()).
    void write(const int16_t* samples, size_t frames);
    // Nothing more will be written; the play ends when the ring runs dry.
    void endOfInput() { inputEnded_.store(true, std::memory_order_release); }
    void setVolume(int mixVolume) { volume_.store(mixVolume, std::memory_order_relaxed); }
    // Playing: asks the audio thread to let go. Finished: Idle at once.
    void stop();
    // Finished → Idle.
    void release();

    // ---- audio thread ----
    // Adds up to `frames` frames into `mix` (interleaved, same channel
    // count) at the voice's volume, clipping to 16 bits, and advances.
    void mixInto(int16_t* mix, size_t frames);

private:
    size_t capacity_;  // frames
    int channels_;
    std::unique_ptr<int16_t[]> ring_;
    std::atomic<uint64_t> written_{0};  // frames written in all (feeder)
    std::atomic<uint64_t> read_{0};     // frames read in all (audio thread)
    std::atomic<bool> inputEnded_{false};
    std::atomic<int> volume_{128};
    std::atomic<int> state_{Idle};
};

}  // namespace pf::detail
