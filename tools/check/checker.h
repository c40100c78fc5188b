// The data checker: reads a whole data directory as the game would and
// finds what would go wrong in play, each problem with its file and line.
#pragma once

#include <span>
#include <string>
#include <vector>

#include "tools/check/findings.h"
#include "tools/check/map_pictures.h"

namespace bw::check {

// Checks the data directory "Brasswillow/" of the working directory. It is
// walked from its roots as the game reads it: the sound lists, the effect
// table, the catalogs and monads, the party start file and what it names,
// the item lists, the shop's files, the opening story, the world map and
// the first map, and from them every map, script, enemy group, character,
// standing and story file they lead to. Files of the directory that nothing
// leads to are warnings; everything else is an error.
std::vector<Finding> checkDataDirectory();

// Checks as checkDataDirectory does and draws every map the check reaches
// into the folder `outDir` (UTF-8; it must exist), one PNG per map
// information file, named after it ("NAME.png" for "NAME.csv"). A map with
// no tiles to draw is a warning.
std::vector<Finding> checkAndDrawMaps(const std::string& outDir, MapPictures& pictures);

// A picture the program names itself, and the least size the tiles it cuts
// from it need (0 x 0: the picture is used whole).
struct FixedPicture {
    const char* path;
    int width;
    int height;
    const char* layout;
};

// Every picture the program names itself, which the check looks for first.
std::span<const FixedPicture> fixedPictures();

}  // namespace bw::check
