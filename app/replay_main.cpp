// brasswillow-replay SCRIPT: plays the game headless from a script.
#include <cstdio>

#include <string>

#include "app/replay.h"
#include "platform/platform.h"

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr,
                     "usage: brasswillow-replay SCRIPT\n"
                     "  wait N | press KEY... | hold N KEY... | shot FILE | state FILE | clock SECONDS | story FILE\n"
                     "  scene inn|shop|menu | map FILE X Y | battle FILE [story] | restart\n"
                     "  walkto X Y [KEY...] | expect NAME VALUE | until NAME VALUE [MAXFRAMES] [KEY...]\n"
                     "  NAME: a dotted path into the state (scene, field.leader.x, party.0.name, party.length)\n"
                     "  keys: Z X A Enter KPEnter Up Down Left Right\n");
        return 2;
    }
    // Installed, the driver plays the installed game's data; the files the
    // game writes (and the shots and states) stay in the working directory.
    const std::string installed = pf::installedDataDirectory(pf::programFile());
    if (!installed.empty()) pf::setDataDirectory(installed);
    return bw::runReplay(argv[1]);
}
