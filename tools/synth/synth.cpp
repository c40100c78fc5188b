/*
 * Turns short music and chord texts into timed notes, makes accompaniment and tunes from chords,
 * and mixes notes into one channel of float samples. parseChords comes first for harmony: its list
 * feeds bassLine, arpeggio, pad and inventMelody, while parseMusic and drumPattern make notes from
 * text alone. Times stay in beats until render converts them with the piece's tempo and calls
 * renderNote, which runs a fresh Voice per note and adds it to the shared buffer. addTone takes
 * the same path in seconds and hertz, without a piece. Random choices and noise come from seeds,
 * so equal input gives equal output.
 */
#include "synth.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdio>
#include <random>
#include <stdexcept>

namespace bw::synth {

namespace {

constexpr double kPi = 3.14159265358979323846;

// Twelve keys double the frequency: 69 is 440 Hz and 81 is 880. Fractions are allowed, which is
// what lets vibrato and sweeps bend the pitch smoothly.
double keyToHz(double key) { return 440.0 * std::pow(2.0, (key - 69.0) / 12.0); }

// Correction that rounds off the jump of a pulse or saw to reduce aliasing. It acts within one
// sample step dt on either side of the phase wrap and is zero elsewhere. Right at the wrap it is
// -1 just after and +1 just before, which pulls both sides of a pulse's jump to the middle.
double polyBlep(double t, double dt) {
    if (t < dt) {
        t /= dt;
        return t + t - t * t - 1.0;
    }
    if (t > 1.0 - dt) {
        t = (t - 1.0) / dt;
        return t * t + t + t + 1.0;
    }
    return 0.0;
}

// One voice playing one note; deterministic noise per voice.
struct Voice {
    // Held by reference, so the instrument must outlive the voice.
    const Instrument& inst;
    // The second phase belongs to the detuned copy of the oscillator and must run on its own to
    // drift against the first.
    double phase = 0, phase2 = 0;
    // Must never be zero: a zero register would feed back zeros for good and the noise would
    // freeze.
    uint16_t lfsr = 1;
    double noiseValue = 1;
    double lp = 0;

    explicit Voice(const Instrument& i) : inst(i) {}

    // Returns the sample at the current phase and then advances it. The phase is passed in so that
    // one function can serve both the main and the detuned oscillator.
    double oscillator(double& ph, double freq) {
        double dt = freq / kRate;
        double v = 0;
        switch (inst.wave) {
        case Wave::Pulse: {
            v = ph < inst.duty ? 1.0 : -1.0;
            v += polyBlep(ph, dt);
            // The falling edge sits at the duty point, so the phase is shifted to put that edge at
            // zero: with duty 0.25 and phase 0.25, the remainder of 1.0 is 0.
            v -= polyBlep(std::fmod(ph + 1.0 - inst.duty, 1.0), dt);
            break;
        }
        // Rises from -1 to 1 over the first half and falls back over the second. There is no jump,
        // so no edge correction is needed.
        case Wave::Triangle: v = ph < 0.5 ? 4.0 * ph - 1.0 : 3.0 - 4.0 * ph; break;
        case Wave::Saw: v = 2.0 * ph - 1.0 - polyBlep(ph, dt); break;
        case Wave::Sine: v = std::sin(2 * kPi * ph); break;
        case Wave::Bell:
            v = std::sin(2 * kPi * ph) + 0.35 * std::sin(2 * kPi * std::fmod(ph * 2.0, 1.0)) +
                0.15 * std::sin(2 * kPi * std::fmod(ph * 3.01, 1.0));
            // The three partials could add up to 1.5; the factor keeps the peak to about 1.05.
            v *= 0.7;
            break;
        case Wave::Noise: {
            // clocked shift register, as on the old sound chips
            double clock = freq * 8.0 / kRate;
            ph += clock;
            // A loop rather than a test, because at high keys the register may step more than once
            // within a sample.
            while (ph >= 1.0) {
                ph -= 1.0;
                // The lowest two bits are combined and fed back in at bit 14, which makes a 15-bit
                // register.
                uint16_t bit = ((lfsr >> 0) ^ (lfsr >> 1)) & 1u;
                lfsr = static_cast<uint16_t>((lfsr >> 1) | (bit << 14));
                noiseValue = (lfsr & 1u) ? 1.0 : -1.0;
            }
            // Leaves before the common phase advance below, since the clock has already moved the
            // phase.
            return noiseValue;
        }
        }
        ph += dt;
        if (ph >= 1.0) ph -= std::floor(ph);
        return v;
    }

