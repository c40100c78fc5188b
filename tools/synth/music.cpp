// The game's music: every piece is built from a chord progression, an
// invented or written melody and a small band (bass, broken chords, pads,
// drums). Field and battle pieces loop; the title, opening, ending and
// victory pieces play once.
#include "music.h"

#include "named.h"

namespace bw::synth {

namespace {

// Each mode lists semitone steps above a tonic of 0, so scaleOf can move it to any key by adding
// the tonic.
const std::vector<int> kMajor = {0, 2, 4, 5, 7, 9, 11};
const std::vector<int> kMinor = {0, 2, 3, 5, 7, 8, 10};
// The raised seventh (11, not 10) puts the third of a major chord on the fifth degree inside the
// scale: with tonic 9 it gives (11 + 9) % 12 = 8, the same pitch class as the third of an E chord,
// 4 + 4.
const std::vector<int> kHarmonicMinor = {0, 2, 3, 5, 7, 8, 11};

// The result holds pitch classes 0 to 11, not keys, and it isn't sorted: major on tonic 2 gives 2,
// 4, 6, 7, 9, 11, 1. That suits inventMelody, which only asks whether a pitch class is in the
// list.
std::vector<int> scaleOf(const std::vector<int>& mode, int tonic) {
    std::vector<int> s;
    for (int m : mode) s.push_back((m + tonic) % 12);
    return s;
}

// ---- instruments ----------------------------------------------------------
// The band's voices. A piece takes one as it is or changes a setting or two
// (a quieter bell, a narrower pulse).
constexpr Instrument kLead{.wave = Wave::Pulse, .duty = 0.25, .attack = 0.01, .decay = 0.18, .sustain = 0.6,
                           .release = 0.08, .gain = 0.2, .vibratoDepth = 0.18, .lowpass = 4200};
constexpr Instrument kFlute{.wave = Wave::Triangle, .attack = 0.03, .decay = 0.2, .sustain = 0.8, .release = 0.12,
                            .gain = 0.34, .vibratoDepth = 0.22, .vibratoDelay = 0.25};
// With no sustain level the note fades however long it is held. The decay leaves about 5 percent
// (e to the minus 3) after 1.2 seconds.
constexpr Instrument kBell{.wave = Wave::Bell, .attack = 0.002, .decay = 1.2, .sustain = 0.0, .release = 0.35,
                           .gain = 0.22, .gate = 1.0};
constexpr Instrument kBass{.wave = Wave::Triangle, .attack = 0.004, .decay = 0.25, .sustain = 0.75, .release = 0.04,
                           .gain = 0.42, .gate = 0.85};
constexpr Instrument kArp{.wave = Wave::Pulse, .duty = 0.125, .attack = 0.002, .decay = 0.14, .sustain = 0.25,
                          .release = 0.05, .gain = 0.09, .gate = 0.7, .lowpass = 3500};
// The slow attack makes chords swell in, so a chord shorter than about a third of a second never
// reaches full level. The detune is in cents, hundredths of a semitone, and adds a second
// oscillator slightly above the first.
constexpr Instrument kPad{.wave = Wave::Pulse, .duty = 0.5, .attack = 0.35, .decay = 0.6, .sustain = 0.8,
                          .release = 0.4, .gain = 0.05, .gate = 0.98, .lowpass = 1400, .detune = 9};
// the drums
constexpr Instrument kKick{.wave = Wave::Sine, .attack = 0.001, .decay = 0.16, .sustain = 0.0, .release = 0.02,
                           .gain = 0.55, .gate = 0.5, .pitchSweep = -70};
// For a noise voice the key sets how fast the noise is clocked, not a pitch, so the key passed to
// drumPattern is part of the drum's sound.
constexpr Instrument kSnare{.wave = Wave::Noise, .attack = 0.001, .decay = 0.14, .sustain = 0.0, .release = 0.03,
                            .gain = 0.2, .gate = 0.5, .lowpass = 6000};
constexpr Instrument kHat{.wave = Wave::Noise, .attack = 0.001, .decay = 0.035, .sustain = 0.0, .release = 0.01,
                          .gain = 0.08, .gate = 0.3};
// The sweep is in semitones per second: a hit has dropped 3 semitones after a tenth of a second.
constexpr Instrument kHandDrum{.wave = Wave::Sine, .attack = 0.001, .decay = 0.12, .sustain = 0.0, .release = 0.02,
                               .gain = 0.35, .gate = 0.4, .pitchSweep = -30};

// A voice with one setting changed.
constexpr Instrument with(Instrument voice, double Instrument::*setting, double value) {
    // The voice came in by value, so the shared constant stays as it was and the caller gets its
    // own altered copy.
    voice.*setting = value;
    return voice;
}

// ---- a band playing over chords ----------------------------------------------
struct Band {
    double tempo = 120;
    // This is also the length of a chord written without a colon. A value of 3 switches invented
    // melodies to the waltz rhythms.
    double beatsPerBar = 4;
    std::string chords;           // whole piece
    // Pitch class of the key note, C = 0 up to B = 11. Tonic and mode only shape an invented
    // melody; the chords are written with their real roots and don't move with it.
    int tonic = 0;
    std::vector<int> mode = kMajor;
    Instrument melodyVoice = kLead;
    // Keys count semitones with 69 as the A at 440 Hz, so the default range runs from G4 (67) to
    // C6 (84).
    int melodyLow = 67, melodyHigh = 84;
    // 0 picks calm rhythms, 2 busy ones with occasional rests, and other values the normal set. In
    // three-beat bars the rhythms don't depend on it.
    int busy = 1;
    // The same seed with the same chords and range gives the same tune, so a new seed is the way
    // to try another melody.
    unsigned seed = 1;
    int melodyFromBar = 0;        // bars before the melody starts (intro)
    // Counted from melodyFromBar, and used for invented melodies alone; a written melody is as
    // long as its text.
    int melodyBars = -1;          // -1: to the end
    BassStyle bassStyle = BassStyle::Quarters;
    int bassOctave = 2;
    bool hasArp = true;
    int arpOctave = 4;
    // In beats, and both the distance between notes and their length. It must be above zero, or
    // the loop in arpeggio would not advance.
    double arpStep = 0.5;
    // Indexes into the chord's tones. An index past the last tone wraps round an octave higher, so
    // 3 is the upper root on a triad but the seventh on a four-note chord.
    std::vector<int> arpOrder = {0, 1, 2, 1};
    Instrument arpInstrument = kArp;
    bool hasPad = true;
    int padOctave = 4;
    Instrument padInstrument = kPad;
    // The characters are spread evenly over one bar: sixteen in four beats, or twelve in three,
    // are a quarter beat each. An x is a full hit, an o a softer one, anything else silence.
    std::string kickPattern, snarePattern, hatPattern;  // per bar, empty = none
    bool loop = true;
    double echoBeats = 0;
    // Extra time after the last beat for releases and echo. Looping pieces ignore it, since their
    // sound folds back to the start.
    double tailSeconds = 3;
    std::string writtenMelody;    // music text used instead of an invented melody
    bool closeOnLastChord = false;  // the last chord is held to the end (pieces that play once)
};

// The chord text sets the length of the piece and feeds the bass, broken chords and pads, so it
// must hold at least one chord. Tracks go in a fixed order, melody first and bass second, and both
// the closing code below and callers that extend the melody depend on it.
Piece play(const Band& b) {
    std::vector<Chord> chords = parseChords(b.chords, b.beatsPerBar);
    Piece p;
    p.tempo = b.tempo;
    p.beats = chords.back().beat + chords.back().length;
    p.loop = b.loop;
    p.tailSeconds = b.tailSeconds;
    p.echoBeats = b.echoBeats;
    // Adding a half before the cut rounds to the nearest bar, so a tiny floating-point shortfall
    // can't cost the drums their last bar.
    int bars = static_cast<int>(p.beats / b.beatsPerBar + 0.5);

    Track melody{b.melodyVoice, {}};
    if (!b.writtenMelody.empty()) {
        melody.notes = parseMusic(b.writtenMelody, b.melodyFromBar * b.beatsPerBar);
    } else {
        double from = b.melodyFromBar * b.beatsPerBar;
        // A chord belongs to the melody if it starts inside this span. With 1 intro bar and 11
        // melody bars of four beats the span runs from beat 4 up to, but not including, beat 48.
        double to = b.melodyBars < 0 ? p.beats : from + b.melodyBars * b.beatsPerBar;
        std::vector<Chord> part;
        for (const Chord& c : chords)
            if (c.beat >= from - 1e-9 && c.beat < to - 1e-9) part.push_back(c);
        MelodyStyle ms;
        ms.low = b.melodyLow;
        ms.high = b.melodyHigh;
        ms.scale = scaleOf(b.mode, b.tonic);
        ms.beatsPerBar = b.beatsPerBar;
        ms.busy = b.busy;
        // inventMelody reads the first and last chord, so it must not be given an empty list.
        if (!part.empty()) melody.notes = inventMelody(part, ms, b.seed);
    }
    // Pushed even when it has no notes, because the bass must land at index 1.
    p.tracks.push_back(melody);
    p.tracks.push_back({kBass, bassLine(chords, b.bassStyle, b.bassOctave, 0.9)});
    if (b.hasArp) p.tracks.push_back({b.arpInstrument, arpeggio(chords, b.arpOctave, b.arpStep, b.arpOrder, 0.8)});
    if (b.hasPad) p.tracks.push_back({b.padInstrument, pad(chords, b.padOctave, 0.8)});
    // Drum keys are fixed here rather than set per piece. For the two noise drums the higher key
    // clocks the noise faster: about 6,600 steps a second for the snare at 80 and 42,000 for the
    // hat at 112.
    if (!b.kickPattern.empty()) p.tracks.push_back({kKick, drumPattern(b.kickPattern, 45, bars, b.beatsPerBar)});
    if (!b.snarePattern.empty()) p.tracks.push_back({kSnare, drumPattern(b.snarePattern, 80, bars, b.beatsPerBar)});
    if (!b.hatPattern.empty()) p.tracks.push_back({kHat, drumPattern(b.hatPattern, 112, bars, b.beatsPerBar)});
    if (b.closeOnLastChord) {
        // A close, not a stop: over the last chord the bass holds its root,
        // the drums are still and the broken chords roll it once and let it
        // ring out.
        const Chord& last = chords.back();
        // Index 2 is the broken chords only if the piece has them; otherwise it is the pad or the
        // first drum. With both present the drums start at 4, with neither at 2.
        const size_t arp = 2, drumsFrom = 2 + (b.hasArp ? 1 : 0) + (b.hasPad ? 1 : 0);
        // The melody at 0 and the pad are left alone, as the pad already holds the last chord for
        // its full length. Notes that began before that chord are kept and may ring into it.
        for (size_t t = 1; t < p.tracks.size(); ++t)
            if (t == 1 || (t == arp && b.hasArp) || t >= drumsFrom)
                std::erase_if(p.tracks[t].notes, [&](const Note& n) { return n.beat >= last.beat - 1e-9; });
        // Octave 2 starts at key 36, so a closing F chord (root 5) holds key 41. This must follow
        // the erasing above, which would remove it.
        p.tracks[1].notes.push_back({last.beat, last.length, 12 * (b.bassOctave + 1) + last.root, 0.9});
        if (b.hasArp) {
            std::vector<int> keys;
            for (int tone : last.tones) keys.push_back(12 * (b.arpOctave + 1) + last.root + tone);
            // The roll is topped with the root an octave up: an F triad in octave 4 becomes 65,
            // 69, 72, 77.
            keys.push_back(12 * (b.arpOctave + 2) + last.root);
            for (size_t k = 0; k < keys.size(); ++k) {
                // Each key enters a quarter beat after the one before and is held to the same end.
                // On a four-beat chord the lengths are 4, 3.75, 3.5 and 3.25, so the chord has to
                // outlast the roll.
                const double at = last.beat + 0.25 * static_cast<double>(k);
                p.tracks[arp].notes.push_back({at, last.beat + last.length - at, keys[k], 0.8});
            }
        }
    }
    return p;
}

// ---- the pieces ----------------------------------------------------------------

Piece title() {
    // D major, a calm theme that plays once (about 55 seconds).
    Band b;
    b.tempo = 88;
    // The chords add up to 8 + 32 + 32 + 8 = 80 beats, about 55 seconds at this tempo before the
    // tail. The melody starts at beat 8 and its final note is tied over 8 beats, so text and
    // chords must be changed together.
    b.chords =
        "D:8 "                                  // intro
        "D A Bm F#m G D G A "                   // theme
        "Bm G D A Bm G Em A "                   // second half
        "D:8";                                  // close
    b.tonic = 2;
    b.melodyFromBar = 2;
    b.writtenMelody =
        "o5 l4 f+4. e8 d4 a4 | c+4. d8 e2 | d4. c+8 <b4> f+4 | c+2. r4 |"
        "d4 e4 f+4 g4 | a2 f+4 d4 | g4 f+8 e8 d4 <b4> | e2. r4 |"
        "f+4. g8 a4 b4 | b4 a8 g8 a2 | f+4. e8 d4 f+4 | e2. r4 |"
        "d4 f+4 b4 a4 | g4. f+8 e4 d4 | e4 f+4 g4 b4 | a2 c+4 e4 |"
        "d1^1";
    b.melodyVoice = kFlute;
    b.bassStyle = BassStyle::Whole;
    b.arpInstrument = with(kBell, &Instrument::gain, 0.12);
    // The order starts again with each chord, so a four-beat chord takes eight steps: 0 1 2 3 2 1
    // 0 1.
    b.arpOrder = {0, 1, 2, 3, 2, 1};
    b.arpStep = 0.5;
    b.loop = false;
    b.echoBeats = 0.75;
    b.tailSeconds = 4;
    return play(b);
}

Piece opening() {
    // D minor, over the opening story (about 39 s at the slowest story
    // speed): a bar of bells, the theme, and a close on D major as the last
    // caption speaks of the journey beginning.
    Band b;
    b.tempo = 100;
    b.chords = "Dm:4 Dm Bb F C Gm Dm Bb A Bb C F Gm A D";
    b.tonic = 2;
    b.mode = kMinor;
    b.melodyFromBar = 1;
    // The invented part stops at beat 48, leaving the last three chords (Gm, A, D) free for the
    // phrase written out below.
    b.melodyBars = 11;
    b.melodyVoice = kFlute;
    b.melodyLow = 62;
    b.melodyHigh = 79;
    b.busy = 0;
    b.seed = 11;
    b.bassStyle = BassStyle::Whole;
    b.arpInstrument = with(kBell, &Instrument::gain, 0.1);
    b.arpOrder = {0, 1, 2, 3};
    b.loop = false;
    b.echoBeats = 0.75;
    b.tailSeconds = 1.5;
    b.closeOnLastChord = true;
    // The melody is the front track, and the added phrase starts at beat 12 * 4 = 48, just where
    // the invented notes end. It fills twelve beats and so finishes with the piece at beat 60.
    Piece p = play(b);
    // the theme's last phrase climbs to the leading tone and comes home
    append(p.tracks.front().notes, parseMusic("o4 g4. a8 b-4 >d4 | e4. d8 c+2 | d1", 12 * 4));
    return p;
}

Piece ending() {
    // F major, two bars for each caption of the ending story (about 47 s at
    // the slowest story speed): the light in the crack (bells), a tumble for
    // the one who falls out of it, the title's theme as the shards become one
    // and everyone goes home, and a cadence that lands as the story says its
    // last word, ringing out before the story ends.
    Band b;
    b.tempo = 81;
    b.chords = "Dm:2 Bb:2 Gm:2 Csus4:1 C:1 F:2 Dm:2 Gm:2 C:2 "
               "F C Dm Am Bb F Bb C "
               "Bb:2 C:2 Gm7:2 C7:2 F";
    b.tonic = 5;
    // Fifteen bars to match the 60 beats of chords. The two empty bars, beats 8 to 16, leave room
    // for the tumble added after play.
    b.writtenMelody =
        "o5 r2 a2 | g2 f4 e4 | r1 | r1 |"
        "a4. g8 f4 >c4< | e4. f8 g2 | f4. e8 d4 a4 | e2. r4 |"
        "f4 g4 a4 b-4 | >c2< a4 f4 | b-4 a8 g8 f4 d4 | g2. r4 |"
        "b-4 >d4 c4 <g4 | a4 b-8 a8 g4. e8 | f1";
    b.melodyVoice = kFlute;
    b.bassStyle = BassStyle::RootFifth;
    b.arpInstrument = with(kBell, &Instrument::gain, 0.11);
    b.arpOrder = {0, 1, 2, 1};
    b.padInstrument = with(kPad, &Instrument::gain, 0.06);
    b.loop = false;
    b.echoBeats = 1;
    b.tailSeconds = 1.5;
    b.closeOnLastChord = true;
    Piece p = play(b);
    // the tumble: a bright little pulse line that ends on a question
    Instrument tumble = kLead;
    tumble.gain = 0.15;
    tumble.gate = 0.5;
    tumble.vibratoDepth = 0;
    // Added after play has run, so the closing code's track indexes are undisturbed. It starts at
    // beat 8 and lasts two bars, handing over to the theme at beat 16.
    p.tracks.push_back({tumble, parseMusic("o5 l8 >c <a f c d4 a4 | g a b- g e4 r4", 2 * 4)});
    return p;
}

Piece laboratory() {
    Band b;
    b.tempo = 92;
    b.chords = "Am F Dm E Am F G E Am F Dm E F G E:4 Am:4";
    b.tonic = 9;
    // The E chords have a G sharp, which this mode contains and the natural minor would not.
    b.mode = kHarmonicMinor;
    b.melodyVoice = with(kFlute, &Instrument::gain, 0.28);
    b.busy = 0;
    b.seed = 31;
    b.melodyLow = 64;
    b.melodyHigh = 81;
    b.bassStyle = BassStyle::Whole;
    b.arpInstrument = with(kBell, &Instrument::gain, 0.1);
    b.arpOrder = {0, 1, 2, 3, 2, 1, 0, 1};
    b.arpStep = 0.5;
    b.echoBeats = 0.75;
    return play(b);
}

Piece village() {
    Band b;
    b.tempo = 150;
    b.beatsPerBar = 3;
    b.chords = "G D Em C G Am D D G D Em C Am D G G C G Am D G Em Am D G D Em C Am D G G";
    b.tonic = 7;
    b.melodyVoice = kLead;
    b.seed = 41;
    b.melodyLow = 67;
    b.melodyHigh = 83;
    b.bassStyle = BassStyle::Whole;
    b.arpOrder = {0, 2, 1};  // pah-pah on the off beats follows the root
    b.arpStep = 1;
    b.arpOctave = 4;
    b.arpInstrument = with(kArp, &Instrument::gain, 0.08);
    b.hasPad = false;
    // Hits fall on characters 2, 6 and 10 of twelve, that is half a beat after each of the three
    // beats.
    b.hatPattern = "..x...x...x.";
    return play(b);
}

Piece inn() {
    Band b;
    b.tempo = 80;
    b.beatsPerBar = 3;
    b.chords = "C G Am Em F C Dm G C G Am Em F G C C";
    b.tonic = 0;
    b.melodyVoice = with(kBell, &Instrument::gain, 0.2);
    b.busy = 0;
    b.seed = 51;
    b.melodyLow = 72;
    b.melodyHigh = 88;
    b.bassStyle = BassStyle::Whole;
    b.arpInstrument = with(kFlute, &Instrument::gain, 0.1);
    b.arpInstrument.vibratoDepth = 0;
    b.arpOrder = {0, 1, 2};
    b.arpStep = 1;
    b.arpOctave = 4;
    b.hasPad = false;
    b.echoBeats = 1;
    return play(b);
}

Piece shop() {
    Band b;
    b.tempo = 126;
    b.chords = "F Dm Gm C F Dm Bb C F Dm Gm C Bb C F F";
    b.tonic = 5;
    b.melodyVoice = with(kLead, &Instrument::duty, 0.125);
    b.melodyVoice.gain = 0.17;
    // Notes sound for 60 percent of their length, which gives the tune its clipped feel without
    // changing the rhythm.
    b.melodyVoice.gate = 0.6;
    b.busy = 2;
    b.seed = 61;
    b.melodyLow = 69;
    b.melodyHigh = 84;
    b.bassStyle = BassStyle::Walk;
    b.arpOrder = {0, 1, 2, 1};
    b.arpStep = 1;
    b.arpInstrument = with(kArp, &Instrument::gain, 0.07);
    b.hasPad = false;
    b.kickPattern = "x.......x.......";
    b.snarePattern = "....o.......o...";
    b.hatPattern = "..x...x...x...x.";
    return play(b);
}

Piece forest() {
    Band b;
    b.tempo = 104;
    b.chords = "Em C D Em Em C D B7 C D Bm Em Am C B7 Em";
    b.tonic = 4;
    b.mode = kMinor;
    b.melodyVoice = kFlute;
    b.seed = 71;
    b.melodyLow = 64;
    b.melodyHigh = 81;
    b.bassStyle = BassStyle::RootFifth;
    // On the B7 bar index 3 is the chord's seventh; on the triads it is the root an octave up.
    b.arpOrder = {0, 1, 2, 3, 2, 1, 2, 1};
    b.arpStep = 0.5;
    b.arpInstrument = with(kArp, &Instrument::gain, 0.08);
    b.hasPad = true;
    b.hatPattern = "x.o.x.o.x.o.x.o.";
    b.hatPattern = "..o...o...o...o.";
    b.echoBeats = 0.75;
    return play(b);
}

Piece temple() {
    Band b;
    b.tempo = 84;
    b.chords = "Am G F G Am G F E Am G F G F G Am:4 E:4";
    b.tonic = 9;
    b.mode = kMinor;
    b.melodyVoice = with(kBell, &Instrument::gain, 0.2);
    b.busy = 0;
    b.seed = 81;
    b.melodyLow = 69;
    b.melodyHigh = 86;
    b.bassStyle = BassStyle::Whole;
    // With no broken chords the pad alone carries the harmony above the bass.
    b.hasArp = false;
    b.padInstrument = with(kPad, &Instrument::gain, 0.07);
    b.padOctave = 3;
    b.echoBeats = 1.5;
    return play(b);
}

Piece dunes() {
    Band b;
    b.tempo = 108;
    b.chords = "Dm Dm Gm A Dm Bb A A Dm Dm Gm A Bb Gm A Dm";
    b.tonic = 2;
    b.mode = kHarmonicMinor;
    b.melodyVoice = kLead;
    b.seed = 91;
    b.melodyLow = 62;
    b.melodyHigh = 79;
    b.busy = 1;
    b.bassStyle = BassStyle::Pulse;
    b.hasArp = true;
    b.arpOrder = {0, 2, 1, 2};
    b.arpStep = 0.5;
    b.arpInstrument = with(kArp, &Instrument::gain, 0.07);
    b.hasPad = false;
    b.kickPattern = "x.....x...x.....";
    b.snarePattern = "....o.......o..o";
    // The drum call's 16 bars of 4 beats are written by hand and match the sixteen one-bar chords
    // above. If the chord text changes length, that count must change with it; hits past the end
    // of a loop are folded onto its start.
    Piece p = play(b);
    // hand drums on top
    p.tracks.push_back({kHandDrum, drumPattern("x..x..x.x.x..x..", 62, 16, 4)});
    return p;
}

Piece otherworld() {
    Band b;
    b.tempo = 88;
    b.chords = "Cm Ab Fm G Cm Db Bdim G Cm Ab Fm Db Cm Bdim G:4 G:4";
    b.tonic = 0;
    b.mode = kHarmonicMinor;
    b.melodyVoice = with(kLead, &Instrument::duty, 0.5);
    b.melodyVoice.gain = 0.13;
    b.melodyVoice.vibratoDepth = 0.4;
    b.melodyVoice.vibratoRate = 3.5;
    b.melodyVoice.lowpass = 1800;
    b.busy = 0;
    b.seed = 101;
    b.melodyLow = 60;
    b.melodyHigh = 79;
    b.bassStyle = BassStyle::Whole;
    b.arpInstrument = with(kBell, &Instrument::gain, 0.08);
    b.arpOrder = {0, 2, 1, 3};
    b.arpStep = 1;
    b.padInstrument = with(kPad, &Instrument::gain, 0.08);
    // A wider detune makes the two pad oscillators beat faster: near 440 Hz, 22 cents is a
    // difference of about 5.6 Hz, against 2.3 Hz at the usual 9.
    b.padInstrument.detune = 22;
    b.padOctave = 3;
    b.echoBeats = 1.5;
    return play(b);
}

Piece worldmap() {
    Band b;
    b.tempo = 120;
    b.chords = "C G Am F C G F G Am F C G F G C C";
    b.tonic = 0;
    b.melodyVoice = kLead;
    b.seed = 111;
    b.bassStyle = BassStyle::RootFifth;
    b.arpOrder = {0, 1, 2, 1};
    b.arpStep = 0.5;
    b.arpInstrument = with(kArp, &Instrument::gain, 0.07);
    b.hasPad = true;
    b.kickPattern = "x.......x.......";
    b.snarePattern = "....x.......x.xx";
    b.hatPattern = "x.x.x.x.x.x.x.x.";
    return play(b);
}

// The fight pieces share this arrangement and differ in chords, key, tempo, seed and bass octave.
// A tonic that doesn't fit the chords would not fail; the invented passing notes would just be
// drawn from another key.
Piece battle(const std::string& chords, int tonic, double tempo, unsigned seed, int bassOct = 2) {
    Band b;
    b.tempo = tempo;
    b.chords = chords;
    b.tonic = tonic;
    b.mode = kHarmonicMinor;
    b.melodyVoice = with(kLead, &Instrument::gain, 0.19);
    b.busy = 2;
    b.seed = seed;
    b.melodyLow = 64;
    b.melodyHigh = 84;
    b.bassStyle = BassStyle::Octaves;
    b.bassOctave = bassOct;
    b.arpOrder = {0, 1, 2, 3};
    // Four quarter-beat steps run through the whole order once per beat, about a tenth of a second
    // per note at tempo 152.
    b.arpStep = 0.25;
    b.arpInstrument = with(kArp, &Instrument::gain, 0.06);
    b.hasPad = true;
    b.padInstrument = with(kPad, &Instrument::gain, 0.04);
    b.kickPattern = "x.....x...x.....";
    b.snarePattern = "....x.......x...";
    b.hatPattern = "x.x.x.x.x.x.x.x.";
    return play(b);
}

// Put together by hand rather than through play, because it has two melodic voices and no pad.
Piece victory() {
    // fanfare, then a short bright tune; plays once
    Piece p;
    p.tempo = 132;
    p.loop = false;
    p.tailSeconds = 2;
    std::vector<Chord> chords = parseChords("C:3 C:1 Ab:2 Bb:2 C:8 C G Am F C G F:2 G:2 C:4", 4);
    p.beats = chords.back().beat + chords.back().length;
    Instrument fan = kLead;
    fan.vibratoDepth = 0.1;
    fan.gain = 0.22;
    p.tracks.push_back({fan, parseMusic("o5 l16 ccc8 c4 <g+4 >a+4 c8. <a+16> c2. r4 |"
                                         "l8 e g >c< b a4 g4 | e g a g e4 c4 | f a >c< b a4 f4 | e g f d c2 |"
                                         "e g >c< b a4 g4 | e g a >c< b4 a4 | f8 a8 g8 f8 e8 d8 e8 f8 | g4 e4 c2")});
    Instrument harm = with(kLead, &Instrument::duty, 0.5);
    harm.gain = 0.1;
    harm.lowpass = 2000;
    // Follows the fanfare's rhythm note for note at a lower pitch and then stays silent, as the
    // text has nothing for the tune after it.
    p.tracks.push_back({harm, parseMusic("o4 l16 ggg8 g4 d+4 f4 g8. f16 g2. r4")});
    p.tracks.push_back({kBass, bassLine(chords, BassStyle::Octaves, 2, 0.9)});
    p.tracks.push_back({with(kArp, &Instrument::gain, 0.06), arpeggio(chords, 4, 0.25, {0, 1, 2, 3}, 0.8)});
    // The chords add up to 48 beats, so this is exactly 12 bars. The division cuts off, so a part
    // bar at the end would get no drums.
    int bars = static_cast<int>(p.beats / 4);
    p.tracks.push_back({kKick, drumPattern("x.......x.......", 45, bars, 4)});
    p.tracks.push_back({kSnare, drumPattern("....x.......x...", 80, bars, 4)});
    return p;
}

// Entries are plain function pointers, which is why the lambdas capture nothing. No music is made
// until a piece is asked for, and the first entry with a matching name wins.
const Named<Piece> kPieces[] = {
    {"title", title},
    {"opening", opening},
    {"ending", ending},
    {"laboratory", laboratory},
    {"village", village},
    {"inn", inn},
    {"shop", shop},
    {"forest", forest},
    {"temple", temple},
    {"dunes", dunes},
    {"otherworld", otherworld},
    {"worldmap", worldmap},
    {"battle", [] { return battle("Am F G Em Am F G E Am F G Em F G E:2 E7:2 Am", 9, 152, 121); }},
    {"storybattle", [] { return battle("Dm Bb C A Dm Bb Gm A Dm Bb C A Bb C A A", 2, 140, 131); }},
    {"lastbattle",
     [] { return battle("Cm Ab Bb G Cm Ab Fm G Ab Bb Cm Cm Ab Bb G G Cm Db Bb G Cm Db Bdim G", 0, 164, 141, 1); }},
    {"boss", [] { return battle("Em C Am B Em C Am B C D Bm Em C Am B B", 4, 146, 151); }},
    {"victory", victory},
};

}  // namespace

// The list is built on the first call, in table order, and kept for the life of the program, so
// callers may hold on to the reference.
const std::vector<std::string>& musicNames() {
    static const std::vector<std::string> names = namesOf<Piece>(kPieces);
    return names;
}

// The piece is composed afresh on each call; fixed seeds make repeated calls give the same notes.
Piece composeMusic(const std::string& name) { return makeNamed<Piece>(kPieces, name, "music"); }

}  // namespace bw::synth
