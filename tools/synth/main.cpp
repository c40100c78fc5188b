// bw-synth: writes the demo's music and sound effects as WAV files.
//   bw-synth bgm <name> <out.wav>
//   bw-synth se <name> <out.wav>
//   bw-synth list            (names of all pieces and effects)
//   bw-synth notes <name>    (the melody of a piece as text)
//   bw-synth measure <file.wav>...  (length, peak and loudness of each file)
#include <cmath>
#include <cstdio>
#include <exception>
#include <string>

#include "effects.h"
#include "levels.h"
#include "music.h"
#include "synth.h"
#include "wav.h"

namespace {

// The mix: every piece at one loudness and every effect 3 dB louder, so that
// an effect sits clearly over any music without jumping out of it (see
// levels.h for the measure). Each file keeps its peaks 1 dB under full scale,
// and the levels leave room for an effect and the music at their loudest
// moments together at the highest volume: the game's mixer adds them up.
constexpr double kMusicLoudness = -20.0;
constexpr double kEffectLoudness = -17.0;
constexpr float kCeiling = 0.89f;

}  // namespace

int main(int argc, char** argv) {
    using namespace bw::synth;
    try {
        std::string cmd = argc > 1 ? argv[1] : "";
        if (cmd == "list") {
            for (const auto& n : musicNames()) std::printf("bgm %s\n", n.c_str());
            for (const auto& n : effectNames()) std::printf("se %s\n", n.c_str());
            return 0;
        }
        if (cmd == "notes" && argc == 3) {  // the melody of a piece, for checking by eye
            static const char* names[12] = {"c", "c+", "d", "d+", "e", "f", "f+", "g", "g+", "a", "a+", "b"};
            Piece p = composeMusic(argv[2]);
            for (const Note& n : p.tracks.front().notes)
                std::printf("%6.2f %4.2f %s%d\n", n.beat, n.length, names[n.key % 12], n.key / 12 - 1);
            return 0;
        }
        if (cmd == "measure" && argc > 2) {
            std::printf("%-40s %8s %8s %9s\n", "file", "seconds", "peak dB", "loudness");
            for (int i = 2; i < argc; ++i) {
                int rate = 0;
                const std::vector<float> samples = readWav(argv[i], &rate);
                const Level level = measureLevel(samples, rate);
                std::printf("%-40s %8.3f %8.2f %9.2f\n", argv[i], level.seconds,
                            level.peak > 0 ? 20 * std::log10(level.peak) : -100.0, level.loudness);
            }
            return 0;
        }
        if ((cmd == "bgm" || cmd == "se") && argc == 4) {
            std::vector<float> samples;
            if (cmd == "bgm") {
                const Piece piece = composeMusic(argv[2]);
                samples = render(piece);
                normaliseLoudness(samples, kRate, kMusicLoudness, kCeiling, piece.loop);
            } else {
                samples = makeEffect(argv[2]);
                normaliseLoudness(samples, kRate, kEffectLoudness, kCeiling, false);
            }
            writeWav(argv[3], samples, kRate);
            return 0;
        }
        std::fprintf(stderr,
                     "usage: bw-synth bgm|se <name> <out.wav> | list | notes <name> | measure <file.wav>...\n");
        return 2;
    } catch (const std::exception& e) {
        std::fprintf(stderr, "bw-synth: %s\n", e.what());
        return 1;
    }
}
