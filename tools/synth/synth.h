// A small chiptune synthesiser: pulse, triangle, noise, sine and bell voices
// with envelopes, note sequences written in a compact music text, chord
// helpers for accompaniment, rendered at 22050 Hz (wav.h writes the files).
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace bw::synth {

constexpr int kRate = 22050;

enum class Wave { Pulse, Triangle, Noise, Sine, Bell, Saw };

struct Instrument {
    Wave wave = Wave::Pulse;
    double duty = 0.5;           // pulse width (Pulse only)
    double attack = 0.005;       // seconds
    double decay = 0.12;         // seconds to fall to sustain
    double sustain = 0.7;        // level 0..1
    double release = 0.06;       // seconds after the note ends
    double gain = 0.25;
    double gate = 0.9;           // part of the written length that is held
    double vibratoDepth = 0.0;   // semitones
    double vibratoRate = 5.5;    // Hz
    double vibratoDelay = 0.18;  // seconds before the vibrato starts
    double pitchSweep = 0.0;     // semitones per second (drums, effects)
    double lowpass = 0.0;        // one-pole cutoff in Hz, 0 = off
    double detune = 0.0;         // cents of a second, detuned voice (0 = none)
};

struct Note {
    double beat;     // start, in beats from the start of the piece
    double length;   // written length in beats
    int key;         // MIDI key number (60 = middle C)
    double velocity; // 0..1
};

struct Track {
    Instrument instrument;
    std::vector<Note> notes;
};

struct Piece {
    double tempo = 120;      // beats per minute
    double beats = 64;       // length of the piece (of one loop)
    bool loop = true;        // loops wrap their tails around to the start
    double tailSeconds = 2;  // extra time after the end of a piece that does not loop
    double echoBeats = 0;    // feedback echo: delay in beats, 0 = none
    double echoFeedback = 0.3;
    double echoMix = 0.25;
    std::vector<Track> tracks;
};

// Parses music text into notes, starting at `startBeat`. Syntax:
//   c d e f g a b (+ or # sharp, - flat), r rest, a length after a note
//   (4 = quarter, 8 = eighth, 2., ...), ^len ties more length on,
//   o4 octave, < and > octave down/up, l8 default length, v12 velocity
//   (0..15), q7 gate is ignored here (instruments hold the gate),
//   [ ... ]3 repeats, | and spaces are ignored.
std::vector<Note> parseMusic(const std::string& text, double startBeat = 0);

// Chords: "C Am F G7" (each lasting `beatsEach`), "C:2 G:2" gives beats.
// Qualities: m, 7, m7, maj7, dim, sus4, aug, add9, m9, 6.
struct Chord {
    int root;                  // 0..11 (C = 0)
    std::vector<int> tones;    // semitones above the root
    double beat;               // start
    double length;             // beats
};
std::vector<Chord> parseChords(const std::string& text, double beatsEach, double startBeat = 0);

// Accompaniment built from chords.
enum class BassStyle { Whole, Quarters, Eighths, RootFifth, Octaves, Walk, Pulse };
std::vector<Note> bassLine(const std::vector<Chord>& chords, BassStyle style, int octave, double velocity);
// Broken chords: `order` indexes chord tones (tones beyond the chord continue an octave up).
std::vector<Note> arpeggio(const std::vector<Chord>& chords, int octave, double step,
                           const std::vector<int>& order, double velocity);
// Held chords, one note per tone, voiced upward from the octave.
std::vector<Note> pad(const std::vector<Chord>& chords, int octave, double velocity);
// A drum pattern: one char per sixteenth ('x' hit, 'o' soft hit, anything else rest),
// repeated over `bars` bars of `beatsPerBar` beats.
std::vector<Note> drumPattern(const std::string& pattern, int key, int bars, double beatsPerBar,
                              double startBeat = 0);

// A melody invented over chords, deterministic for a seed: phrases of two bars
// share rhythms, strong beats take chord tones, the rest move by scale steps.
struct MelodyStyle {
    int low = 67, high = 84;          // MIDI range
    std::vector<int> scale;           // pitch classes of the key
    double beatsPerBar = 4;
    int busy = 1;                     // 0 calm (quarters, halves), 1 normal, 2 busy (eighths)
    double velocity = 0.8;
};
std::vector<Note> inventMelody(const std::vector<Chord>& chords, const MelodyStyle& style, unsigned seed);

std::vector<Note> shifted(std::vector<Note> notes, double beats, int semitones = 0);
void append(std::vector<Note>& to, const std::vector<Note>& more);

// Renders every track of the piece into samples in -1..1.
std::vector<float> render(const Piece& piece);

// Renders a single instrument note (sound effects): frequency in Hz may sweep.
void addTone(std::vector<float>& out, double startSeconds, double seconds, double freq,
             const Instrument& inst, double velocity = 1.0);

}  // namespace bw::synth
