// Music streamed from its file: WAV headers, the reader that converts and
// loops, the voice the audio thread mixes from, and the lengths the headless
// backend plays sounds for.
#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <cstdint>
#include <numbers>
#include <string>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

#include "platform/platform.h"
#include "platform/stream.h"
#include "tests/test_support.h"

namespace bw {

namespace {

using pf::detail::OutputFormat;
using pf::detail::Source;
using pf::detail::Voice;
using pf::detail::WavInfo;

std::string u32(uint32_t v) {
    return {static_cast<char>(v), static_cast<char>(v >> 8), static_cast<char>(v >> 16), static_cast<char>(v >> 24)};
}
std::string u16(uint16_t v) { return {static_cast<char>(v), static_cast<char>(v >> 8)}; }
std::string chunk(const std::string& id, const std::string& body) {
    return id + u32(static_cast<uint32_t>(body.size())) + body + (body.size() % 2 ? std::string(1, '\0') : "");
}
std::string fmtBody(int format, int channels, int rate, int bits) {
    const int align = channels * bits / 8;
    return u16(static_cast<uint16_t>(format)) + u16(static_cast<uint16_t>(channels)) + u32(static_cast<uint32_t>(rate)) +
           u32(static_cast<uint32_t>(rate * align)) + u16(static_cast<uint16_t>(align)) + u16(static_cast<uint16_t>(bits));
}
std::string riff(const std::string& chunks) { return "RIFF" + u32(static_cast<uint32_t>(4 + chunks.size())) + "WAVE" + chunks; }

// 16-bit samples as little-endian bytes.
std::string pcm16(const std::vector<int16_t>& samples) {
    std::string out;
    for (int16_t s : samples) out += u16(static_cast<uint16_t>(s));
    return out;
}

// A mono 16-bit WAV file of the given samples.
std::string monoWav(int rate, const std::vector<int16_t>& samples) {
    return riff(chunk("fmt ", fmtBody(1, 1, rate, 16)) + chunk("data", pcm16(samples)));
}

class StreamTest : public ScratchDirTest {
protected:
    void SetUp() override {
        ScratchDirTest::SetUp();
        if (!pf::isHeadless()) {
            pf::Options options;
            options.backend = pf::Backend::Headless;
            ASSERT_EQ(pf::init(options), 0);
        }
    }
    void TearDown() override {
        if (fd_ >= 0) close(fd_);
        ScratchDirTest::TearDown();
    }
    // Writes the file and opens it for a Source.
    WavInfo open(const std::string& bytes) {
        writeFile("music.wav", bytes);
        WavInfo info;
        EXPECT_TRUE(pf::detail::readWavInfo("music.wav", info));
        fd_ = ::open("music.wav", O_RDONLY);
        return info;
    }
    // Reads everything a Source gives, in pieces of `step` frames, up to `limit`.
    static std::vector<int16_t> drain(Source& source, size_t channels, size_t step, size_t limit) {
        std::vector<int16_t> out;
        std::vector<int16_t> piece(step * channels);
        while (out.size() / channels < limit) {
            const size_t got = source.read(piece.data(), std::min(step, limit - out.size() / channels));
            out.insert(out.end(), piece.begin(), piece.begin() + static_cast<long>(got * channels));
            if (got == 0) break;
        }
        return out;
    }
    int fd_ = -1;
};

std::vector<int16_t> ramp(int n) {
    std::vector<int16_t> v;
    for (int i = 0; i < n; ++i) v.push_back(static_cast<int16_t>(i * 7 - 5000));
    return v;
}

TEST_F(StreamTest, HeaderGivesFormatDataAndLength) {
    const std::string samples = pcm16(ramp(8000));  // 8000 mono frames
    struct Case {
        const char* name;
        std::string bytes;
        bool ok;
        int channels, rate;
        int64_t frames, lengthMs;
        bool streamable;
    };
    const std::string fmt = chunk("fmt ", fmtBody(1, 1, 8000, 16));
    std::string extensible = fmtBody(0xFFFE, 2, 44100, 16) + u16(22) + u16(16) + u32(3) + u16(1) +
                             std::string("\x00\x00\x00\x00\x10\x00\x80\x00\x00\xAA\x00\x38\x9B\x71", 14);
    const std::vector<Case> cases = {
        {"plain", riff(fmt + chunk("data", samples)), true, 1, 8000, 8000, 1000, true},
        {"chunks before data, odd-sized one padded",
         riff(fmt + chunk("LIST", "abc") + chunk("junk", std::string(10, 'j')) + chunk("data", samples)), true,
         1, 8000, 8000, 1000, true},
        {"data size promises more than the file holds",
         riff(fmt + "data" + u32(1000000) + samples), true, 1, 8000, 8000, 1000, true},
        {"unknown data size", riff(fmt + "data" + u32(0xFFFFFFFF) + samples), true, 1, 8000, 8000, 1000, true},
        {"half a frame at the end", riff(fmt + "data" + u32(16001) + samples + "x"), true, 1, 8000, 8000, 1000, true},
        {"extensible stereo", riff(chunk("fmt ", extensible) + chunk("data", samples)), true, 2, 44100, 4000, 91, true},
        {"float", riff(chunk("fmt ", fmtBody(3, 1, 1000, 32)) + chunk("data", std::string(4 * 10, '\0'))), true,
         1, 1000, 10, 10, true},
        {"rounded up to a millisecond", monoWav(3000, ramp(1)), true, 1, 3000, 1, 1, true},
        {"24-bit: a length, but not streamed",
         riff(chunk("fmt ", fmtBody(1, 1, 1000, 24)) + chunk("data", std::string(30, '\0'))), true, 1, 1000, 10, 10,
         false},
        {"compressed with a frame count",
         riff(chunk("fmt ", fmtBody(2, 1, 8000, 8)) + chunk("fact", u32(4000)) + chunk("data", std::string(100, '\0'))),
         true, 1, 8000, 4000, 500, false},
        {"compressed without a frame count",
         riff(chunk("fmt ", fmtBody(2, 1, 8000, 8)) + chunk("data", std::string(100, '\0'))), false, 0, 0, 0, 0, false},
        {"no format chunk", riff(chunk("data", samples)), false, 0, 0, 0, 0, false},
        {"no data chunk", riff(fmt), false, 0, 0, 0, 0, false},
        {"zero rate", riff(chunk("fmt ", fmtBody(1, 1, 0, 16)) + chunk("data", samples)), false, 0, 0, 0, 0, false},
        {"not RIFF", "RIFX" + riff(fmt).substr(4), false, 0, 0, 0, 0, false},
        {"empty", "", false, 0, 0, 0, 0, false},
    };
    for (const Case& c : cases) {
        writeFile("t.wav", c.bytes);
        WavInfo info;
        ASSERT_EQ(pf::detail::readWavInfo("t.wav", info), c.ok) << c.name;
        if (!c.ok) continue;
        EXPECT_EQ(info.channels, c.channels) << c.name;
        EXPECT_EQ(info.rate, c.rate) << c.name;
        EXPECT_EQ(info.frames, c.frames) << c.name;
        EXPECT_EQ(info.lengthMs(), c.lengthMs) << c.name;
        EXPECT_EQ(info.streamable(), c.streamable) << c.name;
    }
    WavInfo info;
    EXPECT_FALSE(pf::detail::readWavInfo("missing.wav", info));
    EXPECT_FALSE(pf::detail::readWavInfo(".", info));  // a folder
}

TEST_F(StreamTest, LoopWrapsStraightToTheFirstFrame) {
    // Same rate and channel count as the output: the samples come out as they are.
    const std::vector<int16_t> samples = ramp(10001);  // more than one read block
    const WavInfo wav = open(monoWav(22050, samples));
    OutputFormat out{22050, 1};

    Source looped(fd_, wav, out, true);
    ASSERT_TRUE(looped.ok());
    // Odd-sized pieces, so reads end anywhere relative to the seam.
    const std::vector<int16_t> got = drain(looped, 1, 777, samples.size() * 3 + 10);
    ASSERT_EQ(got.size(), samples.size() * 3 + 10);
    for (size_t i = 0; i < got.size(); ++i) ASSERT_EQ(got[i], samples[i % samples.size()]) << "frame " << i;
    EXPECT_FALSE(looped.finished());

    Source once(fd_, wav, out, false);
    EXPECT_EQ(drain(once, 1, 1000, 100000), samples);
    EXPECT_TRUE(once.finished());
    int16_t more[4];
    EXPECT_EQ(once.read(more, 4), 0u);
}

TEST_F(StreamTest, ConvertedLoopHasNoSeam) {
    // Half a second of a 441 Hz tone at 22050 Hz mono, heard at 44100 Hz in
    // stereo: the tone goes on through the loop as if the file never ended.
    constexpr int rate = 22050, n = 11000;  // 220 whole periods
    std::vector<int16_t> tone;
    for (int i = 0; i < n; ++i)
        tone.push_back(static_cast<int16_t>(std::lround(12000 * std::sin(2 * std::numbers::pi * 441 * i / rate))));
    const WavInfo wav = open(monoWav(rate, tone));
    Source source(fd_, wav, OutputFormat{44100, 2}, true);
    ASSERT_TRUE(source.ok());
    const std::vector<int16_t> got = drain(source, 2, 1024, 3 * 2 * n);
    ASSERT_EQ(got.size(), 2u * 3 * 2 * n);
    // Largest step of the ideal tone between neighbours: 12000 * 2 pi * 441 / 44100.
    const double step = 12000 * 2 * std::numbers::pi * 441 / 44100;
    for (size_t f = 0; f < got.size() / 2; ++f) ASSERT_EQ(got[2 * f], got[2 * f + 1]) << "both sides alike, frame " << f;
    for (size_t f = 64; f < got.size() / 2; ++f) {  // past the converter's first swing
        ASSERT_LE(std::abs(got[2 * f] - got[2 * f - 2]), step * 1.1) << "a jump at frame " << f;
    }
    // And it is the tone: near the seams too, the output follows the ideal
    // sine shifted by the converter's delay.
    size_t worst = 0;
    double worstError = 1e9;
    for (size_t delay = 0; delay < 64; ++delay) {
        double error = 0;
        for (size_t f = 1000; f < got.size() / 2; f += 7)
            error = std::max(error, std::abs(got[2 * f] - 12000 * std::sin(2 * std::numbers::pi * 441 *
                                                                          (static_cast<double>(f) - delay) / 44100)));
        if (error < worstError) worstError = error, worst = delay;
    }
    EXPECT_LT(worstError, 300) << "best delay " << worst;
}

TEST_F(StreamTest, SourceEndsWhenTheFileIsCutShort) {
    const std::vector<int16_t> samples = ramp(40000);
    const WavInfo wav = open(monoWav(22050, samples));
    Source source(fd_, wav, OutputFormat{22050, 1}, true);
    std::vector<int16_t> first(100);
    ASSERT_EQ(source.read(first.data(), 100), 100u);
    ASSERT_EQ(truncate("music.wav", 1000), 0);  // while it plays
    const std::vector<int16_t> rest = drain(source, 1, 4096, 1000000);
    EXPECT_LT(rest.size(), samples.size()) << "a looping play of a vanished file stops";
    EXPECT_TRUE(source.finished());
}

TEST_F(StreamTest, VoiceMixesAtItsVolumeAndEndsWhenDrained) {
    Voice voice(8, 2);  // a ring of 8 stereo frames
    EXPECT_EQ(voice.state(), Voice::Idle);
    std::vector<int16_t> mix(2 * 4, 0);
    voice.mixInto(mix.data(), 4);  // idle: adds nothing
    EXPECT_EQ(mix, std::vector<int16_t>(8, 0));

    voice.begin();
    EXPECT_EQ(voice.space(), 8u);
    const std::vector<int16_t> frames = {1000, -1000, 2000, -2000, 30000, -30000, 400, 401, 5, 6, 7, 8};
    voice.write(frames.data(), 6);
    EXPECT_EQ(voice.space(), 2u);
    voice.start(64);  // half volume
    mix = {100, 100, 100, 100, 10000, -10000, 0, 0};
    voice.mixInto(mix.data(), 4);
    EXPECT_EQ(mix, (std::vector<int16_t>{600, -400, 1100, -900, 25000, -25000, 200, 200}));
    EXPECT_EQ(voice.space(), 6u);

    // The ring wraps; full volume clips to 16 bits.
    voice.setVolume(128);
    const std::vector<int16_t> more = {9, 10, 11, 12, 13, 14, 30000, -30000, 1, 1, 2, 2};
    voice.write(more.data(), 6);
    EXPECT_EQ(voice.space(), 0u);
    voice.endOfInput();
    mix.assign(2 * 8, 0);
    mix[6] = 10000;
    mix[7] = -10000;
    voice.mixInto(mix.data(), 8);
    EXPECT_EQ(mix, (std::vector<int16_t>{5, 6, 7, 8, 9, 10, 10011, -9988, 13, 14, 30000, -30000, 1, 1, 2, 2}));
    EXPECT_EQ(voice.state(), Voice::Finished) << "all that was written has been heard";
    voice.release();
    EXPECT_EQ(voice.state(), Voice::Idle);

    // A stop is taken up by the audio thread's next pass; until then the
    // voice is not free.
    voice.begin();
    voice.write(frames.data(), 2);
    voice.start(128);
    voice.stop();
    EXPECT_EQ(voice.state(), Voice::Stopping);
    mix.assign(2 * 2, 0);
    voice.mixInto(mix.data(), 2);
    EXPECT_EQ(mix, std::vector<int16_t>(4, 0)) << "nothing after a stop";
    EXPECT_EQ(voice.state(), Voice::Idle);

    // A play that runs dry without its end stays on, silent, and goes on
    // once more frames arrive.
    voice.begin();
    voice.start(128);
    voice.mixInto(mix.data(), 2);
    EXPECT_EQ(voice.state(), Voice::Playing);
    voice.write(frames.data(), 1);
    mix.assign(4, 0);
    voice.mixInto(mix.data(), 2);
    EXPECT_EQ(mix, (std::vector<int16_t>{1000, -1000, 0, 0}));
    voice.endOfInput();
    voice.mixInto(mix.data(), 2);
    EXPECT_EQ(voice.state(), Voice::Finished);
    voice.stop();  // stopping a finished play frees it at once
    EXPECT_EQ(voice.state(), Voice::Idle);
}

// Frames the headless backend plays a sound for.
int framesPlayed(int sound) {
    pf::playSound(sound, pf::PlayMode::Once);
    int frames = 0;
    while (pf::isSoundPlaying(sound) && frames < 100000) {
        pf::present();
        ++frames;
    }
    return frames;
}

TEST_F(StreamTest, HeadlessPlaysLastAsLongAsTheHeaderSays) {
    // 1 s at 8000 Hz: 60 frames, whichever way the sound is loaded and
    // whatever the header holds around the samples.
    const std::string samples = pcm16(ramp(8000));
    const std::string fmt = chunk("fmt ", fmtBody(1, 1, 8000, 16));
    writeFile("plain.wav", riff(fmt + chunk("data", samples)));
    writeFile("listed.wav", riff(chunk("LIST", "abc") + fmt + chunk("data", samples)));
    writeFile("cut.wav", riff(fmt + "data" + u32(0xFFFFFFFF) + samples));
    for (const char* file : {"plain.wav", "listed.wav", "cut.wav"})
        for (pf::SoundLoad load : {pf::SoundLoad::Memory, pf::SoundLoad::Stream}) {
            const int sound = pf::loadSound(file, load);
            ASSERT_GT(sound, 0) << file;
            EXPECT_EQ(framesPlayed(sound), 60) << file;
            pf::deleteSound(sound);
            EXPECT_FALSE(pf::isSoundPlaying(sound));
        }
}

TEST_F(StreamTest, OwnedSoundFreesItsSound) {
    writeFile("s.wav", monoWav(8000, ramp(800)));
    int handle = -1;
    {
        pf::OwnedSound owned(pf::loadSound("s.wav", pf::SoundLoad::Stream));
        handle = owned.get();
        ASSERT_GT(handle, 0);
        pf::playSound(handle, pf::PlayMode::Loop);
        EXPECT_TRUE(pf::isSoundPlaying(handle));
        pf::OwnedSound moved(std::move(owned));
        EXPECT_EQ(owned.get(), -1);
        EXPECT_TRUE(pf::isSoundPlaying(handle));
    }
    EXPECT_FALSE(pf::isSoundPlaying(handle));
    pf::playSound(handle, pf::PlayMode::Once);  // freed: does nothing
    EXPECT_FALSE(pf::isSoundPlaying(handle));
}

// The window backend's real mixer, writing what it plays to a file (SDL's
// "disk" audio driver, a little faster than real time), with no display.
class MixerTest : public ScratchDirTest {
protected:
    void SetUp() override {
        ScratchDirTest::SetUp();
        pf::shutdown();
        setenv("SDL_VIDEODRIVER", "dummy", 1);
        setenv("SDL_AUDIODRIVER", "disk", 1);
        setenv("SDL_DISKAUDIOFILE", (dir_ / "out.raw").c_str(), 1);
        setenv("SDL_DISKAUDIODELAY", "2", 1);
        pf::Options options;
        options.backend = pf::Backend::Window;
        pf::init(options);
    }
    void TearDown() override {
        pf::shutdown();
        for (const char* name : {"SDL_VIDEODRIVER", "SDL_AUDIODRIVER", "SDL_DISKAUDIOFILE", "SDL_DISKAUDIODELAY"})
            unsetenv(name);
        pf::Options options;
        options.backend = pf::Backend::Headless;
        pf::init(options);
        ScratchDirTest::TearDown();
    }
    // Presents frames (which top up the music) until the sound has ended.
    static bool playsToTheEnd(int sound) {
        for (int frame = 0; frame < 600; ++frame) {
            if (!pf::isSoundPlaying(sound)) return true;
            pf::present();
        }
        return false;
    }
};

// A stereo 16-bit WAV file at the mixer's rate, so the samples reach the
// output unconverted.
std::string stereoWav(const std::vector<int16_t>& interleaved) {
    return riff(chunk("fmt ", fmtBody(1, 2, 44100, 16)) + chunk("data", pcm16(interleaved)));
}

TEST_F(MixerTest, StreamedPlaysReachTheOutputWhole) {
    ASSERT_TRUE(std::filesystem::exists("out.raw")) << "SDL's disk audio driver writes the output there";
    // A quarter of a second each, never zero, so the output shows where they are.
    std::vector<int16_t> a, b;
    for (int i = 0; i < 11025; ++i) {
        a.push_back(static_cast<int16_t>(1000 + i % 500));
        a.push_back(static_cast<int16_t>(-1000 - i % 700));
        b.push_back(static_cast<int16_t>(2000 + i % 300));
        b.push_back(static_cast<int16_t>(-3000));
    }
    writeFile("a.wav", stereoWav(a));
    writeFile("b.wav", stereoWav(b));
    const int first = pf::loadSound("a.wav", pf::SoundLoad::Stream);
    const int second = pf::loadSound("b.wav", pf::SoundLoad::Stream);
    ASSERT_GT(first, 0);
    ASSERT_GT(second, 0);
    pf::setSoundVolume(51, second);  // each handle its own volume

    // Two pieces looping at once; stopping one leaves the other.
    pf::playSound(first, pf::PlayMode::Loop);
    pf::playSound(second, pf::PlayMode::Loop);
    for (int i = 0; i < 4; ++i) pf::playSound(first, pf::PlayMode::Loop);  // three at most, the oldest gives way
    pf::present();
    EXPECT_TRUE(pf::isSoundPlaying(first));
    EXPECT_TRUE(pf::isSoundPlaying(second));
    pf::stopSound(first);
    EXPECT_FALSE(pf::isSoundPlaying(first));
    EXPECT_TRUE(pf::isSoundPlaying(second));
    pf::deleteSound(second);
    EXPECT_FALSE(pf::isSoundPlaying(second));
    const int again = pf::loadSound("b.wav", pf::SoundLoad::Stream);
    pf::setSoundVolume(51, again);
    for (int i = 0; i < 30; ++i) pf::present();  // the mixer lets go of the stopped plays

    // Then each once, one after the other: the output holds each whole, at its volume.
    const auto outputBefore = std::filesystem::file_size("out.raw");
    pf::playSound(first, pf::PlayMode::Once);
    ASSERT_TRUE(playsToTheEnd(first));
    pf::playSound(again, pf::PlayMode::Once);
    ASSERT_TRUE(playsToTheEnd(again));
    for (int i = 0; i < 5; ++i) pf::present();
    pf::shutdown();

    const std::string raw = readFile("out.raw").substr(outputBefore);
    std::vector<int16_t> out(raw.size() / 2);
    for (size_t i = 0; i < out.size(); ++i)
        out[i] = static_cast<int16_t>(static_cast<uint8_t>(raw[2 * i]) | static_cast<uint8_t>(raw[2 * i + 1]) << 8);
    // Found by their samples, whatever silence the driver's pace put before,
    // between or after them: the first whole at full volume, then the second
    // whole at its own, and nothing else.
    std::vector<int16_t> quieter;
    for (int16_t s : b) quieter.push_back(static_cast<int16_t>(s * 26 / 128));  // 51 of 255 is 26 of 128
    auto find = [&](const std::vector<int16_t>& samples, size_t from) {
        for (auto at = out.begin() + static_cast<std::ptrdiff_t>(std::min(from, out.size()));;) {
            at = std::search(at, out.end(), samples.begin(), samples.end());
            if (at == out.end() || (at - out.begin()) % 2 == 0) return static_cast<size_t>(at - out.begin());
            ++at;  // not at the start of a frame
        }
    };
    const size_t firstAt = find(a, 0);
    ASSERT_LT(firstAt, out.size()) << "the first play whole, at full volume, every frame";
    const size_t secondAt = find(quieter, firstAt + a.size());
    ASSERT_LT(secondAt, out.size()) << "then the second whole, at its volume";
    size_t sounding = 0;
    for (size_t i = 0; i < out.size(); ++i) {
        const bool inPlay = (i >= firstAt && i < firstAt + a.size()) || (i >= secondAt && i < secondAt + quieter.size());
        if (!inPlay && out[i] != 0) ++sounding;
    }
    EXPECT_EQ(sounding, 0u) << "only the two plays are heard";
}

// Music longer than a ring plays whole with no frame presented: it is read
// and converted away from the frame loop.
TEST_F(MixerTest, MusicPlaysOnWhileNoFrameIsPresented) {
    // The output at about twice the real pace (12 ms for a buffer of 23 ms):
    // the music is read ahead as the game needs it, not faster.
    pf::shutdown();
    setenv("SDL_DISKAUDIODELAY", "12", 1);
    pf::Options options;
    options.backend = pf::Backend::Window;
    pf::init(options);
    std::vector<int16_t> music3s;
    for (int i = 0; i < 44100 * 3; ++i) {  // three seconds, three rings' worth
        music3s.push_back(static_cast<int16_t>(1000 + i % 500));
        music3s.push_back(static_cast<int16_t>(-1000 - i % 700));
    }
    writeFile("long.wav", stereoWav(music3s));
    const int music = pf::loadSound("long.wav", pf::SoundLoad::Stream);
    ASSERT_GT(music, 0);
    const auto outputBefore = std::filesystem::file_size("out.raw");
    pf::playSound(music, pf::PlayMode::Once);
    EXPECT_TRUE(pf::isSoundPlaying(music)) << "playing from the call on";
    // The game thread only sleeps here.
    for (int i = 0; i < 1000 && pf::isSoundPlaying(music); ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    ASSERT_FALSE(pf::isSoundPlaying(music)) << "the play ended";
    pf::shutdown();
    const std::string raw = readFile("out.raw").substr(outputBefore);
    std::vector<int16_t> out(raw.size() / 2);
    for (size_t i = 0; i < out.size(); ++i)
        out[i] = static_cast<int16_t>(static_cast<uint8_t>(raw[2 * i]) | static_cast<uint8_t>(raw[2 * i + 1]) << 8);
    auto at = std::search(out.begin(), out.end(), music3s.begin(), music3s.end());
    EXPECT_NE(at, out.end()) << "the output holds the play whole, with no gap";
}

}  // namespace

}  // namespace bw
