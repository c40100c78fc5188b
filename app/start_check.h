// The files the game itself names and reads only later in play: the
// catalogs, the party's start and the opening story of a new game, the first
// map, the effect table of the first battle, the inn's and the shop's files.
// They are looked for when the game starts, so that a missing one stops the
// game there, with the message its reader would give, instead of in the
// middle of play with the progress since the last save lost.
#pragma once

#include <span>

namespace bw {

struct FixedFile {
    const char* path;        // relative to the data directory
    const char* missingBox;  // the message box's text; nullptr: "file open error!!" on the console
};

// In the order the game reads them.
std::span<const FixedFile> fixedFiles();

// Stops the game at the first fixed file that cannot be opened. The game
// runs it while its context is built, right after the sound lists are read.
void checkFixedFiles();

}  // namespace bw