    // Loudness at time t for a note held for the given seconds: a straight rise, a curved fall
    // towards the sustain level, then a straight fade after the hold. It depends on time alone and
    // keeps no state.
    double envelope(double t, double held) const {
        double level;
        if (t < inst.attack) {
            level = inst.attack > 0 ? t / inst.attack : 1.0;
        } else {
            double d = t - inst.attack;
            // The factor 3 means that at the end of the decay time about 5 percent of the distance
            // to the sustain level is left.
            double k = inst.decay > 0 ? std::exp(-d * 3.0 / inst.decay) : 0.0;
            level = inst.sustain + (1.0 - inst.sustain) * k;
        }
        if (t > held) {
            double r = t - held;
            // This test also covers a release of zero, so the division below never sees it.
            if (r >= inst.release) return 0.0;
            // level at release start, fading linearly
            double atOff;
            // A note let go during its attack fades from the level it had reached, not from full
            // or sustain level, which would click. With an attack of 0.35 and a hold of 0.1
            // seconds, that is about 0.29.
            if (held < inst.attack) atOff = inst.attack > 0 ? held / inst.attack : 1.0;
            else {
                double d = held - inst.attack;
                double k = inst.decay > 0 ? std::exp(-d * 3.0 / inst.decay) : 0.0;
                atOff = inst.sustain + (1.0 - inst.sustain) * k;
            }
            return atOff * (1.0 - r / inst.release);
        }
        return level;
    }
};

// Writes one note into `out` starting at sample `start`; `wrap` folds
// samples past the end back to the start (looping pieces).
void renderNote(std::vector<float>& out, long start, double heldSeconds, double key, double velocity,
                const Instrument& inst, bool wrap, unsigned seed) {
    Voice v(inst);
    // Gives 1 to 32000, so the register is never zero and fits its 15 bits.
    v.lfsr = static_cast<uint16_t>(1u + (seed % 32000u));
    // The release comes on top of the held time, so a note sounds longer than it is held and may
    // overlap the next.
    double total = heldSeconds + inst.release;
    long count = static_cast<long>(total * kRate);
    double lpAlpha = 0;
    // Smoothing factor of a one-pole low-pass filter. It stays 0 for instruments without a cutoff,
    // which switches the filter off below.
    if (inst.lowpass > 0) lpAlpha = 1.0 - std::exp(-2.0 * kPi * inst.lowpass / kRate);
    const long n = static_cast<long>(out.size());
    for (long i = 0; i < count; ++i) {
        double t = static_cast<double>(i) / kRate;
        double k = key + inst.pitchSweep * t;
        if (inst.vibratoDepth > 0 && t > inst.vibratoDelay) {
            // Vibrato starts after its delay and takes a quarter second to reach full depth. The
            // sine counts from the same moment, so it begins at zero and the pitch doesn't jump.
            double depth = inst.vibratoDepth * std::min(1.0, (t - inst.vibratoDelay) / 0.25);
            k += depth * std::sin(2 * kPi * inst.vibratoRate * (t - inst.vibratoDelay));
        }
        double f = keyToHz(k);
        double s = v.oscillator(v.phase, f);
        // 1200 cents make an octave. Halving the sum keeps a detuned voice at about the level of a
        // single one.
        if (inst.detune != 0) s = 0.5 * (s + v.oscillator(v.phase2, f * std::pow(2.0, inst.detune / 1200.0)));
        if (lpAlpha > 0) {
            // Filtering comes before the envelope, so the filter's memory can't keep a note
            // sounding past its release.
            v.lp += lpAlpha * (s - v.lp);
            s = v.lp;
        }
        s *= v.envelope(t, heldSeconds) * inst.gain * velocity;
        long idx = start + i;
        if (idx >= n) {
            // In a piece that plays once, what lies beyond the buffer is dropped. In a loop it
            // goes on from the start, so a last note's release is heard under the first bar.
            if (!wrap) break;
            idx %= n;
        }
        // Samples are added, not stored, which is how notes and tracks are mixed. A note that
        // starts before the buffer loses just the part ahead of sample 0.
        if (idx >= 0) out[static_cast<size_t>(idx)] += static_cast<float>(s);
    }
}

// Semitones above C, or -1 for a character that is no note. Expects lower case.
int noteIndex(char c) {
    switch (c) {
    case 'c': return 0;
    case 'd': return 2;
    case 'e': return 4;
    case 'f': return 5;
    case 'g': return 7;
    case 'a': return 9;
    case 'b': return 11;
    default: return -1;
    }
}

// Reads the text with one cursor, i. Octave, default length and loudness stay in force from note
// to note until the text changes them, and beat is where the next note goes.
struct MusicParser {
    const std::string& s;
    size_t i = 0;
    int octave = 4;
    double defaultLength = 1.0;  // beats
    double velocity = 0.8;
    double beat;
    std::vector<Note> notes;

