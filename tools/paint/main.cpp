// bw-paint: draws the demo's pictures into a data directory.
//   bw-paint skin <datadir>            window skin, cursors, marks
//   bw-paint status <datadir>          bad-status icons
//   bw-paint title <datadir>           the title picture
//   bw-paint background <name> <datadir>
//   bw-paint character <0..4> <datadir>  face sheet, slot icon, standing picture
//   bw-paint list                      the background names
//   bw-paint chips <datadir>           the map chips
//   bw-paint walker <NN> <datadir>     the walking sheet fc_NN
//   bw-paint marks <datadir>           event marks and the world map's mark
//   bw-paint worldmap <datadir>        the world map
//   bw-paint townsfolk <alice|crowley> <datadir>  a standing picture
//   bw-paint preview <legend> <grid> <out.png>    a map grid as the field shows it
//   bw-paint enemy <name> <datadir>    an enemy picture (list enemies: the names)
//   bw-paint effect <name> <datadir>   an effect animation sheet (list effects: the names)
//   bw-paint battleicons|commandicons|gameover <datadir>
//   bw-paint battle-preview <datadir> <out.png> <background> <effect> <frame> <enemy>...
//   bw-paint sheet <in.png> <out.png> <scale> [<tile w> <tile h>]
//   bw-paint icon <dir>                the desktop icon, <dir>/NxN/apps/brasswillow.png
#include <SDL.h>
#include <SDL_image.h>

#include <cstdio>
#include <exception>
#include <string>
#include <vector>

#include "battle_art.h"
#include "fieldart.h"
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
        if (cmd == "list" && argc == 2) {
            for (const auto& n : backgroundNames()) std::printf("%s\n", n.c_str());
        } else if (cmd == "icon" && argc == 3) {
            paintIcons(argv[2]);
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
        } else if (cmd == "chips" && argc == 3) {
            paintChips(argv[2]);
        } else if (cmd == "walker" && argc == 4) {
            paintWalker(std::stoi(argv[2]), argv[3]);
        } else if (cmd == "marks" && argc == 3) {
            paintMarks(argv[2]);
        } else if (cmd == "worldmap" && argc == 3) {
            paintWorldMap(argv[2]);
        } else if (cmd == "townsfolk" && argc == 4) {
            paintTownsfolk(argv[2], argv[3]);
        } else if (cmd == "preview" && argc == 5) {
            paintPreview(argv[2], argv[3], argv[4]);
        } else if (cmd == "list" && argc == 3 && (std::string(argv[2]) == "enemies" || std::string(argv[2]) == "effects")) {
            for (const auto& n : std::string(argv[2]) == "enemies" ? enemyNames() : effectNames()) std::printf("%s\n", n.c_str());
        } else if (cmd == "enemy" && argc == 4) {
            paintEnemy(argv[2], argv[3]);
        } else if (cmd == "effect" && argc == 4) {
            paintEffect(argv[2], argv[3]);
        } else if (cmd == "battleicons" && argc == 3) {
            paintBattleIcons(argv[2]);
        } else if (cmd == "commandicons" && argc == 3) {
            paintCommandIcons(argv[2]);
        } else if (cmd == "gameover" && argc == 3) {
            paintGameOver(argv[2]);
        } else if (cmd == "battle-preview" && argc >= 7) {
            paintBattlePreview(argv[2], argv[3], std::stoi(argv[4]), std::vector<std::string>(argv + 7, argv + argc),
                               std::stoi(argv[5]), std::stoi(argv[6]));
        } else if (cmd == "sheet" && (argc == 5 || argc == 7)) {
            paintContactSheet(argv[2], argv[3], std::stoi(argv[4]), argc == 7 ? std::stoi(argv[5]) : 0,
                              argc == 7 ? std::stoi(argv[6]) : 0);
        } else {
            std::fprintf(stderr, "usage: bw-paint skin|status|title <datadir> | background <name> <datadir> |"
                                 " character <n> <datadir> | list [enemies|effects]\n"
                                 "       bw-paint chips|marks|worldmap <datadir> | walker <NN> <datadir> |"
                                 " townsfolk <name> <datadir> | preview <legend> <grid> <out.png>\n"
                                 "       bw-paint enemy <name> <datadir> | effect <name> <datadir> |"
                                 " battleicons|commandicons|gameover <datadir> |"
                                 " battle-preview <datadir> <out.png> <background> <effect> <frame> <enemy>... |"
                                 " sheet <in.png> <out.png> <scale> [<tile w> <tile h>] | icon <dir>\n");
            rc = 2;
        }
    } catch (const std::exception& e) {
        std::fprintf(stderr, "bw-paint: %s\n", e.what());
        rc = 1;
    }
    IMG_Quit();
    return rc;
}
