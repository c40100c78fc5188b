// brasswillow [--data DIR] [--record FILE]: the game in its window.
#include <cstdio>
#include <filesystem>
#include <string>
#include <system_error>
#include <vector>

#include "app/game.h"
#include "app/places.h"
#include "app/play_record.h"
#include "app/replay.h"
#include "core/atomic_file.h"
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
    // The record is written where it was asked for, also when an installed
    // game keeps its files elsewhere.
    const std::string recordFile =
        line.recordFile.empty() ? std::string() : std::filesystem::absolute(line.recordFile, error).string();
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
    pf::Options options;
    options.backend = pf::Backend::Window;
    if (!recordFile.empty()) {
        // A recorded run's clocks follow its frames, so that it plays back
        // the same: from the time it starts at.
        options.frameClock = true;
        options.headlessStartTime = pf::wallClockSeconds();
    }
    if (bw::startPlatform(options) != 0) {
        std::fprintf(stderr, "brasswillow: the game window could not be opened (is a display available?)\n");
        pf::shutdown();
        return 1;
    }
    int status = 0;
    {
        bw::Game game;
        if (recordFile.empty()) {
            game.run();
        } else {
            bw::PlayRecord record(options.headlessStartTime);
            game.run([&] { record.add(pf::physicalKeysRead()); });
            if (!bw::writeFileAtomically(recordFile, record.script()) ||
                !bw::writeFileAtomically(recordFile + ".json", bw::dumpState(game))) {
                std::fprintf(stderr, "brasswillow: the record %s could not be written\n", recordFile.c_str());
                status = 1;
            } else {
                std::printf("brasswillow: %lld frames recorded in %s (the state at the end in %s.json)\n",
                            record.frames(), recordFile.c_str(), recordFile.c_str());
            }
        }
    }
    pf::shutdown();
    return status;
}
