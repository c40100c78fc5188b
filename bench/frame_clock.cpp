// Loaded into the game by `brasswillow-bench window` (LD_PRELOAD): notes the
// monotonic time of every SDL_RenderPresent, the moment a frame is handed to
// the display, and writes the times (nanoseconds, one a line) to the file
// named by BRASSWILLOW_FRAME_LOG when the program ends. The game itself is
// untouched, so any build of it can be measured the same way.
#include <dlfcn.h>
#include <time.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>

struct SDL_Renderer;

namespace {
constexpr int kMaxFrames = 1 << 17;  // over half an hour at 60 frames per second
int64_t gTimes[kMaxFrames];
int gCount = 0;

__attribute__((destructor)) void writeTimes() {
    const char* path = std::getenv("BRASSWILLOW_FRAME_LOG");
    if (!path) return;
    std::FILE* out = std::fopen(path, "w");
    if (!out) return;
    for (int i = 0; i < gCount; ++i) std::fprintf(out, "%lld\n", static_cast<long long>(gTimes[i]));
    std::fclose(out);
}
}  // namespace

extern "C" void SDL_RenderPresent(SDL_Renderer* renderer) {
    using Present = void (*)(SDL_Renderer*);
    static const Present real = reinterpret_cast<Present>(dlsym(RTLD_NEXT, "SDL_RenderPresent"));
    if (real) real(renderer);
    timespec t{};
    clock_gettime(CLOCK_MONOTONIC, &t);
    if (gCount < kMaxFrames) gTimes[gCount++] = static_cast<int64_t>(t.tv_sec) * 1000000000 + t.tv_nsec;
}
