// brasswillow-check [--render OUT] [DIR]: reads a data directory (default
// "Brasswillow/") as the game would and prints every problem as
// "FILE:LINE: message". Exit status 1 when there is an error, 0 when there is
// none (warnings only). With --render it also draws every map it reaches
// into the folder OUT, one PNG per map information file.
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>
#include <system_error>

#include "platform/platform.h"
#include "tools/check/checker.h"

namespace {

namespace fs = std::filesystem;

constexpr const char* kUsage =
    "usage: brasswillow-check [--render OUT] [DIR]\n"
    "Reads the data directory DIR (default Brasswillow/, or the installed game's for an\n"
    "installed checker) as the game would and prints every problem as FILE:LINE:\n"
    "message (line 0: the file as a whole). Warnings (files nothing leads to, places\n"
    "the story never opens) do not fail the check; notes name the files saved in\n"
    "UTF-8 (read as code page 932, as the game does).\n"
    "--render OUT: also draws every map the check reaches into the folder OUT (made\n"
    "when missing), one PNG per map information file, with the events outlined.\n"
    "Exit status: 0 no errors, 1 errors found, 2 DIR cannot be checked or OUT not written.\n";

// The command line: the data directory and the folder of the map pictures.
struct Arguments {
    std::string dataDir = "Brasswillow/";
    bool dataDirGiven = false;
    std::string renderDir;  // empty: no pictures
    bool help = false;
};

// False on a bad command line.
bool parseArguments(int argc, char** argv, Arguments& out) {
    std::vector<std::string> plain;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        if (arg == "--render") {
            if (i + 1 >= argc || std::string(argv[i + 1]).empty()) return false;
            out.renderDir = argv[++i];
        } else if ((arg == "-h" || arg == "--help") && argc == 2) {
            out.help = true;
        } else if (arg.size() > 1 && arg[0] == '-') {
            return false;
        } else {
            plain.push_back(arg);
        }
    }
    if (plain.size() > 1) return false;
    if (!plain.empty()) {
        out.dataDir = plain[0];
        out.dataDirGiven = true;
    }
    return true;
}

// The game reads "Brasswillow/" in its working directory: the check runs in
// a scratch directory of its own whose "Brasswillow" is DIR, so that any
// file the game's readers write (the log) stays out of the way.
class ScratchWorkingDirectory {
public:
    explicit ScratchWorkingDirectory(const fs::path& dataDir) {
        std::error_code error;
        previous_ = fs::current_path(error);
        std::string pattern = (fs::temp_directory_path(error) / "brasswillow-check-XXXXXX").string();
        if (!mkdtemp(pattern.data())) return;
        dir_ = pattern;
        fs::create_directory_symlink(dataDir, dir_ / "Brasswillow", error);
        if (!error) fs::current_path(dir_, error);
        ready_ = !error;
    }
    ~ScratchWorkingDirectory() {
        std::error_code error;
        if (!previous_.empty()) fs::current_path(previous_, error);
        if (dir_.empty()) return;
        // The link goes first, so nothing of the data directory is touched.
        fs::remove(dir_ / "Brasswillow", error);
        fs::remove_all(dir_, error);
    }
    ScratchWorkingDirectory(const ScratchWorkingDirectory&) = delete;
    ScratchWorkingDirectory& operator=(const ScratchWorkingDirectory&) = delete;
    bool ready() const { return ready_; }

private:
    fs::path previous_;
    fs::path dir_;
    bool ready_ = false;
};

}  // namespace

int main(int argc, char** argv) {
    Arguments args;
    if (!parseArguments(argc, argv, args) || args.help) {
        std::fputs(kUsage, args.help ? stdout : stderr);
        return args.help ? 0 : 2;
    }
    // An installed checker checks the installed game's data unless told
    // otherwise.
    if (!args.dataDirGiven) {
        const std::string installed = pf::installedDataDirectory(pf::programFile());
        if (!installed.empty()) args.dataDir = installed;
    }
    const std::string& shown = args.dataDir;
    std::error_code error;
    if (!fs::is_directory(shown, error)) {
        std::fprintf(stderr, "brasswillow-check: %s is not a directory\n", shown.c_str());
        return 2;
    }
    const fs::path dataDir = fs::absolute(shown, error);
    fs::path renderDir;
    if (!args.renderDir.empty()) {
        fs::create_directories(args.renderDir, error);
        if (error || !fs::is_directory(args.renderDir, error)) {
            std::fprintf(stderr, "brasswillow-check: the folder %s cannot be made\n", args.renderDir.c_str());
            return 2;
        }
        renderDir = fs::absolute(args.renderDir, error);
    }

    pf::Options options;
    options.backend = pf::Backend::Headless;
    pf::init(options);
    std::vector<bw::check::Finding> findings;
    bw::check::MapPictures pictures;
    {
        ScratchWorkingDirectory scratch(dataDir);
        if (!scratch.ready()) {
            std::fprintf(stderr, "brasswillow-check: no scratch working directory\n");
            pf::shutdown();
            return 2;
        }
        findings = renderDir.empty() ? bw::check::checkDataDirectory()
                                     : bw::check::checkAndDrawMaps(renderDir.string(), pictures);
    }
    pf::shutdown();

    int errors = 0;
    int warnings = 0;
    int notes = 0;
    for (const bw::check::Finding& f : findings) {
        std::printf("%s\n", bw::check::formatFinding(f, shown).c_str());
        (f.severity == bw::check::Severity::Error     ? errors
         : f.severity == bw::check::Severity::Warning ? warnings
                                                      : notes) += 1;
    }
    std::fflush(stdout);
    // Notes name the files saved in UTF-8; they are no problem.
    const std::string utf8Files =
        notes == 0 ? "" : ", " + std::to_string(notes) + " file" + (notes == 1 ? "" : "s") + " in UTF-8";
    std::fprintf(stderr, "brasswillow-check: %d error%s, %d warning%s in %s%s\n", errors, errors == 1 ? "" : "s",
                 warnings, warnings == 1 ? "" : "s", shown.c_str(), utf8Files.c_str());
    if (renderDir.empty()) return errors > 0 ? 1 : 0;
    for (const std::string& name : pictures.failed)
        std::fprintf(stderr, "brasswillow-check: %s/%s cannot be written\n", args.renderDir.c_str(), name.c_str());
    std::fprintf(stderr, "brasswillow-check: %zu map picture%s in %s\n", pictures.written.size(),
                 pictures.written.size() == 1 ? "" : "s", args.renderDir.c_str());
    if (!pictures.failed.empty()) return 2;
    return errors > 0 ? 1 : 0;
}
