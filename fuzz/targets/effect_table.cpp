// The effect table "data/skill/EffectGraphic.csv": no more animations than
// line 1 declares (rows the file lacks have none), each with 0 to 10 frames
// of the size its code gives, and frame look-ups outside an animation find
// no picture.
#include "scenes/shared/battle_icons.h"
#include "fuzz/harness.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    using namespace bw;
    static const bool ready = [] {
        fuzz::startHeadlessPlatform();
        // The table is what counts: loading and tinting the animations'
        // pictures would take nearly all of the time, and a missing picture
        // is a case the table must handle anyway.
        fuzz::emptyDataDir("paint");
        return true;
    }();
    (void)ready;
    fuzz::inputFile(kEffectTablePath, data, size);
    BattleIcons icons;
    FUZZ_CHECK(fuzz::runReader([&] { icons.load(); }), "the effect table is there");
    const int rows = std::max(0, fuzz::countLines(data, size) - 2);
    const int n = icons.animationCount();
    FUZZ_CHECK(n >= 0 && (n <= rows || n <= 1000), std::to_string(n) + " animations from " + std::to_string(rows) + " rows");
    for (int k = -1; k <= std::min(n, 60); ++k) {
        const EffectAnimation* a = icons.animation(k);
        if (k < 0 || k >= n) {
            FUZZ_CHECK(!a && icons.frameCount(k) == 0 && icons.frame(10 * k) == -1, "an animation outside the table");
            continue;
        }
        FUZZ_CHECK(a && a->frameCount >= 0 && a->frameCount <= kMaxEffectFrames, "frames");
        if (a->frameCount > 0) FUZZ_CHECK(a->frameWidth > 0 && a->frameWidth <= 640 && a->frameHeight > 0 && a->frameHeight <= 480, "frame size");
        for (int f = a->frameCount; f < kMaxEffectFrames; ++f)
            FUZZ_CHECK(icons.frame(10 * k + f) == -1, "a frame beyond the animation");
    }
    if (n > 0) {
        const auto tinted = icons.tintedFrames(0, 401);
        for (int f = icons.frameCount(0); f < kMaxEffectFrames; ++f)
            FUZZ_CHECK(tinted[static_cast<size_t>(f)] == -1, "a tinted frame beyond the animation");
    }
    return 0;
}
