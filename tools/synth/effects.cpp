// Sound effects: short chip sounds built from swept tones and noise.
#include "effects.h"

#include <cmath>

#include "named.h"
#include "synth.h"

namespace bw::synth {

namespace {

// A short tone: a quick attack, a decay to the sustain level and a short
// release, its pitch sweeping by `sweep` semitones a second.
constexpr Instrument blip(Wave w, double duty, double decay, double sustain, double gain, double sweep = 0) {
    // Duty is passed as 0 for every wave here except Pulse. Sustain 0.0 makes a sound that dies
    // away within its decay, while a higher value holds the tone for the length given to addTone.
    return {.wave = w, .duty = duty, .attack = 0.002, .decay = decay, .sustain = sustain, .release = 0.03,
            .gain = gain, .pitchSweep = sweep};
}

// The voices that ring out or waver, by the effects they sound in.
constexpr Instrument kHealBell{.wave = Wave::Bell, .duty = 0, .attack = 0.002, .decay = 0.5, .sustain = 0.0,
                               .release = 0.3, .gain = 0.35};
constexpr Instrument kIceBell{.wave = Wave::Bell, .duty = 0, .attack = 0.002, .decay = 0.3, .sustain = 0.0,
                              .release = 0.2, .gain = 0.25};
constexpr Instrument kLearnBell{.wave = Wave::Bell, .duty = 0, .attack = 0.002, .decay = 1.0, .sustain = 0.0,
                                .release = 0.5, .gain = 0.3};
constexpr Instrument kSaveBell{.wave = Wave::Bell, .duty = 0, .attack = 0.002, .decay = 0.9, .sustain = 0.0,
                               .release = 0.4, .gain = 0.35};
// The sweep of 6 semitones a second lifts the creak about 2 semitones over its 0.35 s, while the
// vibrato of depth 1.5 at rate 14 starts at once and shakes the pitch as it climbs.
constexpr Instrument kDoorCreak{.wave = Wave::Saw, .duty = 0, .attack = 0.002, .decay = 0.3, .sustain = 0.6,
                                .release = 0.03, .gain = 0.4, .vibratoDepth = 1.5, .vibratoRate = 14,
                                .vibratoDelay = 0, .pitchSweep = 6, .lowpass = 900};
constexpr Instrument kFlameRoar{.wave = Wave::Noise, .duty = 0, .attack = 0.05, .decay = 0.5, .sustain = 0.4,
                                .release = 0.25, .gain = 0.5, .pitchSweep = -10, .lowpass = 1500};
constexpr Instrument kThunderRumble{.wave = Wave::Noise, .duty = 0, .attack = 0.002, .decay = 0.9, .sustain = 0.2,
                                    .release = 0.4, .gain = 0.6, .pitchSweep = -8, .lowpass = 500};
constexpr Instrument kBadStatusWobble{.wave = Wave::Pulse, .duty = 0.25, .attack = 0.002, .decay = 0.6,
                                      .sustain = 0.5, .release = 0.03, .gain = 0.3, .vibratoDepth = 1.0,
                                      .vibratoRate = 9, .vibratoDelay = 0, .pitchSweep = -12};
constexpr Instrument kBarrierShimmer{.wave = Wave::Triangle, .duty = 0, .attack = 0.15, .decay = 0.6, .sustain = 0.6,
                                     .release = 0.4, .gain = 0.18, .vibratoDepth = 0.2, .vibratoRate = 7,
                                     .vibratoDelay = 0};
// The slow 0.25 s attack gives the swell its rise, and the positive sweep raises the noise by
// about 30 semitones over the one-second note.
constexpr Instrument kWaveSwell{.wave = Wave::Noise, .duty = 0, .attack = 0.25, .decay = 0.9, .sustain = 0.6,
                                .release = 0.4, .gain = 0.55, .pitchSweep = 30, .lowpass = 2500};

// Equal temperament with key 69 at 440 Hz: key 81 gives 880 and key 57 gives 220. The divisor must
// stay a floating-point 12.0, because integer division would put keys 69 to 80 all on one pitch.
double hz(int key) { return 440.0 * std::pow(2.0, (key - 69) / 12.0); }

using Out = std::vector<float>;

// The pattern of all the builders: start with an empty buffer and let addTone mix each tone in,
// given a start and a length in seconds. Tones may overlap, so their gains add up.
Out cursor() {
    Out o;
    addTone(o, 0, 0.035, hz(88), blip(Wave::Pulse, 0.25, 0.05, 0.3, 0.5));
    return o;
}
// Two notes a fifth apart, 84 then 91, the second starting just as the first one's 0.05 s is over.
// The rise tells it from cancel, which falls a fifth.
Out decide() {
    Out o;
    addTone(o, 0, 0.05, hz(84), blip(Wave::Pulse, 0.25, 0.08, 0.5, 0.5));
    addTone(o, 0.05, 0.08, hz(91), blip(Wave::Pulse, 0.25, 0.1, 0.4, 0.5));
    return o;
}
Out cancel() {
    Out o;
    addTone(o, 0, 0.05, hz(79), blip(Wave::Pulse, 0.5, 0.08, 0.5, 0.4));
    addTone(o, 0.05, 0.08, hz(72), blip(Wave::Pulse, 0.5, 0.1, 0.4, 0.4));
    return o;
}
// The run climbs in fourths from key 60 to 85, one note each 0.06 s. The next slot, 6 * 0.06 =
// 0.36, is where the long tone takes over and falls 12 semitones in its half second.
Out encounter() {
    Out o;
    for (int k = 0; k < 6; ++k)
        addTone(o, k * 0.06, 0.05, hz(60 + k * 5), blip(Wave::Pulse, 0.25, 0.05, 0.6, 0.35));
    addTone(o, 0.36, 0.5, hz(84), blip(Wave::Pulse, 0.5, 0.3, 0.4, 0.35, -24));
    addTone(o, 0.0, 0.8, hz(70), blip(Wave::Noise, 0, 0.6, 0.0, 0.25, 20));
    return o;
}
// The noise gives the smack and the sine the body: at -60 semitones a second it drops 6 semitones
// in 0.1 s.
Out hit() {
    Out o;
    addTone(o, 0, 0.12, hz(64), blip(Wave::Noise, 0, 0.1, 0.0, 0.7, -30));
    addTone(o, 0, 0.1, hz(52), blip(Wave::Sine, 0, 0.1, 0.0, 0.7, -60));
    return o;
}
Out magicHit() {
    Out o;
    addTone(o, 0, 0.3, hz(96), blip(Wave::Pulse, 0.125, 0.25, 0.2, 0.3, -40));
    addTone(o, 0.02, 0.25, hz(100), blip(Wave::Noise, 0, 0.2, 0.0, 0.3, -40));
    addTone(o, 0, 0.15, hz(50), blip(Wave::Sine, 0, 0.15, 0.0, 0.5, -50));
    return o;
}
// Notes start 0.07 s apart but last 0.3 s, so up to five are held together and the arpeggio blurs
// into a chord.
Out heal() {
    Out o;
    int keys[] = {72, 76, 79, 84, 88, 91};
    for (int k = 0; k < 6; ++k) addTone(o, k * 0.07, 0.3, hz(keys[k]), kHealBell);
    return o;
}
Out defeat() {
    Out o;
    addTone(o, 0, 0.6, hz(90), blip(Wave::Noise, 0, 0.5, 0.1, 0.5, -50));
    addTone(o, 0, 0.5, hz(72), blip(Wave::Pulse, 0.5, 0.4, 0.2, 0.25, -36));
    return o;
}
// Both arrays need one entry for each of the 7 turns. The gap before the fifth note is 0.12 s
// instead of 0.08, which splits the fanfare in two, and the last note is held for 0.5 s.
Out levelUp() {
    Out o;
    int keys[] = {72, 76, 79, 84, 79, 84, 88};
    double t[] = {0, 0.08, 0.16, 0.24, 0.36, 0.44, 0.52};
    for (int k = 0; k < 7; ++k)
        addTone(o, t[k], k == 6 ? 0.5 : 0.07, hz(keys[k]), blip(Wave::Pulse, 0.25, 0.2, 0.6, 0.35));
    return o;
}
Out coin() {
    Out o;
    addTone(o, 0, 0.06, hz(83), blip(Wave::Pulse, 0.5, 0.05, 0.7, 0.35));
    addTone(o, 0.06, 0.35, hz(88), blip(Wave::Pulse, 0.5, 0.3, 0.2, 0.35));
    return o;
}
Out door() {
    Out o;
    // the creak carries the sound; the thump of the door closing is short and
    // no louder than it needs to be (a loud click of a few milliseconds
    // would set the level of the whole sound)
    addTone(o, 0, 0.35, hz(50), kDoorCreak);
    // 0.38 is the creak's length of 0.35 plus its release of 0.03, so the thump comes as the creak
    // ends.
    addTone(o, 0.38, 0.12, hz(40), blip(Wave::Sine, 0, 0.12, 0.0, 0.4, -40));
    addTone(o, 0.38, 0.08, hz(60), blip(Wave::Noise, 0, 0.06, 0.0, 0.25));
    return o;
}
Out itemGet() {
    Out o;
    int keys[] = {79, 83, 86, 91};
    for (int k = 0; k < 4; ++k)
        addTone(o, k * 0.09, k == 3 ? 0.45 : 0.08, hz(keys[k]), blip(Wave::Pulse, 0.25, 0.2, 0.5, 0.35));
    return o;
}
// One low key, 45 or 110 Hz, sounds twice. The 0.04 s between the notes outlasts the 0.03 s
// release, so they stay two separate buzzes.
Out buzzer() {
    Out o;
    addTone(o, 0, 0.09, hz(45), blip(Wave::Pulse, 0.5, 0.1, 0.8, 0.35));
    addTone(o, 0.13, 0.12, hz(45), blip(Wave::Pulse, 0.5, 0.1, 0.8, 0.35));
    return o;
}
Out flame() {
    Out o;
    addTone(o, 0, 0.6, hz(70), kFlameRoar);
    // Crackles over the roar: six 20 ms bursts from 0.05 to 0.5 s, each a key lower than the one
    // before.
    for (int k = 0; k < 6; ++k) addTone(o, 0.05 + k * 0.09, 0.02, hz(100 - k), blip(Wave::Noise, 0, 0.02, 0, 0.3));
    return o;
}
Out ice() {
    Out o;
    int keys[] = {96, 100, 103, 98, 105, 101};
    for (int k = 0; k < 6; ++k) addTone(o, k * 0.05, 0.15, hz(keys[k]), kIceBell);
    // The hiss is as long as the run of bells, whose last note starts at 0.25 s and lasts 0.15 s.
    addTone(o, 0, 0.4, hz(110), blip(Wave::Noise, 0, 0.3, 0.0, 0.18));
    return o;
}
Out thunder() {
    Out o;
    addTone(o, 0, 0.08, hz(110), blip(Wave::Noise, 0, 0.06, 0.2, 0.7));
    // The rumble enters 0.03 s before the crack's length is up, so no gap opens between them.
    addTone(o, 0.05, 0.9, hz(60), kThunderRumble);
    return o;
}
Out powerUp() {
    Out o;
    for (int k = 0; k < 8; ++k)
        addTone(o, k * 0.045, 0.04, hz(67 + k * 3), blip(Wave::Pulse, 0.125, 0.05, 0.6, 0.3));
    // This is the ninth step of the run, held longer: 8 * 0.045 = 0.36 s and key 67 + 8 * 3 = 91.
    // Changing the step or spacing above means changing these numbers too.
    addTone(o, 0.36, 0.3, hz(91), blip(Wave::Pulse, 0.25, 0.25, 0.3, 0.3));
    return o;
}
// The eight keys of the powerUp run in reverse, 88 down to 67, slightly slower and without a held
// note at the end.
Out powerDown() {
    Out o;
    for (int k = 0; k < 8; ++k)
        addTone(o, k * 0.05, 0.045, hz(88 - k * 3), blip(Wave::Pulse, 0.5, 0.05, 0.6, 0.28));
    return o;
}
Out badStatus() {
    Out o;
    addTone(o, 0, 0.6, hz(76), kBadStatusWobble);
    return o;
}
// The notes start 0.03 s apart, well inside their 0.15 s attack, so they swell as one chord. All
// four overlap, which is why a change to the shared gain counts fourfold.
Out barrier() {
    Out o;
    int keys[] = {72, 79, 84, 88};
    for (int k = 0; k < 4; ++k) addTone(o, k * 0.03, 0.6, hz(keys[k]), kBarrierShimmer);
    return o;
}
// Four puffs of noise, the last ending at 0.3 s, then a longer one that sinks 12 semitones.
Out escape() {
    Out o;
    for (int k = 0; k < 4; ++k) addTone(o, k * 0.09, 0.03, hz(76 - k * 2), blip(Wave::Noise, 0, 0.04, 0.0, 0.4));
    addTone(o, 0.35, 0.3, hz(84), blip(Wave::Noise, 0, 0.3, 0.0, 0.3, -40));
    return o;
}
Out learn() {
    Out o;
    int keys[] = {79, 83, 86, 91, 95};
    // Later notes are shorter, 0.8 s down to 0.4 s, so their ends fall between 0.64 and 0.8 s and
    // the chord fades nearly together.
    for (int k = 0; k < 5; ++k) addTone(o, k * 0.06, 0.8 - k * 0.1, hz(keys[k]), kLearnBell);
    return o;
}
Out save() {
    Out o;
    addTone(o, 0, 0.5, hz(84), kSaveBell);
    addTone(o, 0.15, 0.6, hz(91), kSaveBell);
    return o;
}
Out wave() {
    Out o;
    addTone(o, 0, 1.0, hz(40), kWaveSwell);
    // A low triangle, key 36 or about 65 Hz, lies under the noise and rises 4 semitones over the
    // second.
    addTone(o, 0, 1.0, hz(36), blip(Wave::Triangle, 0, 0.9, 0.5, 0.4, 4));
    return o;
}

// Both public functions read this table, so a new effect needs an entry here to be listed and
// found. The names are lower case without separators, unlike some of the functions: "magichit"
// stands for magicHit.
const Named<Out> kEffects[] = {
    {"cursor", cursor},     {"decide", decide},   {"cancel", cancel},       {"encounter", encounter},
    {"hit", hit},           {"magichit", magicHit}, {"heal", heal},         {"defeat", defeat},
    {"levelup", levelUp},   {"coin", coin},       {"door", door},           {"itemget", itemGet},
    {"buzzer", buzzer},     {"flame", flame},     {"ice", ice},             {"thunder", thunder},
    {"powerup", powerUp},   {"powerdown", powerDown}, {"badstatus", badStatus}, {"barrier", barrier},
    {"escape", escape},     {"learn", learn},     {"save", save},           {"wave", wave},
};

}  // namespace

// The list is built on the first call and lives until the program ends, so callers may keep the
// reference.
const std::vector<std::string>& effectNames() {
    static const std::vector<std::string> names = namesOf<Out>(kEffects);
    return names;
}

std::vector<float> makeEffect(const std::string& name) { return makeNamed<Out>(kEffects, name, "sound effect"); }

}  // namespace bw::synth
