// Full-screen fades: a box over the whole picture that darkens (or whitens)
// it and clears again. A fade is moved on in the update step, which decides
// the box the frame shows and whether the fade has covered or cleared the
// screen; drawing only paints that box.
#pragma once

namespace bw {

// Opacity steps per fade tick and the tick at which a fade-in starts to clear.
struct FadeSteps {
    int fadeInStepWhite = 85;
    int fadeOutStepWhite = 51;
    int fadeInStepBlack = 51;
    int fadeOutStepBlack = 51;
    int fadeInStartTick = 6;
};

enum class FadeColour { White, Black };

// The fade phases a fade's owner keeps (the game state for the shared fade).
enum FadePhase {
    kFadeNone = 0,
    kFadeOut = 1,      // darkening
    kFadeCovered = 2,  // fully covered (the box is still shown)
    kFadeIn = 3,       // clearing
};

// How a scene shows the fade in this frame.
struct FadeLook {
    FadeColour in = FadeColour::Black;   // colour of a fade-in
    FadeColour out = FadeColour::Black;  // colour of a fade-out
    // Off: a fade-in is neither shown nor moved on in this frame.
    bool showFadeIn = true;
    // Coats of a fade-out's box, each painted over the last (1 or 2).
    int outCoats = 1;
};

class ScreenFade {
public:
    explicit ScreenFade(const FadeSteps& steps = {}) : steps_(steps) {}

    // The frame's box for `phase` at `tick`, and the phase moved on: a
    // fade-out (1, 2) shows opacity tick x step and is covered (2) once that
    // reaches 255; a fade-in (3) shows 255 - (tick - start tick) x step and
    // is over (0) once that reaches 0. No fade, no box.
    void update(int& phase, int tick, const FadeLook& look = {});
    // Paints the box update decided (its first coat); nothing while clear.
    void draw() const;
    // Paints the second coat of a fade-out that has two, nothing otherwise.
    void drawSecondCoat() const;

    // The box as decided: opacity 0 (nothing shown) to 255, colour, coats.
    int opacity() const { return opacity_; }
    FadeColour colour() const { return colour_; }
    int coats() const { return opacity_ > 0 ? coats_ : 0; }
    const FadeSteps& steps() const { return steps_; }

private:
    FadeSteps steps_;
    FadeColour colour_ = FadeColour::Black;
    int opacity_ = 0;
    int coats_ = 1;
};

// The shared fade's clock: while a fade runs its tick grows by one on the
// fade's third frame and on every second frame after; with no fade it rests
// at 0.
class FadeClock {
public:
    // One frame, after the scene's frame.
    void step(int phase, int& tick);

private:
    int frames_ = 0;
};

}  // namespace bw
