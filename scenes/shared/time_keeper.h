// The clocks of the game's displays. `TimeKeeper` is the battle's: it times
// every display of a battle and the experience gauge after it. A small
// animation of the field (a door opening, a standing picture sliding away)
// runs on a `StepClock` of its own.
#pragma once

namespace bw {

struct TimeKeeper {
    int clock = 0;          // the shared counter, in ticks
    int effectLength = 0;   // clock value at which the current display is complete
    int clockLimit = 0;     // clock value at which the clock stops
    int shownHit = -1;      // the hit whose numbers are being applied and shown; -1 none
    int ticksPerStep = 3;   // frames per tick
    int stepSpeed = 0;
    int stepCounter = 0;

    // Sets the three marks of a display.
    void start(int length, int limit, int framesPerTick) {
        effectLength = length;
        clockLimit = limit;
        ticksPerStep = framesPerTick;
    }
    // One frame of the clock rule on `value`: it advances one tick every
    // ticksPerStep frames; in the frame it stands at clockLimit it goes back
    // to 0 (and runs again from there).
    void stepValue(int& value) {
        stepSpeed = value == clockLimit ? 0 : ticksPerStep;
        if (stepSpeed == 0) {
            stepCounter = 0;
            value = 0;
            return;
        }
        if (stepCounter == stepSpeed) {
            ++value;
            stepCounter = 0;
        }
        ++stepCounter;
    }
    // The rule on the clock.
    void step() { stepValue(clock); }
};

// Counts frames for an animation that moves one step every few frames.
struct StepClock {
    int framesPerStep = 1;
    int counter = 0;

    // One frame; true when the animation takes its next step (every
    // framesPerStep frames).
    bool tick() {
        const bool due = counter >= framesPerStep;
        if (due) counter = 0;
        ++counter;
        return due;
    }
    // The animation is at its end or starts again.
    void reset() { counter = 0; }
};

}  // namespace bw
