// brasswillow [--data DIR]: the game in its window.
#include <cstdio>
#include <filesystem>
#include <string>
#include <system_error>
#include <vector>

#include "app/game.h"
#include "app/places.h"
#include "platform/platform.h"

int main(int argc, char** argv) {
    const bw::CommandLine line = bw::parseCommandLine(std::vector<std::string>(argv + 1, argv + argc));
    switch (line.action) {
        case bw::CommandLine::Action::Help: std::fputs(bw::helpText().c_str(), stdout); return 0;
        case bw::CommandLine::Action::Version: std::printf("%s\n", bw::versionText().c_str()); return 0;
        case bw::CommandLine::Action::Bad:
            std::fprintf(stderr, "brasswillow: %s\n%s\n", line.problem.c_str(), bw::kUsageLine);
            return 2;
        case bw::CommandLine::Action::Play: break;
    }
    std::error_code error;
    if (!line.dataDirectory.empty() && !std::filesystem::is_directory(line.dataDirectory, error)) {
        std::fprintf(stderr, "brasswillow: %s is not a directory\n%s\n", line.dataDirectory.c_str(), bw::kUsageLine);
        return 2;
    }
    // A build plays and keeps its files in its working directory; an
    // installed game reads the data installed beside it and keeps the
    // player's files in their own folder, never where it was started from.
    const bw::Places places =
        bw::choosePlaces(line.dataDirectory, pf::installedDataDirectory(pf::programFile()), pf::userFolder());
    if (!places.userFolder.empty() && !pf::enterFolder(places.userFolder)) {
        std::fprintf(stderr, "brasswillow: the folder %s cannot be made or entered\n", places.userFolder.c_str());
        return 1;
    }
    if (!places.userFolder.empty()) bw::placeFirstSettings();
    pf::setDataDirectory(places.dataDirectory);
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
