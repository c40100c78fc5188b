// The game's one pseudo-random generator.
#include "platform/internal.h"

namespace pf {
namespace {
uint32_t gRandomState = 1;
}

// The classic C library generator, reproduced exactly so every machine gives
// the same sequence:
//   state = state * 1103515245 + 12345   (unsigned 32-bit, wrapping)
//   value = (state / 65536) % 32768
// After seedRandom(1) the first values are 16838, 5758, 10113.
void seedRandom(unsigned seed) { gRandomState = seed; }

int nextRandom() {
    gRandomState = gRandomState * 1103515245u + 12345u;
    return static_cast<int>((gRandomState / 65536u) % 32768u);
}

}  // namespace pf
