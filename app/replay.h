// The replay driver: runs the real game headless from a script of key
// presses, waits, screenshots and state dumps.
#pragma once

#include <string>

namespace bw {

class Game;

// Runs the script at `scriptPath` from the working directory. Returns the
// process exit status (0 at the end of the script, 2 for a bad script).
int runReplay(const std::string& scriptPath);

// The game state as JSON (UTF-8).
std::string dumpState(Game& game);

}  // namespace bw
