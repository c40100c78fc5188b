// brasswillow-check [DIR]: reads a data directory (default "Brasswillow/")
// as the game would and prints every problem as "FILE:LINE: message". Exit
// status 1 when there is an error, 0 when there is none (warnings only).
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <system_error>

#include "platform/platform.h"
#include "tools/check/checker.h"

namespace {

namespace fs = std::filesystem;

constexpr const char* kUsage =
    "usage: brasswillow-check [DIR]\n"
    "Reads the data directory DIR (default Brasswillow/) as the game would and prints\n"
    "every problem as FILE:LINE: message (line 0: the file as a whole). Warnings\n"
    "(files nothing leads to, places the story never opens) do not fail the check.\n"
    "Exit status: 0 no errors, 1 errors found, 2 DIR cannot be checked.\n";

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
    if (argc > 2 || (argc == 2 && (std::string(argv[1]) == "-h" || std::string(argv[1]) == "--help"))) {
        std::fputs(kUsage, argc > 2 ? stderr : stdout);
        return argc > 2 ? 2 : 0;
    }
    const std::string shown = argc == 2 ? argv[1] : "Brasswillow/";
    std::error_code error;
    if (!fs::is_directory(shown, error)) {
        std::fprintf(stderr, "brasswillow-check: %s is not a directory\n", shown.c_str());
        return 2;
    }
    const fs::path dataDir = fs::absolute(shown, error);

    pf::Options options;
    options.backend = pf::Backend::Headless;
    pf::init(options);
    std::vector<bw::check::Finding> findings;
    {
        ScratchWorkingDirectory scratch(dataDir);
        if (!scratch.ready()) {
            std::fprintf(stderr, "brasswillow-check: no scratch working directory\n");
            pf::shutdown();
            return 2;
        }
        findings = bw::check::checkDataDirectory();
    }
    pf::shutdown();

    int errors = 0;
    int warnings = 0;
    for (const bw::check::Finding& f : findings) {
        std::printf("%s\n", bw::check::formatFinding(f, shown).c_str());
        (f.severity == bw::check::Severity::Error ? errors : warnings) += 1;
    }
    std::fflush(stdout);
    std::fprintf(stderr, "brasswillow-check: %d error%s, %d warning%s in %s\n", errors, errors == 1 ? "" : "s",
                 warnings, warnings == 1 ? "" : "s", shown.c_str());
    return errors > 0 ? 1 : 0;
}
