/*
 * Turns the command line into an action and two paths, settles which folders the game uses, and
 * writes the first settings file and the screenshots. An empty string stands for "not given"
 * throughout, from parseCommandLine to choosePlaces. The settings check and the screenshots work
 * relative to the working directory, so the player's folder has to be current before they run.
 */
#include "app/places.h"

#include <cstdio>
#include <ctime>
#include <filesystem>
#include <system_error>

#include "core/settings.h"
#include "platform/platform.h"

#ifndef BRASSWILLOW_VERSION
// Without a version from the build, --version prints "brasswillow ?".
#define BRASSWILLOW_VERSION "?"
#endif

namespace bw {

namespace fs = std::filesystem;

const char* const kUsageLine = "usage: brasswillow [--data DIR] [--record FILE] [--help] [--version]";

// Arguments are taken left to right and the first --help, --version or error decides: "--help
// --bogus" asks for help, "--bogus --help" is Bad.
CommandLine parseCommandLine(const std::vector<std::string>& arguments) {
    CommandLine line;
    auto bad = [&](const std::string& problem) {
        line.action = CommandLine::Action::Bad;
        line.problem = problem;
        return line;
    };
    for (size_t i = 0; i < arguments.size(); ++i) {
        const std::string& arg = arguments[i];
        if (arg == "--help" || arg == "-h") {
            line.action = CommandLine::Action::Help;
            return line;
        }
        if (arg == "--version") {
            line.action = CommandLine::Action::Version;
            return line;
        }
        // --NAME VALUE or --NAME=VALUE, each given once.
        std::string name;
        // Points into line, so the checks after the option is recognised serve both options.
        std::string* field = nullptr;
        const char* what = "";
        // rfind with position 0 tests only the start of the argument. "--database" matches neither
        // form and is reported as unknown.
        if (arg == "--data" || arg.rfind("--data=", 0) == 0) {
            name = "--data", field = &line.dataDirectory, what = "a directory";
        } else if (arg == "--record" || arg.rfind("--record=", 0) == 0) {
            name = "--record", field = &line.recordFile, what = "a file";
        } else if (!arg.empty() && arg[0] == '-') {
            return bad("unknown option " + arg);
        } else {
            return bad("unexpected argument " + arg);
        }
        std::string value;
        if (arg == name) {
            if (i + 1 >= arguments.size()) return bad(name + " needs " + what);
            // The next argument is the value whatever it looks like, even with a leading dash;
            // advancing i keeps it from being read as an option.
            value = arguments[++i];
        } else {
            // The extra 1 skips the '=', and later ones stay in the value: "--data=a=b" gives
            // "a=b".
            value = arg.substr(name.size() + 1);
        }
        if (value.empty()) return bad(name + " needs " + what);
        // Works because empty values were refused above, so a filled field means the option came
        // before.
        if (!field->empty()) return bad(name + " given twice");
        *field = value;
    }
    return line;
}

// The option list is written by hand and has to be kept in step with parseCommandLine and
// kUsageLine.
std::string helpText() {
    return std::string(kUsageLine) +
           "\n"
           "Plays Brasswillow in its window.\n"
           "  --data DIR   play the data directory DIR (an author's game) instead of the game's own\n"
           "  --record FILE  play as usual and write FILE, a replay script of the keys pressed\n"
           "               frame by frame (brasswillow-replay FILE plays it back), and at the\n"
           "               end FILE.json, the state of the game\n"
           "  --help       print this and exit\n"
           "  --version    print the version and exit\n"
           "An installed game keeps its settings, saves, Log.txt, KeyConfig.txt and\n"
           "Screenshots/ in $XDG_DATA_HOME/brasswillow (~/.local/share/brasswillow);\n"
           "a build keeps them in its working directory. F12 saves a screenshot.\n";
}

std::string versionText() { return std::string("brasswillow ") + BRASSWILLOW_VERSION; }

Places choosePlaces(const std::string& dataOption, const std::string& installedData, const std::string& userFolder) {
    Places places;
    std::error_code error;
    // A relative DIR is resolved against the working directory of this moment, so the call must
    // come before any change to the player's folder.
    if (!dataOption.empty()) places.dataDirectory = fs::absolute(dataOption, error).lexically_normal().string();
    if (installedData.empty()) return places;
    if (dataOption.empty()) places.dataDirectory = installedData;
    places.userFolder = userFolder;
    return places;
}

void placeFirstSettings() {
    SystemFile first;
    std::error_code error;
    // An error other than a missing file also ends it here, so a settings file that cannot be
    // examined is not overwritten.
    if (fs::exists(first.path, error) || error) return;
    first.volume = kFirstVolume;
    writeSettings(first);
}

std::string screenshotName(int64_t unixSeconds, int n) {
    const std::time_t t = static_cast<std::time_t>(unixSeconds);
    std::tm local{};
    localtime_r(&t, &local);
    char name[64];
    std::strftime(name, sizeof name, "%Y-%m-%d_%H-%M-%S", &local);
    std::string out = name;
    if (n > 1) out += "-" + std::to_string(n);
    return out + ".png";
}

std::string saveScreenshot() {
    std::error_code error;
    const fs::path folder = fs::absolute("Screenshots", error);
    // The error is not looked at here; the result of saveCanvasPng decides whether the shot
    // succeeded.
    fs::create_directories(folder, error);
    // Read once, so that the names tried below differ only in their number.
    const int64_t now = pf::wallClockSeconds();
    fs::path path;
    for (int n = 1; n < 1000; ++n) {
        path = folder / screenshotName(now, n);
        if (!fs::exists(path, error)) break;
    }
    const std::string shown = path.string();
    if (!pf::saveCanvasPng(shown)) {
        // The log gets its text in CP932, while the terminal gets the path as it is.
        pf::logError(pf::utf8ToCp932("Screenshot not saved: " + shown));
        std::fprintf(stderr, "brasswillow: screenshot not saved: %s\n", shown.c_str());
        return {};
    }
    pf::logError(pf::utf8ToCp932("Screenshot saved: " + shown));
    std::printf("brasswillow: screenshot saved: %s\n", shown.c_str());
    // Flushed so that the line appears at once even when the output goes to a pipe.
    std::fflush(stdout);
    return shown;
}

}  // namespace bw
