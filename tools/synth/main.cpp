// bw-synth: writes the demo's music and sound effects as WAV files.
//   bw-synth bgm <name> <out.wav>
//   bw-synth se <name> <out.wav>
//   bw-synth list            (names of all pieces and effects)
//   bw-synth notes <name>    (the melody of a piece as text)
#include <cstdio>
#include <exception>
#include <string>

#include "effects.h"
#include "music.h"
#include "synth.h"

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
        if ((cmd == "bgm" || cmd == "se") && argc == 4) {
            std::vector<float> samples;
            if (cmd == "bgm") {
                samples = render(composeMusic(argv[2]));
                normalise(samples, 0.8f, 4.0f);
            } else {
                samples = makeEffect(argv[2]);
            }
            writeWav(argv[3], samples);
            return 0;
        }
        std::fprintf(stderr, "usage: bw-synth bgm|se <name> <out.wav> | bw-synth list\n");
        return 2;
    } catch (const std::exception& e) {
        std::fprintf(stderr, "bw-synth: %s\n", e.what());
        return 1;
    }
}
