// Chance in battle: the game's one generator, reseeded just before each draw
// (so draws made within the same second and tick repeat).
#pragma once

#include "platform/platform.h"

namespace bw {

// A single roll: seeded with the millisecond tick plus the current second.
inline int rollTickSecond() {
    pf::seedRandom(static_cast<unsigned>(pf::tickMs()) + static_cast<unsigned>(pf::localSecond()));
    return pf::nextRandom();
}

// A roll seeded with the current second plus an offset (a hit number, an
// enemy slot).
inline int rollSecond(int offset) {
    pf::seedRandom(static_cast<unsigned>(pf::localSecond()) + static_cast<unsigned>(offset));
    return pf::nextRandom();
}

}  // namespace bw
