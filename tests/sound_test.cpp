// The levels of the demo's sounds: the loudness measure and limiter bw-synth
// sets them with, the WAV files read back, and the built files themselves:
// even music, effects a little over it, nothing clipped, and each story's
// music closing before the story does.
#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "scenes/shared/battle_backgrounds.h"
#include "core/csv.h"
#include "core/settings.h"
#include "core/window.h"
#include "scenes/story/story_scene.h"
#include "test_support.h"
#include "tools/synth/levels.h"
#include "tools/synth/wav.h"

namespace bw {

namespace {

namespace fs = std::filesystem;
using synth::measureLevel;

constexpr int kRate = 22050;
constexpr double kPi = 3.14159265358979323846;

std::vector<float> sine(double hz, double amplitude, double seconds) {
    std::vector<float> s(static_cast<size_t>(seconds * kRate));
    for (size_t i = 0; i < s.size(); ++i)
        s[i] = static_cast<float>(amplitude * std::sin(2 * kPi * hz * static_cast<double>(i) / kRate));
    return s;
}

std::vector<float> silence(double seconds) { return std::vector<float>(static_cast<size_t>(seconds * kRate), 0.0f); }

std::vector<float> joined(std::initializer_list<std::vector<float>> parts) {
    std::vector<float> out;
    for (const auto& p : parts) out.insert(out.end(), p.begin(), p.end());
    return out;
}

double peakOf(const std::vector<float>& s) {
    double m = 0;
    for (float v : s) m = std::max(m, static_cast<double>(std::fabs(v)));
    return m;
}

TEST(SoundLevels, ASineReadsItsRmsLevelWhateverSilenceSurroundsIt) {
    const double rms = 20 * std::log10(0.5 / std::sqrt(2.0));
    const std::vector<float> tone = sine(1000, 0.5, 0.5);
    const struct {
        const char* what;
        std::vector<float> samples;
    } cases[] = {
        {"alone", tone},
        {"a long silence after it", joined({tone, silence(3)})},
        {"silence before and after", joined({silence(1), tone, silence(1)})},
        {"a short blip", sine(1000, 0.5, 0.04)},
    };
    // (blocks half in the tone at its ends take a few tenths of a dB off)
    for (const auto& c : cases) EXPECT_NEAR(measureLevel(c.samples, kRate).loudness, rms, 0.4) << c.what;
    EXPECT_EQ(measureLevel(silence(1), kRate).loudness, -100) << "silence";
    EXPECT_EQ(measureLevel({}, kRate).loudness, -100) << "nothing";
}

TEST(SoundLevels, HighTonesWeighMoreAndTheDeepestLess) {
    const double mid = measureLevel(sine(1000, 0.3, 1), kRate).loudness;
    EXPECT_GT(measureLevel(sine(4000, 0.3, 1), kRate).loudness, mid + 2.5);
    EXPECT_LT(measureLevel(sine(35, 0.3, 1), kRate).loudness, mid - 5);
    // a square wave outweighs a sine of its pitch and RMS: its harmonics
    std::vector<float> square(kRate);
    for (size_t i = 0; i < square.size(); ++i) square[i] = (i / 22) % 2 ? 0.3f : -0.3f;  // about 500 Hz
    const double sameRms = measureLevel(sine(kRate / 44.0, 0.3 * std::sqrt(2.0), 1), kRate).loudness;
    EXPECT_GT(measureLevel(square, kRate).loudness, sameRms + 0.5);
}

TEST(SoundLevels, TheLimiterKeepsPeaksUnderTheCeilingAndReachesRoundALoop) {
    // a steady tone at 0.5 with one spike at the very start
    for (bool loop : {false, true}) {
        std::vector<float> s(kRate, 0.5f);
        for (size_t i = 1; i < s.size(); i += 2) s[i] = -0.5f;
        s[0] = 1.0f;
        synth::limitPeaks(s, kRate, 0.8f, loop);
        EXPECT_LE(peakOf(s), 0.8f) << "loop " << loop;
        EXPECT_NEAR(std::fabs(s[s.size() / 2]), 0.5, 1e-3) << "the gain comes back after the peak";
        // a loop's start follows its end, so the gain goes down before the spike
        if (loop) EXPECT_LT(std::fabs(s.back()), 0.45);
        else EXPECT_NEAR(std::fabs(s.back()), 0.5, 1e-4);
    }
}

TEST(SoundLevels, NormalisingReachesTheTargetOrStopsWhereTheLimiterWouldCrushAPeak) {
    std::vector<float> tone = sine(700, 0.05, 1);
    synth::normaliseLoudness(tone, kRate, -20, 0.89f, true);
    EXPECT_NEAR(measureLevel(tone, kRate).loudness, -20, 0.05);

    // a tone whose peak would have to be limited by a little
    std::vector<float> clicked = sine(700, 0.05, 1);
    clicked[kRate / 2] = 0.2f;
    synth::normaliseLoudness(clicked, kRate, -12, 0.89f, false);
    EXPECT_NEAR(measureLevel(clicked, kRate).loudness, -12, 0.05);
    EXPECT_LE(peakOf(clicked), 0.89f);

    // sparse clicks would need far more than 6 dB taken off their peaks
    std::vector<float> clicks = silence(1);
    for (size_t i = 0; i < clicks.size(); i += 2205) clicks[i] = 0.5f;
    synth::normaliseLoudness(clicks, kRate, -12, 0.89f, false, 6.0);
    EXPECT_LT(measureLevel(clicks, kRate).loudness, -12 - 3);
    EXPECT_LE(peakOf(clicks), 0.89f);
}

class SoundFiles : public ScratchDirTest {};

TEST_F(SoundFiles, AWrittenFileReadsBackWithItsHeader) {
    const std::vector<float> tone = sine(440, 0.6, 0.3);
    synth::writeWav("sub/tone.wav", tone, kRate);
    const synth::WavInfo info = synth::readWavInfo("sub/tone.wav");
    EXPECT_EQ(info.rate, kRate);
    EXPECT_EQ(info.channels, 1);
    EXPECT_EQ(info.bits, 16);
    EXPECT_EQ(info.frames, static_cast<long long>(tone.size()));
    int rate = 0;
    const std::vector<float> back = synth::readWav("sub/tone.wav", &rate);
    ASSERT_EQ(back.size(), tone.size());
    EXPECT_EQ(rate, kRate);
    for (size_t i = 0; i < tone.size(); i += 97) EXPECT_NEAR(back[i], tone[i], 1e-4) << i;
    EXPECT_FALSE(fs::exists("sub/tone.wav.part"));
}

TEST_F(SoundFiles, ChunksBeforeTheSamplesAreSkippedAndOtherFilesRefused) {
    // a stereo file with a list chunk of odd size (padded) between its format and its samples
    auto u32 = [](uint32_t v) { return std::string{char(v), char(v >> 8), char(v >> 16), char(v >> 24)}; };
    auto u16 = [](uint16_t v) { return std::string{char(v), char(v >> 8)}; };
    const std::string fmt = "fmt " + u32(16) + u16(1) + u16(2) + u32(11025) + u32(11025 * 4) + u16(4) + u16(16);
    const std::string list = "LIST" + u32(3) + std::string("abc") + '\0';
    const std::string data = "data" + u32(8) + u16(16384) + u16(static_cast<uint16_t>(-16384)) + u16(8192) + u16(8192);
    writeFile("stereo.wav", "RIFF" + u32(static_cast<uint32_t>(4 + fmt.size() + list.size() + data.size())) + "WAVE" +
                                fmt + list + data);
    const synth::WavInfo info = synth::readWavInfo("stereo.wav");
    EXPECT_EQ(info.frames, 2);
    EXPECT_EQ(info.channels, 2);
    EXPECT_DOUBLE_EQ(info.seconds(), 2.0 / 11025);
    const std::vector<float> mono = synth::readWav("stereo.wav");
    ASSERT_EQ(mono.size(), 2u);
    EXPECT_FLOAT_EQ(mono[0], 0.0f);
    EXPECT_FLOAT_EQ(mono[1], 0.25f);

    writeFile("text.wav", "RIFF....WAVE but not really");
    writeFile("short.wav", "RIFF" + u32(100) + "WAVE" + fmt + "data" + u32(400) + "ab");
    EXPECT_THROW(synth::readWavInfo("text.wav"), std::runtime_error);
    EXPECT_THROW(synth::readWavInfo("missing.wav"), std::runtime_error);
    EXPECT_NO_THROW(synth::readWavInfo("short.wav")) << "the header alone is complete";
    EXPECT_THROW(synth::readWav("short.wav"), std::runtime_error) << "but its samples are cut short";
}

// ---- the demo's files ----------------------------------------------------------

const fs::path kData = fs::path(BRASSWILLOW_GAME_DIR) / "Brasswillow";

std::vector<std::string> linesOf(const fs::path& file) {
    std::vector<std::string> out;
    std::ifstream in(file, std::ios::binary);
    std::string line;
    while (std::getline(in, line)) {
        if (!line.empty() && line.back() == '\r') line.pop_back();
        out.push_back(line);
    }
    return out;
}

// The sound files a list names, in its order.
std::vector<std::string> soundsOf(const std::string& list) {
    std::vector<std::string> out;
    const std::vector<std::string> lines = linesOf(kData / list);
    for (size_t k = 1; k < lines.size(); ++k) {
        const std::string path = csv::firstField(lines[k]);
        if (!csv::isNull(path)) out.push_back(path);
    }
    return out;
}

double median(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    return v.size() % 2 ? v[v.size() / 2] : (v[v.size() / 2 - 1] + v[v.size() / 2]) / 2;
}

TEST(DemoSound, EffectsSitALittleOverMusicOfEvenLoudnessAndNothingClips) {
    std::vector<double> music, effects;
    for (const char* list : {"data/BGM.csv", "data/SE.csv"}) {
        std::vector<double>& levels = std::string(list) == "data/BGM.csv" ? music : effects;
        for (const std::string& path : soundsOf(list)) {
            int rate = 0;
            const std::vector<float> samples = synth::readWav((kData / path).string(), &rate);
            const synth::Level level = measureLevel(samples, rate);
            EXPECT_LT(level.peak, 32767.0 / 32768) << path << " reaches full scale";
            levels.push_back(level.loudness);
        }
    }
    ASSERT_GE(music.size(), 2u);
    ASSERT_GE(effects.size(), 2u);
    const double musicLevel = median(music), effectLevel = median(effects);
    const std::vector<std::string> musicFiles = soundsOf("data/BGM.csv"), effectFiles = soundsOf("data/SE.csv");
    for (size_t i = 0; i < music.size(); ++i) EXPECT_NEAR(music[i], musicLevel, 1.0) << musicFiles[i];
    for (size_t i = 0; i < effects.size(); ++i) EXPECT_NEAR(effects[i], effectLevel, 1.0) << effectFiles[i];
    // over the music, not buried in it and not jumping out of it
    EXPECT_GE(effectLevel - musicLevel, 2.0);
    EXPECT_LE(effectLevel - musicLevel, 4.0);
}

// How long a story runs at the game's default story speed, in frames: its
// lines through the story player's own timing (line time and picture fades).
int storyFrames(const std::vector<std::string>& script) {
    SystemFile settings;  // the defaults of a game with no settings file
    const BattleBackgrounds backgrounds;
    const WindowSkin skin;
    StoryPlayer player(settings, backgrounds, skin);
    const int declared = std::max(0, csv::toInt(csv::firstField(script.at(0))));
    player.lineCount = std::min(declared, static_cast<int>(script.size()) - 3);
    player.lines.assign(script.begin() + 3, script.begin() + 3 + player.lineCount);
    int frames = 0;
    while (player.current < player.lineCount && frames < 60 * 60 * 10) {
        player.advance();
        player.draw();
        ++frames;
    }
    return frames;
}

TEST(DemoSound, AStorysMusicEndsBeforeTheStoryDoes) {
    // the music starts with the story and is stopped when its last line ends
    const std::vector<std::string> bgm = linesOf(kData / "data/BGM.csv");
    for (const char* story : {"story/movie01.csv", "story/movie02.csv"}) {
        const std::vector<std::string> script = linesOf(kData / story);
        ASSERT_GE(script.size(), 4u) << story;
        const double storySeconds = storyFrames(script) / 60.0;
        const size_t index = static_cast<size_t>(csv::toInt(script.at(2)));
        ASSERT_LT(index, bgm.size()) << story;
        const double pieceSeconds = synth::readWavInfo((kData / csv::firstField(bgm[index])).string()).seconds();
        EXPECT_LE(pieceSeconds, storySeconds) << story << ": its music is cut off";
        EXPECT_GT(pieceSeconds, 0.0) << story;
    }
}

}  // namespace

}  // namespace bw