    MusicParser(const std::string& text, double start) : s(text), beat(start) {}

    bool digitAt() const { return i < s.size() && std::isdigit(static_cast<unsigned char>(s[i])); }
    // Returns 0 and leaves the cursor alone when no digit follows, and callers use that to mean no
    // number was given.
    int number() {
        int v = 0;
        while (digitAt()) v = v * 10 + (s[i++] - '0');
        return v;
    }
    // Length in beats, where 4 is one beat. Each dot adds half of what was added before, and ^
    // ties on a further length: 4. is 1.5 beats, 4.. is 1.75 and 1^1 is 8. Without a number the
    // default length is used.
    double length() {
        double len = defaultLength;
        if (digitAt()) {
            int d = number();
            len = d > 0 ? 4.0 / d : defaultLength;
        }
        double dot = len / 2;
        while (i < s.size() && s[i] == '.') {
            len += dot;
            dot /= 2;
            ++i;
        }
        while (i < s.size() && s[i] == '^') {
            ++i;
            int d = number();
            double extra = d > 0 ? 4.0 / d : defaultLength;
            double dot2 = extra / 2;
            while (i < s.size() && s[i] == '.') {
                extra += dot2;
                dot2 /= 2;
                ++i;
            }
            len += extra;
        }
        return len;
    }

