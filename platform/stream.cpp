// WAV headers, streamed sources and the voices the audio thread mixes.
#include "platform/stream.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>

#include <SDL.h>

namespace pf::detail {

namespace {

uint32_t le32(const unsigned char* p) {
    return static_cast<uint32_t>(p[0]) | static_cast<uint32_t>(p[1]) << 8 |
           static_cast<uint32_t>(p[2]) << 16 | static_cast<uint32_t>(p[3]) << 24;
}
uint16_t le16(const unsigned char* p) { return static_cast<uint16_t>(p[0] | p[1] << 8); }

// Reads exactly n bytes at offset; false on a short read or an error.
bool readAt(int fd, void* buffer, size_t n, int64_t offset) {
    auto* out = static_cast<unsigned char*>(buffer);
    while (n > 0) {
        const ssize_t got = pread(fd, out, n, static_cast<off_t>(offset));
        if (got < 0 && errno == EINTR) continue;
        if (got <= 0) return false;
        out += got;
        n -= static_cast<size_t>(got);
        offset += got;
    }
    return true;
}

constexpr int kFormatPcm = 1;
constexpr int kFormatFloat = 3;
constexpr int kFormatExtensible = 0xFFFE;

}  // namespace

// ---- WAV header ------------------------------------------------------------------

bool WavInfo::streamable() const {
    if (channels < 1 || channels > 8 || rate <= 0) return false;
    const bool pcm = format == kFormatPcm && (bitsPerSample == 8 || bitsPerSample == 16 || bitsPerSample == 32);
    const bool flt = format == kFormatFloat && bitsPerSample == 32;
    return (pcm || flt) && blockAlign == channels * bitsPerSample / 8;
}

int64_t WavInfo::lengthMs() const { return rate > 0 ? (frames * 1000 + rate - 1) / rate : 0; }

bool parseWavHeader(int fd, int64_t fileSize, WavInfo& info) {
    info = WavInfo{};
    unsigned char riff[12];
    if (!readAt(fd, riff, sizeof riff, 0)) return false;
    if (std::memcmp(riff, "RIFF", 4) != 0 || std::memcmp(riff + 8, "WAVE", 4) != 0) return false;

    bool haveFormat = false, haveData = false;
    int64_t factFrames = -1;
    int64_t at = 12;
    // Chunks in any order; each is padded to an even size.
    while (at + 8 <= fileSize && !(haveFormat && haveData)) {
        unsigned char head[8];
        if (!readAt(fd, head, sizeof head, at)) break;
        const int64_t size = le32(head + 4);
        const int64_t body = at + 8;
        if (std::memcmp(head, "fmt ", 4) == 0 && size >= 16) {
            unsigned char fmt[40] = {};
            if (!readAt(fd, fmt, static_cast<size_t>(std::min<int64_t>(size, 40)), body)) return false;
            info.format = le16(fmt);
            info.channels = le16(fmt + 2);
            info.rate = static_cast<int>(std::min<uint32_t>(le32(fmt + 4), 1u << 30));
            info.blockAlign = le16(fmt + 12);
            info.bitsPerSample = le16(fmt + 14);
            // The extensible form names the real format in its sub-format GUID.
            if (info.format == kFormatExtensible && size >= 40) info.format = le16(fmt + 24);
            haveFormat = true;
        } else if (std::memcmp(head, "fact", 4) == 0 && size >= 4) {
            unsigned char fact[4];
            if (readAt(fd, fact, sizeof fact, body)) factFrames = le32(fact);
        } else if (std::memcmp(head, "data", 4) == 0) {
            info.dataOffset = body;
            // A header that promises more than the file holds (a cut-off
            // download, a writer that never went back to fill in the size)
            // plays what is there.
            info.dataBytes = std::clamp<int64_t>(fileSize - body, 0, size);
            haveData = true;
        }
        at = body + size + (size & 1);
    }
    if (!haveFormat || !haveData || info.channels < 1 || info.rate <= 0 || info.blockAlign < 1)
        return false;
    info.dataBytes -= info.dataBytes % info.blockAlign;
    if (info.format == kFormatPcm || info.format == kFormatFloat) {
        info.frames = info.dataBytes / info.blockAlign;
    } else if (factFrames >= 0) {
        info.frames = factFrames;
    } else {
        return false;  // compressed, and no count of its frames
    }
    return true;
}

bool readWavInfo(const std::string& pathUtf8, WavInfo& info) {
    const int fd = open(pathUtf8.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) return false;
    struct stat st {};
    const bool ok = fstat(fd, &st) == 0 && S_ISREG(st.st_mode) && parseWavHeader(fd, st.st_size, info);
    close(fd);
    return ok;
}

// ---- source -----------------------------------------------------------------------

namespace {
// Bytes of the file read at a time: about a third of a second of 22 kHz
// mono music, so a frame rarely reads at all.
constexpr size_t kBlockBytes = 16384;

SDL_AudioFormat sdlFormat(const WavInfo& wav) {
    if (wav.format == kFormatFloat) return AUDIO_F32LSB;
    switch (wav.bitsPerSample) {
        case 8: return AUDIO_U8;
        case 32: return AUDIO_S32LSB;
        default: return AUDIO_S16LSB;
    }
}

SDL_AudioStream* stream(void* p) { return static_cast<SDL_AudioStream*>(p); }
}  // namespace

Source::Source(int fd, const WavInfo& wav, OutputFormat out, bool loop)
    : fd_(fd), wav_(wav), out_(out), loop_(loop) {
    if (!wav_.streamable() || out_.channels < 1 || out_.rate <= 0) return;
    converter_ = SDL_NewAudioStream(sdlFormat(wav_), static_cast<Uint8>(wav_.channels), wav_.rate,
                                    AUDIO_S16SYS, static_cast<Uint8>(out_.channels), out_.rate);
    const size_t align = static_cast<size_t>(wav_.blockAlign);
    block_.resize(std::max(align, kBlockBytes / align * align));
}

Source::~Source() {
    if (converter_) SDL_FreeAudioStream(stream(converter_));
}

void Source::feed() {
    const int64_t left = wav_.dataBytes - position_;
    if (left <= 0) {
        if (loop_ && position_ > 0) {
            position_ = 0;  // straight on from the first frame, same converter
            return;
        }
        SDL_AudioStreamFlush(stream(converter_));
        inputEnded_ = true;
        return;
    }
    const size_t want = static_cast<size_t>(std::min<int64_t>(left, static_cast<int64_t>(block_.size())));
    ssize_t got;
    do {
        got = pread(fd_, block_.data(), want, static_cast<off_t>(wav_.dataOffset + position_));
    } while (got < 0 && errno == EINTR);
    if (got > 0) got -= got % wav_.blockAlign;
    if (got <= 0 || SDL_AudioStreamPut(stream(converter_), block_.data(), static_cast<int>(got)) != 0) {
        // The file can no longer be read (cut short since it was loaded):
        // the play ends with what it has, looping or not.
        SDL_AudioStreamFlush(stream(converter_));
        inputEnded_ = true;
        return;
    }
    position_ += got;
}

size_t Source::read(int16_t* out, size_t frames) {
    if (!converter_) return 0;
    const size_t frameBytes = sizeof(int16_t) * static_cast<size_t>(out_.channels);
    size_t done = 0;
    while (done < frames) {
        const int available = SDL_AudioStreamAvailable(stream(converter_));
        if (available >= static_cast<int>(frameBytes)) {
            const size_t want = std::min(static_cast<size_t>(available) / frameBytes, frames - done);
            const int got = SDL_AudioStreamGet(stream(converter_), out + done * static_cast<size_t>(out_.channels),
                                               static_cast<int>(want * frameBytes));
            if (got <= 0) break;
            done += static_cast<size_t>(got) / frameBytes;
            continue;
        }
        if (inputEnded_) break;
        feed();
    }
    return done;
}

bool Source::finished() const {
    if (!converter_) return true;
    const int frameBytes = static_cast<int>(sizeof(int16_t)) * out_.channels;
    return inputEnded_ && SDL_AudioStreamAvailable(stream(converter_)) < frameBytes;
}

// ---- voice ------------------------------------------------------------------------

// The ring is left uninitialised: its pages cost nothing until a play
// writes to them.
Voice::Voice(size_t capacityFrames, int channels)
    : capacity_(std::max<size_t>(capacityFrames, 1)),
      channels_(std::max(channels, 1)),
      ring_(new int16_t[capacity_ * static_cast<size_t>(channels_)]) {}

// The audio thread does not touch an Idle voice, so its positions may be
// reset freely.
void Voice::begin() {
    if (state() != Idle) return;
    read_.store(0, std::memory_order_relaxed);
    written_.store(0, std::memory_order_relaxed);
    inputEnded_.store(false, std::memory_order_relaxed);
}

void Voice::start(int mixVolume) {
    if (state() != Idle) return;
    volume_.store(mixVolume, std::memory_order_relaxed);
    state_.store(Playing, std::memory_order_release);
}

size_t Voice::space() const {
    const uint64_t used = written_.load(std::memory_order_relaxed) - read_.load(std::memory_order_acquire);
    return capacity_ - static_cast<size_t>(used);
}

void Voice::write(const int16_t* samples, size_t frames) {
    frames = std::min(frames, space());
    const uint64_t w = written_.load(std::memory_order_relaxed);
    const size_t ch = static_cast<size_t>(channels_);
    size_t at = static_cast<size_t>(w % capacity_);
    size_t done = 0;
    while (done < frames) {
        const size_t run = std::min(frames - done, capacity_ - at);
        std::memcpy(ring_.get() + at * ch, samples + done * ch, run * ch * sizeof(int16_t));
        done += run;
        at = 0;
    }
    written_.store(w + frames, std::memory_order_release);
}

void Voice::stop() {
    int expected = Playing;
    if (state_.compare_exchange_strong(expected, Stopping, std::memory_order_acq_rel)) return;
    if (expected == Finished) state_.store(Idle, std::memory_order_release);
}

void Voice::release() {
    int expected = Finished;
    state_.compare_exchange_strong(expected, Idle, std::memory_order_acq_rel);
}

void Voice::mixInto(int16_t* mix, size_t frames) {
    const int state = state_.load(std::memory_order_acquire);
    if (state == Stopping) {
        state_.store(Idle, std::memory_order_release);
        return;
    }
    if (state != Playing) return;
    // The end flag before the write position: once the flag is seen, the
    // position read after it is the last one.
    const bool ended = inputEnded_.load(std::memory_order_acquire);
    const uint64_t w = written_.load(std::memory_order_acquire);
    const uint64_t r = read_.load(std::memory_order_relaxed);
    const size_t n = static_cast<size_t>(std::min<uint64_t>(w - r, frames));
    const int volume = volume_.load(std::memory_order_relaxed);
    const size_t ch = static_cast<size_t>(channels_);
    size_t at = static_cast<size_t>(r % capacity_);
    for (size_t i = 0; i < n; ++i) {
        const int16_t* in = ring_.get() + at * ch;
        int16_t* out = mix + i * ch;
        for (size_t c = 0; c < ch; ++c) {
            // As the mixer scales its own channels: sample * volume / 128.
            const int v = out[c] + in[c] * volume / 128;
            out[c] = static_cast<int16_t>(std::clamp(v, -32768, 32767));
        }
        if (++at == capacity_) at = 0;
    }
    read_.store(r + n, std::memory_order_release);
    if (ended && r + n == w) {
        int expected = Playing;
        state_.compare_exchange_strong(expected, Finished, std::memory_order_acq_rel);
    }
}

}  // namespace pf::detail
