// The replay driver: runs the real game headless from a script of key
// presses, waits, screenshots and state dumps.
#pragma once

#include <istream>
#include <string>
#include <vector>

namespace bw {

class Game;

// One line of a replay script, as read.
struct ReplayCommand {
    enum class Verb {
        Wait, Press, Hold, Shot, State, Clock, Story, Scene, Map, Battle, WalkTo, Talk, Expect, Until, Restart
    };
    int line = 0;
    Verb verb = Verb::Wait;
    long long count = 0;  // frames, or Unix seconds for clock
    std::vector<int> keys;
    std::string file;
    int x = 0;  // map, walkto: the leader's position
    int y = 0;
    std::string name;   // expect, until: a path into the state
    std::string value;  // and the value wanted there
};

// A whole script read and checked before anything runs: its commands, or
// the first line that cannot be read (errorLine from 1, with the reason;
// then no commands).
struct ReplayScript {
    std::vector<ReplayCommand> commands;
    int errorLine = 0;
    std::string error;
};
ReplayScript parseReplayScript(std::istream& text);

// Runs the script at `scriptPath` from the working directory. Returns the
// process exit status (0 at the end of the script, 2 for a bad script).
int runReplay(const std::string& scriptPath);

// The game state as JSON (UTF-8).
std::string dumpState(Game& game);

}  // namespace bw
