// The game's command line, where it reads its data and keeps the player's
// files, and its screenshots.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace bw {

// What the command line asks for.
struct CommandLine {
    enum class Action { Play, Help, Version, Bad };
    Action action = Action::Play;
    std::string dataDirectory;  // --data DIR as given; "" when not given
    std::string recordFile;     // --record FILE as given; "" when not given
    std::string problem;        // what is wrong with a Bad command line
};
// The arguments after the program's name.
CommandLine parseCommandLine(const std::vector<std::string>& arguments);
// "usage: brasswillow [--data DIR] [--record FILE] [--help] [--version]"
extern const char* const kUsageLine;
// The text --help prints.
std::string helpText();
// "brasswillow 1.06"
std::string versionText();

// Where the game reads its data and keeps the player's files.
struct Places {
    std::string dataDirectory;  // "": "Brasswillow/" in the working directory
    std::string userFolder;     // "": the working directory
};
// A build plays "Brasswillow/" in its working directory and keeps the files
// there. An installed game (installedData, the data directory beside its
// program, not empty) plays that and keeps the files in userFolder. --data
// (dataOption, made absolute) takes the place of the data directory in both.
Places choosePlaces(const std::string& dataOption, const std::string& installedData, const std::string& userFolder);

// The first start of an installed game: when the working directory (the
// player's folder) has no settings file, one as a build places it (volume
// level 3, everything else the game's defaults), so the game is not silent
// out of the box. An existing file is never touched.
void placeFirstSettings();
// The volume of those first settings (level 3 of 5).
constexpr int32_t kFirstVolume = 153;

// "2026-12-18_09-30-12.png" for the local time, "..._09-30-12-2.png" for the
// second shot in that second (n = 2), and so on.
std::string screenshotName(int64_t unixSeconds, int n);
// Saves the picture on the canvas as a PNG named by the wall clock's date
// and time into "Screenshots/" in the working directory (made when missing)
// and logs its path. Returns the path, "" when it could not be written.
std::string saveScreenshot();

}  // namespace bw
