// brasswillow: the game in its window.
#include <cstdio>

#include "app/game.h"
#include "platform/platform.h"

int main() {
    if (bw::startPlatform(false) != 0) {
        std::fprintf(stderr, "brasswillow: the game window could not be opened (is a display available?)\n");
        pf::shutdown();
        return 1;
    }
    {
        bw::Game game;
        game.run();
    }
    pf::shutdown();
    return 0;
}
