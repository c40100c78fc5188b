// Sound effects: short chip sounds built from swept tones and noise.
#include "effects.h"

#include <cmath>
#include <stdexcept>

#include "synth.h"

namespace bw::synth {

namespace {

Instrument blip(Wave w, double duty, double decay, double sustain, double gain, double sweep = 0) {
    Instrument i;
    i.wave = w;
    i.duty = duty;
    i.attack = 0.002;
    i.decay = decay;
    i.sustain = sustain;
    i.release = 0.03;
    i.gain = gain;
    i.pitchSweep = sweep;
    return i;
}

double hz(int key) { return 440.0 * std::pow(2.0, (key - 69) / 12.0); }

using Out = std::vector<float>;

Out cursor() {
    Out o;
    addTone(o, 0, 0.035, hz(88), blip(Wave::Pulse, 0.25, 0.05, 0.3, 0.5));
    return o;
}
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
Out encounter() {
    Out o;
    for (int k = 0; k < 6; ++k)
        addTone(o, k * 0.06, 0.05, hz(60 + k * 5), blip(Wave::Pulse, 0.25, 0.05, 0.6, 0.35));
    addTone(o, 0.36, 0.5, hz(84), blip(Wave::Pulse, 0.5, 0.3, 0.4, 0.35, -24));
    addTone(o, 0.0, 0.8, hz(70), blip(Wave::Noise, 0, 0.6, 0.0, 0.25, 20));
    return o;
}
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
Out heal() {
    Out o;
    int keys[] = {72, 76, 79, 84, 88, 91};
    for (int k = 0; k < 6; ++k) {
        Instrument b = blip(Wave::Bell, 0, 0.5, 0.0, 0.35);
        b.release = 0.3;
        addTone(o, k * 0.07, 0.3, hz(keys[k]), b);
    }
    return o;
}
Out defeat() {
    Out o;
    addTone(o, 0, 0.6, hz(90), blip(Wave::Noise, 0, 0.5, 0.1, 0.5, -50));
    addTone(o, 0, 0.5, hz(72), blip(Wave::Pulse, 0.5, 0.4, 0.2, 0.25, -36));
    return o;
}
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
    Instrument creak = blip(Wave::Saw, 0, 0.3, 0.6, 0.4, 6);
    creak.lowpass = 900;
    creak.vibratoDepth = 1.5;
    creak.vibratoRate = 14;
    creak.vibratoDelay = 0;
    addTone(o, 0, 0.35, hz(50), creak);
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
Out buzzer() {
    Out o;
    addTone(o, 0, 0.09, hz(45), blip(Wave::Pulse, 0.5, 0.1, 0.8, 0.35));
    addTone(o, 0.13, 0.12, hz(45), blip(Wave::Pulse, 0.5, 0.1, 0.8, 0.35));
    return o;
}
Out flame() {
    Out o;
    Instrument roar = blip(Wave::Noise, 0, 0.5, 0.4, 0.5, -10);
    roar.attack = 0.05;
    roar.lowpass = 1500;
    roar.release = 0.25;
    addTone(o, 0, 0.6, hz(70), roar);
    for (int k = 0; k < 6; ++k) addTone(o, 0.05 + k * 0.09, 0.02, hz(100 - k), blip(Wave::Noise, 0, 0.02, 0, 0.3));
    return o;
}
Out ice() {
    Out o;
    int keys[] = {96, 100, 103, 98, 105, 101};
    for (int k = 0; k < 6; ++k) {
        Instrument b = blip(Wave::Bell, 0, 0.3, 0.0, 0.25);
        b.release = 0.2;
        addTone(o, k * 0.05, 0.15, hz(keys[k]), b);
    }
    addTone(o, 0, 0.4, hz(110), blip(Wave::Noise, 0, 0.3, 0.0, 0.18));
    return o;
}
Out thunder() {
    Out o;
    addTone(o, 0, 0.08, hz(110), blip(Wave::Noise, 0, 0.06, 0.2, 0.7));
    Instrument rumble = blip(Wave::Noise, 0, 0.9, 0.2, 0.6, -8);
    rumble.lowpass = 500;
    rumble.release = 0.4;
    addTone(o, 0.05, 0.9, hz(60), rumble);
    return o;
}
Out powerUp() {
    Out o;
    for (int k = 0; k < 8; ++k)
        addTone(o, k * 0.045, 0.04, hz(67 + k * 3), blip(Wave::Pulse, 0.125, 0.05, 0.6, 0.3));
    addTone(o, 0.36, 0.3, hz(91), blip(Wave::Pulse, 0.25, 0.25, 0.3, 0.3));
    return o;
}
Out powerDown() {
    Out o;
    for (int k = 0; k < 8; ++k)
        addTone(o, k * 0.05, 0.045, hz(88 - k * 3), blip(Wave::Pulse, 0.5, 0.05, 0.6, 0.28));
    return o;
}
Out badStatus() {
    Out o;
    Instrument w = blip(Wave::Pulse, 0.25, 0.6, 0.5, 0.3, -12);
    w.vibratoDepth = 1.0;
    w.vibratoRate = 9;
    w.vibratoDelay = 0;
    addTone(o, 0, 0.6, hz(76), w);
    return o;
}
Out barrier() {
    Out o;
    int keys[] = {72, 79, 84, 88};
    for (int k = 0; k < 4; ++k) {
        Instrument s = blip(Wave::Triangle, 0, 0.6, 0.6, 0.18);
        s.attack = 0.15;
        s.release = 0.4;
        s.vibratoDepth = 0.2;
        s.vibratoDelay = 0;
        s.vibratoRate = 7;
        addTone(o, k * 0.03, 0.6, hz(keys[k]), s);
    }
    return o;
}
Out escape() {
    Out o;
    for (int k = 0; k < 4; ++k) addTone(o, k * 0.09, 0.03, hz(76 - k * 2), blip(Wave::Noise, 0, 0.04, 0.0, 0.4));
    addTone(o, 0.35, 0.3, hz(84), blip(Wave::Noise, 0, 0.3, 0.0, 0.3, -40));
    return o;
}
Out learn() {
    Out o;
    int keys[] = {79, 83, 86, 91, 95};
    for (int k = 0; k < 5; ++k) {
        Instrument b = blip(Wave::Bell, 0, 1.0, 0.0, 0.3);
        b.release = 0.5;
        addTone(o, k * 0.06, 0.8 - k * 0.1, hz(keys[k]), b);
    }
    return o;
}
Out save() {
    Out o;
    Instrument b = blip(Wave::Bell, 0, 0.9, 0.0, 0.35);
    b.release = 0.4;
    addTone(o, 0, 0.5, hz(84), b);
    addTone(o, 0.15, 0.6, hz(91), b);
    return o;
}
Out wave() {
    Out o;
    Instrument swell = blip(Wave::Noise, 0, 0.9, 0.6, 0.55, 30);
    swell.attack = 0.25;
    swell.release = 0.4;
    swell.lowpass = 2500;
    addTone(o, 0, 1.0, hz(40), swell);
    addTone(o, 0, 1.0, hz(36), blip(Wave::Triangle, 0, 0.9, 0.5, 0.4, 4));
    return o;
}

struct Entry {
    const char* name;
    Out (*make)();
};
const Entry kEffects[] = {
    {"cursor", cursor},     {"decide", decide},   {"cancel", cancel},       {"encounter", encounter},
    {"hit", hit},           {"magichit", magicHit}, {"heal", heal},         {"defeat", defeat},
    {"levelup", levelUp},   {"coin", coin},       {"door", door},           {"itemget", itemGet},
    {"buzzer", buzzer},     {"flame", flame},     {"ice", ice},             {"thunder", thunder},
    {"powerup", powerUp},   {"powerdown", powerDown}, {"badstatus", badStatus}, {"barrier", barrier},
    {"escape", escape},     {"learn", learn},     {"save", save},           {"wave", wave},
};

}  // namespace

const std::vector<std::string>& effectNames() {
    static std::vector<std::string> names = [] {
        std::vector<std::string> v;
        for (const Entry& e : kEffects) v.emplace_back(e.name);
        return v;
    }();
    return names;
}

std::vector<float> makeEffect(const std::string& name) {
    for (const Entry& e : kEffects)
        if (name == e.name) return e.make();
    throw std::runtime_error("no sound effect named " + name);
}

}  // namespace bw::synth
