// bw-paint: draws the demo's pictures into a data directory.
//   bw-paint skin <datadir>            window skin, cursors, marks
//   bw-paint status <datadir>          bad-status icons
//   bw-paint title <datadir>           the title picture
//   bw-paint background <name> <datadir>
//   bw-paint character <0..4> <datadir>  face sheet, slot icon, standing picture
//   bw-paint list                      the background names
#include <SDL.h>
#include <SDL_image.h>

#include <cstdio>
#include <exception>
#include <string>

#include "painters.h"

int main(int argc, char** argv) {
    using namespace bw::paint;
    std::string cmd = argc > 1 ? argv[1] : "";
    if (IMG_Init(IMG_INIT_PNG | IMG_INIT_JPG) == 0) {
        std::fprintf(stderr, "bw-paint: %s\n", IMG_GetError());
        return 1;
    }
    int rc = 0;
    try {
        if (cmd == "list") {
            for (const auto& n : backgroundNames()) std::printf("%s\n", n.c_str());
        } else if (cmd == "skin" && argc == 3) {
            paintSkin(argv[2]);
        } else if (cmd == "status" && argc == 3) {
            paintStatusIcons(argv[2]);
        } else if (cmd == "title" && argc == 3) {
            paintTitle(argv[2]);
        } else if (cmd == "background" && argc == 4) {
            paintBackground(argv[2], argv[3]);
        } else if (cmd == "character" && argc == 4) {
            paintCharacter(std::stoi(argv[2]), argv[3]);
        } else {
            std::fprintf(stderr, "usage: bw-paint skin|status|title <datadir> | background <name> <datadir> |"
                                 " character <n> <datadir> | list\n");
            rc = 2;
        }
    } catch (const std::exception& e) {
        std::fprintf(stderr, "bw-paint: %s\n", e.what());
        rc = 1;
    }
    IMG_Quit();
    return rc;
}