    // Handles the text from the cursor up to end, and calls itself for the body of a repeat.
    void run(size_t end) {
        while (i < end) {
            char c = static_cast<char>(std::tolower(static_cast<unsigned char>(s[i])));
            if (c == '[') {
                // find matching bracket
                int depth = 1;
                size_t j = i + 1;
                while (j < end && depth > 0) {
                    if (s[j] == '[') ++depth;
                    else if (s[j] == ']') --depth;
                    ++j;
                }
                // j has stopped one past the matching bracket, so the body ends just before that
                // bracket and a repeat count can be read from j on.
                size_t bodyStart = i + 1, bodyEnd = j - 1;
                i = j;
                // No count means twice: [cd] plays two times and [cd]3 three times. A count of 0
                // skips the body.
                int times = digitAt() ? number() : 2;
                for (int t = 0; t < times; ++t) {
                    // The inner run moves the cursor, so the place after the count is put back
                    // each time. Octave and length changes are not undone: in [c>]2 the second c
                    // is an octave higher.
                    size_t save = i;
                    i = bodyStart;
                    run(bodyEnd);
                    i = save;
                }
                continue;
            }
            ++i;
            // Note letters are tried before the commands, so b is always the note; a flat is
            // written with a minus sign.
            if (int n = noteIndex(c); n >= 0) {
                int semis = n;
                while (i < s.size() && (s[i] == '+' || s[i] == '#' || s[i] == '-')) {
                    semis += s[i] == '-' ? -1 : 1;
                    ++i;
                }
                double len = length();
                // Octave 4 starts at key 60. In o5, f+ is 12 * 6 + 6 = 78.
                notes.push_back({beat, len, 12 * (octave + 1) + semis, velocity});
                beat += len;
            } else if (c == 'r') {
                beat += length();
            } else if (c == 'o') {
                octave = number();
            } else if (c == '<') {
                --octave;
            } else if (c == '>') {
                ++octave;
            } else if (c == 'l') {
                int d = number();
                // A missing or zero number keeps the current default, and dots then lengthen that
                // default for the notes that follow.
                if (d > 0) defaultLength = 4.0 / d;
                double dot = defaultLength / 2;
                while (i < s.size() && s[i] == '.') {
                    defaultLength += dot;
                    dot /= 2;
                    ++i;
                }
            } else if (c == 'v') {
                // The scale runs to 15: v12 is 0.8, the loudness a text starts with.
                velocity = number() / 15.0;
            } else if (c == 'q' || c == 't') {
                // Accepted and skipped with its number; the notes don't change.
                number();
            } else if (std::isspace(static_cast<unsigned char>(c)) || c == '|') {
                // layout only
            } else {
                throw std::runtime_error(std::string("music text: unexpected '") + c + "'");
            }
        }
    }
};

}  // namespace

std::vector<Note> parseMusic(const std::string& text, double startBeat) {
    MusicParser p(text, startBeat);
    p.run(text.size());
    return p.notes;
}

// Each word is a root letter, an optional # or b, a quality and an optional colon with a length in
// beats. F#m:2 gives root 6, tones 0, 3, 7 and 2 beats. Chords follow one another without gaps,
// and a text with no words gives an empty list.
std::vector<Chord> parseChords(const std::string& text, double beatsEach, double startBeat) {
    std::vector<Chord> out;
    double beat = startBeat;
    size_t i = 0;
    while (i < text.size()) {
        while (i < text.size() && std::isspace(static_cast<unsigned char>(text[i]))) ++i;
        if (i >= text.size()) break;
        size_t j = i;
        while (j < text.size() && !std::isspace(static_cast<unsigned char>(text[j]))) ++j;
        std::string tok = text.substr(i, j - i);
        i = j;
        double len = beatsEach;
        // The length is cut off first so that it can't be taken for part of the quality.
        if (auto colon = tok.find(':'); colon != std::string::npos) {
            len = std::stod(tok.substr(colon + 1));
            tok = tok.substr(0, colon);
        }
        static const int roots[7] = {9, 11, 0, 2, 4, 5, 7};  // A..G
        char r = tok[0];
        // This also catches a word that has only a length, such as :4, because the first character
        // of an empty string reads as zero.
        if (r < 'A' || r > 'G') throw std::runtime_error("chord: " + tok);
        int root = roots[r - 'A'];
        size_t k = 1;
        if (k < tok.size() && (tok[k] == '#' || tok[k] == 'b')) {
            root += tok[k] == '#' ? 1 : -1;
            ++k;
        }
        // Keeps the root within 0 to 11: Cb would be -1 and becomes 11.
        root = (root + 12) % 12;
        std::string q = tok.substr(k);
        std::vector<int> tones;
        // Tones are semitones above the root, lowest first, and may pass the octave: 14 is the
        // ninth. Each quality has at least three, and bassLine counts on there being a second.
        if (q.empty()) tones = {0, 4, 7};
        else if (q == "m") tones = {0, 3, 7};
        else if (q == "7") tones = {0, 4, 7, 10};
        else if (q == "m7") tones = {0, 3, 7, 10};
        else if (q == "maj7") tones = {0, 4, 7, 11};
        else if (q == "dim") tones = {0, 3, 6};
        else if (q == "sus4") tones = {0, 5, 7};
        else if (q == "aug") tones = {0, 4, 8};
        else if (q == "add9") tones = {0, 4, 7, 14};
        else if (q == "m9") tones = {0, 3, 7, 14};
        else if (q == "6") tones = {0, 4, 7, 9};
        else throw std::runtime_error("chord quality: " + tok);
        out.push_back({root, tones, beat, len});
        beat += len;
    }
    return out;
}

// Each style starts over on the root at every chord. The small tolerance in the loops stops
// rounding from adding a note at the chord's very end. Notes keep their full length, so on a chord
// of 1.5 beats the second one-beat note reaches half a beat past it.
std::vector<Note> bassLine(const std::vector<Chord>& chords, BassStyle style, int octave, double velocity) {
    std::vector<Note> out;
    int base = 12 * (octave + 1);
    for (size_t ci = 0; ci < chords.size(); ++ci) {
        const Chord& c = chords[ci];
        int root = base + c.root;
        int fifth = root + 7;
        switch (style) {
        case BassStyle::Whole: out.push_back({c.beat, c.length, root, velocity}); break;
        case BassStyle::Quarters:
            for (double b = 0; b < c.length - 1e-9; b += 1) out.push_back({c.beat + b, 1, root, velocity});
            break;
        case BassStyle::Eighths:
            for (double b = 0; b < c.length - 1e-9; b += 0.5)
                out.push_back({c.beat + b, 0.5, root, velocity * (std::fmod(b, 1.0) == 0 ? 1.0 : 0.75)});
            break;
        case BassStyle::RootFifth: {
            int n = 0;
            // The fifth is dropped an octave, so it lies below the root: over key 36 the odd beats
            // play 43 - 12 = 31.
            for (double b = 0; b < c.length - 1e-9; b += 1, ++n)
                out.push_back({c.beat + b, 1, n % 2 ? fifth - 12 : root, velocity});
            break;
        }
        case BassStyle::Octaves: {
            int n = 0;
            for (double b = 0; b < c.length - 1e-9; b += 0.5, ++n)
                out.push_back({c.beat + b, 0.5, n % 2 ? root + 12 : root, velocity});
            break;
        }
        case BassStyle::Walk: {
            // The last chord has no follower and aims at its own root.
            int next = ci + 1 < chords.size() ? base + chords[ci + 1].root : root;
            int third = root + c.tones[1];
            // The fourth step leads into the next root from a semitone away, on the side the line
            // comes from: from 38 up to 43 it plays 42, from 41 down to 38 it plays 39. Chords
            // under four beats end before reaching it.
            int steps[4] = {root, third, fifth, next > root ? next - 1 : next + 1};
            int n = 0;
            for (double b = 0; b < c.length - 1e-9; b += 1, ++n)
                out.push_back({c.beat + b, 1, steps[n % 4], velocity});
            break;
        }
        case BassStyle::Pulse:
            for (double b = 0; b < c.length - 1e-9; b += 1) {
                // Three quarters of a beat leaves a gap before the next note even with a full
                // gate.
                out.push_back({c.beat + b, 0.75, root, velocity});
            }
            break;
        }
    }
    return out;
}

std::vector<Note> arpeggio(const std::vector<Chord>& chords, int octave, double step,
                           const std::vector<int>& order, double velocity) {
    std::vector<Note> out;
    int base = 12 * (octave + 1);
    for (const Chord& c : chords) {
        int n = 0;
        for (double b = 0; b < c.length - 1e-9; b += step, ++n) {
            // The count restarts per chord, so each change begins with the first entry of the
            // order. The order must not be empty.
            int idx = order[static_cast<size_t>(n) % order.size()];
            int sz = static_cast<int>(c.tones.size());
            // Indexes past the last tone climb by octaves: on a D triad in octave 4, index 0 is
            // key 62 and index 3 is 74.
            int key = base + c.root + c.tones[static_cast<size_t>(idx % sz)] + 12 * (idx / sz);
            out.push_back({c.beat + b, step, key, velocity});
        }
    }
    return out;
}

// Holds each chord for its full length with its first three tones, so the seventh of a B7 is left
// to the other parts.
std::vector<Note> pad(const std::vector<Chord>& chords, int octave, double velocity) {
    std::vector<Note> out;
    int base = 12 * (octave + 1);
    for (const Chord& c : chords)
        for (size_t t = 0; t < c.tones.size() && t < 3; ++t)
            out.push_back({c.beat, c.length, base + c.root + c.tones[t], velocity});
    return out;
}

std::vector<Note> drumPattern(const std::string& pattern, int key, int bars, double beatsPerBar,
                              double startBeat) {
    std::vector<Note> out;
    // The pattern is stretched to fill the bar whatever its length, so its number of characters
    // decides how fine the rhythm is.
    double step = beatsPerBar / static_cast<double>(pattern.size());
    for (int b = 0; b < bars; ++b)
        for (size_t i = 0; i < pattern.size(); ++i) {
            char c = pattern[i];
            if (c == 'x' || c == 'o')
                out.push_back({startBeat + b * beatsPerBar + static_cast<double>(i) * step, step, key,
                               c == 'x' ? 1.0 : 0.55});
        }
    return out;
}

// Walks through the bars with one current key: strong beats and phrase ends go to chord tones, the
// notes between move along the scale. It needs at least one chord and a scale that isn't empty.
std::vector<Note> inventMelody(const std::vector<Chord>& chords, const MelodyStyle& st, unsigned seed) {
    // The order of the rolls is part of the result. Adding, removing or moving one changes the
    // notes after it for existing seeds.
    std::mt19937 rng(seed);
    // Gives 0 to n - 1. The generator's raw numbers are the same on every standard library, which
    // isn't promised for the library's distributions.
    auto roll = [&](int n) { return static_cast<int>(rng() % static_cast<unsigned>(n)); };
    // rhythms of one bar in beats (4/4 or 3/4), chosen per phrase
    static const std::vector<std::vector<double>> calm4 = {
        {2, 1, 1}, {1.5, 0.5, 2}, {1, 1, 2}, {3, 1}, {2, 2}, {1, 1, 1, 1}};
    static const std::vector<std::vector<double>> normal4 = {
        {1, 0.5, 0.5, 1, 1}, {1.5, 0.5, 1, 1}, {0.5, 0.5, 1, 1, 1}, {1, 1, 0.5, 0.5, 1}, {1, 1, 2},
        {1.5, 0.5, 2}, {0.5, 0.5, 0.5, 0.5, 2}};
    static const std::vector<std::vector<double>> busy4 = {
        {0.5, 0.5, 0.5, 0.5, 1, 1}, {0.5, 0.5, 1, 0.5, 0.5, 1}, {1, 0.5, 0.5, 0.5, 0.5, 1},
        {0.75, 0.25, 0.5, 0.5, 1, 1}, {0.5, 0.5, 0.5, 0.5, 0.5, 0.5, 1}};
    static const std::vector<std::vector<double>> waltz = {{2, 1}, {1, 1, 1}, {1.5, 0.5, 1}, {3}, {1, 2}};
    // The lengths in each rhythm add up to one bar, 4 beats or 3 for the waltz set. A new row must
    // do the same, or its notes would leave a gap or run into the next bar.
    const auto& pool = st.beatsPerBar == 3 ? waltz : st.busy == 0 ? calm4 : st.busy == 2 ? busy4 : normal4;

    // A beat on a boundary belongs to the chord that starts there. Beats outside the list get the
    // last chord.
    auto chordAt = [&](double beat) -> const Chord& {
        for (const Chord& c : chords)
            if (beat >= c.beat - 1e-9 && beat < c.beat + c.length - 1e-9) return c;
        return chords.back();
    };
    auto inScale = [&](int key) {
        // The double remainder keeps the pitch class in 0 to 11 even for a negative key.
        int pc = ((key % 12) + 12) % 12;
        return std::find(st.scale.begin(), st.scale.end(), pc) != st.scale.end();
    };
    auto isChordTone = [&](int key, const Chord& c) {
        int pc = ((key % 12) + 12) % 12;
        for (int t : c.tones)
            if ((c.root + t) % 12 == pc) return true;
        return false;
    };
    // the closest chord tone in the direction of travel (never the same key
    // unless nothing else is in range)
    auto nearestChordTone = [&](int from, const Chord& c, int dir) {
        // Starts at 1 so the current key isn't a candidate. Seven semitones are enough to meet a
        // chord tone, as the widest gap between the tones of the chords used here is smaller.
        for (int d = 1; d <= 7; ++d) {
            int k = from + dir * d;
            if (k >= st.low && k <= st.high && isChordTone(k, c)) return k;
        }
        // Near the edge of the range the way ahead may be blocked, so the search turns round.
        for (int d = 1; d <= 7; ++d) {
            int k = from - dir * d;
            if (k >= st.low && k <= st.high && isChordTone(k, c)) return k;
        }
        return from;
    };
    // Next scale note in the direction of travel, or in the other one if that leaves the range: in
    // C major with a top of 84, a step up from 84 finds 86 and so turns to 83.
    auto scaleStep = [&](int from, int dir) {
        int k = from + dir;
        while (!inScale(k)) k += dir;
        if (k < st.low || k > st.high) {
            k = from - dir;
            while (!inScale(k)) k -= dir;
        }
        return k;
    };

    double total = chords.back().beat + chords.back().length - chords.front().beat;
    int bars = static_cast<int>(std::round(total / st.beatsPerBar));
    std::vector<Note> out;
    // phrase plan: 4-bar phrases A A' B A'' (by rhythm); pitches follow the chords
    std::vector<std::vector<double>> phraseRhythms;
    for (int p = 0; p < 3; ++p) {
        // Twelve rhythms are drawn, three sets of four bars. The fourth of each set is later
        // replaced by a phrase ending, but drawing it still uses up a roll.
        for (int b = 0; b < 4; ++b) phraseRhythms.push_back(pool[static_cast<size_t>(roll(static_cast<int>(pool.size())))]);
    }
    int cur = (st.low + st.high) / 2;
    cur = nearestChordTone(cur, chords.front(), 0);
    int dir = 1;
    double start = chords.front().beat;
    for (int bar = 0; bar < bars; ++bar) {
        // The plan of four phrases covers 16 bars and then repeats.
        int phrase = (bar / 4) % 4;
        int inPhrase = bar % 4;
        // The first two phrases share set 0, the third uses set 1 and the fourth set 2.
        int source = phrase == 2 ? 1 : 0;  // B uses its own rhythms
        if (phrase == 3) source = 2;
        std::vector<double> rhythm = phraseRhythms[static_cast<size_t>(source * 4 + inPhrase)];
        bool phraseEnd = inPhrase == 3;
        if (phraseEnd) {
            // long note ending the phrase
            static const std::vector<double> endWaltz = {1, 2}, endPlain = {1, 1, 2}, endRun = {0.5, 0.5, 1, 2};
            rhythm = st.beatsPerBar == 3 ? endWaltz : endPlain;
            // The roll happens in waltzes too, where its result is ignored.
            if (roll(2) == 0 && st.beatsPerBar == 4) rhythm = endRun;
        }
        // Worked out from the bar number each time, so rounding doesn't build up over the piece.
        double beat = start + bar * st.beatsPerBar;
        for (size_t n = 0; n < rhythm.size(); ++n) {
            const Chord& c = chordAt(beat);
            double inBar = std::fmod(beat - start, st.beatsPerBar);
            // Strong means the first note of a bar or, in four-beat bars, a note of a beat or more
            // on the third beat. In 1.5, 0.5, 2 those are the first and last notes.
            bool strong = inBar < 1e-9 || (std::fmod(inBar, 2.0) < 1e-9 && rhythm[n] >= 1 && st.beatsPerBar == 4);
            if (roll(5) == 0) dir = -dir;
            // Within three semitones of an edge the direction is forced inward, overruling the
            // random turn above.
            if (cur > st.high - 3) dir = -1;
            if (cur < st.low + 3) dir = 1;
            if (strong || (phraseEnd && n + 1 == rhythm.size())) {
                if (isChordTone(cur, c) && roll(4) == 0) {
                    // keep the note: a tied feeling across the bar line
                } else {
                    // One time in four the search starts two semitones further on, which gives a
                    // wider leap.
                    cur = nearestChordTone(cur + (roll(4) == 0 ? dir * 2 : 0), c, dir);
                }
            } else {
                cur = scaleStep(cur, dir);
                // An occasional second step makes the line skip a scale note.
                if (roll(6) == 0) cur = scaleStep(cur, dir);
            }
            if (phraseEnd && n + 1 == rhythm.size() && phrase == 3) {
                // last phrase lands on the root
                int rootKey = cur;
                // Looks outward from the current key and tries below first: from 66 with root 2,
                // it finds 62, four down, before 74, eight up.
                for (int d = 0; d < 12; ++d) {
                    if (((cur - d) % 12 + 12) % 12 == c.root) { rootKey = cur - d; break; }
                    if (((cur + d) % 12 + 12) % 12 == c.root) { rootKey = cur + d; break; }
                }
                // The range has the last word, even over the root.
                cur = std::clamp(rootKey, st.low, st.high);
            }
            double vel = st.velocity * (strong ? 1.0 : 0.85);
            // an occasional rest in busy lines gives them air
            if (!(st.busy == 2 && !strong && roll(9) == 0))
                out.push_back({beat, rhythm[n], cur, vel});
            // The beat moves on whether or not the note was kept, so a dropped note leaves a rest.
            beat += rhythm[n];
        }
    }
    return out;
}

// Works on its own copy, so the caller's notes stay put. Negative values move notes earlier or
// lower.
std::vector<Note> shifted(std::vector<Note> notes, double beats, int semitones) {
    for (Note& n : notes) {
        n.beat += beats;
        n.key += semitones;
    }
    return notes;
}

// Times are taken as they are and nothing is sorted; render places notes by beat, so their order
// doesn't matter for timing.
void append(std::vector<Note>& to, const std::vector<Note>& more) { to.insert(to.end(), more.begin(), more.end()); }

std::vector<float> render(const Piece& piece) {
    const double secondsPerBeat = 60.0 / piece.tempo;
    // A loop is exactly its beats long, so its end meets its start in time. Only pieces that play
    // once get the tail.
    size_t length = static_cast<size_t>(std::llround(piece.beats * secondsPerBeat * kRate));
    if (!piece.loop) length += static_cast<size_t>(piece.tailSeconds * kRate);
    std::vector<float> out(length, 0.0f);
    unsigned seed = 1;
    for (const Track& tr : piece.tracks)
        for (const Note& n : tr.notes) {
            long start = std::lround(n.beat * secondsPerBeat * kRate);
            // The gate shortens the sounding part alone: one beat at tempo 126 is 0.48 seconds,
            // held for 0.29 with a gate of 0.6.
            double held = n.length * secondsPerBeat * tr.instrument.gate;
            // The seed goes up with each note, so repeated drum hits don't share the same noise.
            renderNote(out, start, held, n.key, n.velocity, tr.instrument, piece.loop, seed++);
        }
    if (piece.echoBeats > 0) {
        size_t d = static_cast<size_t>(piece.echoBeats * secondsPerBeat * kRate);
        // Echoes are gathered apart from the dry sound, which has to stay unchanged while it is
        // being read.
        std::vector<float> wet(out.size(), 0.0f);
        // feedback echo; on loops the delay line runs round the loop a few times
        int passes = piece.loop ? 4 : 1;
        for (int p = 0; p < passes; ++p)
            for (size_t i = 0; i < out.size(); ++i) {
                size_t j = i + d;
                if (j >= out.size()) {
                    if (!piece.loop) break;
                    // Echoes of a loop's end fall on its start. Later passes carry their feedback
                    // onward from there.
                    j %= out.size();
                }
                // Assigned, not added, so another pass refines the delay line instead of doubling
                // it. Going forward through the samples, each echo already includes the fainter
                // one before it.
                wet[j] = static_cast<float>(out[i] + wet[i] * piece.echoFeedback);
            }
        for (size_t i = 0; i < out.size(); ++i) out[i] += static_cast<float>(wet[i] * piece.echoMix);
    }
    if (!piece.loop) {
        // what is left of the echo dies away over the end of the tail instead
        // of stopping on a sample that is not quite silent
        const size_t fade = std::min(out.size(), static_cast<size_t>(std::min(0.25, piece.tailSeconds) * kRate));
        // Runs backwards from the last sample, which becomes exactly zero, up to full level at
        // most a quarter second earlier.
        for (size_t i = 0; i < fade; ++i) out[out.size() - 1 - i] *= static_cast<float>(i) / static_cast<float>(fade);
    }
    return out;
}

void addTone(std::vector<float>& out, double startSeconds, double seconds, double freq, const Instrument& inst,
             double velocity) {
    // The reverse of keyToHz: 880 Hz gives key 81. The frequency must be above zero.
    double key = 69.0 + 12.0 * std::log2(freq / 440.0);
    long start = std::lround(startSeconds * kRate);
    size_t need = static_cast<size_t>(start) + static_cast<size_t>((seconds + inst.release) * kRate) + 1;
    // The buffer grows to fit the tone with its release and is never cut, so tones can be layered
    // in any order.
    if (out.size() < need) out.resize(need, 0.0f);
    // The seed comes from pitch and start time, so the same call makes the same noise again.
    renderNote(out, start, seconds, key, velocity, inst, false, static_cast<unsigned>(freq * 7 + startSeconds * 1000));
}

}  // namespace bw::synth
