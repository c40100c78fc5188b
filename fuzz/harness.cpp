#include "fuzz/harness.h"

#include <signal.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <vector>

#include "rules/catalog.h"
#include "platform/platform.h"

namespace bw::fuzz {

namespace fs = std::filesystem;

namespace {

// Check failures go here: a copy of standard error made before libFuzzer
// closes the original (-close_fd_mask).
std::FILE* gReport = stderr;
fs::path gScratch;
fs::path gDemo;
std::map<std::string, std::string> gInputs;  // data files claimed for inputs

[[noreturn]] void throwStop(int code) { throw GameStopped{code}; }

// Links every entry of `from` into `to` that `to` does not have yet.
void linkChildren(const fs::path& from, const fs::path& to) {
    for (const fs::directory_entry& entry : fs::directory_iterator(from)) {
        const fs::path target = to / entry.path().filename();
        if (!fs::exists(fs::symlink_status(target))) fs::create_symlink(entry.path(), target);
    }
}

// Makes a folder under the scratch directory a real one whose entries link
// to the demo's, so that files can be put into it.
void overlay(const fs::path& relativeDir) {
    if (relativeDir.empty() || relativeDir == ".") return;
    overlay(relativeDir.parent_path());
    const fs::path here = gScratch / relativeDir;
    if (fs::is_symlink(here)) fs::remove(here);
    if (!fs::exists(here)) {
        fs::create_directory(here);
        const fs::path demo = gDemo.parent_path() / relativeDir;
        if (fs::is_directory(demo)) linkChildren(demo, here);
    }
}

fs::path claim(const fs::path& relative) {
    setUpScratchDir();
    overlay(relative.parent_path());
    const fs::path path = gScratch / relative;
    if (fs::is_symlink(path)) fs::remove(path);
    // Never write through a link into the demo data.
    const fs::path parent = fs::canonical(path.parent_path());
    const std::string scratch = fs::canonical(gScratch).string();
    if (parent.string().compare(0, scratch.size(), scratch) != 0) {
        fail(__FILE__, __LINE__, "claimed file outside the scratch directory: " + path.string());
    }
    std::ofstream(path, std::ios::binary | std::ios::trunc);
    return relative;
}

}  // namespace

void setUpScratchDir() {
    if (!gScratch.empty()) return;
    gDemo = fs::path(BRASSWILLOW_GAME_DIR) / "Brasswillow";
    if (!fs::is_directory(gDemo / "data")) {
        std::fprintf(gReport, "fuzz: no demo data in %s (build the game data first)\n", gDemo.c_str());
        std::abort();
    }
    // In memory where the machine has it: the targets write a file on every
    // run, and a disk file system would wait for the disk.
    std::error_code ec;
    const fs::path base = fs::is_directory("/dev/shm", ec) && access("/dev/shm", W_OK) == 0
                              ? fs::path("/dev/shm")
                              : fs::temp_directory_path();
    // Directories of runs that ended without cleaning up (a finding aborts).
    for (const fs::directory_entry& entry : fs::directory_iterator(base, ec)) {
        const std::string name = entry.path().filename().string();
        if (name.rfind("bw-fuzz-", 0) != 0) continue;
        const long pid = std::strtol(name.c_str() + 8, nullptr, 10);
        if (pid > 0 && kill(static_cast<pid_t>(pid), 0) != 0 && errno == ESRCH) fs::remove_all(entry.path(), ec);
    }
    std::string pattern = (base / ("bw-fuzz-" + std::to_string(getpid()) + "-XXXXXX")).string();
    if (!mkdtemp(pattern.data())) {
        std::perror("fuzz: mkdtemp");
        std::abort();
    }
    gScratch = pattern;
    fs::current_path(gScratch);
    fs::create_directory(gScratch / "Brasswillow");
    linkChildren(gDemo, gScratch / "Brasswillow");
    // The game's log would grow with every run.
    fs::create_symlink("/dev/null", gScratch / "Log.txt");
    pf::setExitHook(throwStop);
    // The directory goes when the process ends normally.
    static struct Remover {
        ~Remover() {
            std::error_code ec;
            fs::current_path(fs::temp_directory_path(), ec);
            fs::remove_all(gScratch, ec);
        }
    } remover;
}

std::string claimDataFile(const std::string& relativePath) {
    return claim(fs::path("Brasswillow") / relativePath).string();
}

void emptyDataDir(const std::string& relativeDir) {
    setUpScratchDir();
    const fs::path relative = fs::path("Brasswillow") / relativeDir;
    overlay(relative.parent_path());
    const fs::path here = gScratch / relative;
    if (fs::is_symlink(here)) fs::remove(here);
    if (fs::is_directory(here)) {
        for (const fs::directory_entry& entry : fs::directory_iterator(here)) fs::remove_all(entry.path());
    } else {
        fs::create_directory(here);
    }
}

std::string claimWorkFile(const std::string& name) { return claim(fs::path(name)).string(); }

void writeFile(const std::string& path, const uint8_t* data, size_t size) {
    std::FILE* f = std::fopen(path.c_str(), "wb");
    if (!f) fail(__FILE__, __LINE__, "cannot write " + path);
    if (size > 0 && std::fwrite(data, 1, size, f) != size) fail(__FILE__, __LINE__, "cannot write " + path);
    std::fclose(f);
}

void writeFile(const std::string& path, std::string_view bytes) {
    writeFile(path, reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size());
}

std::string readFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

std::string inputFile(const std::string& relativePath, const uint8_t* data, size_t size) {
    auto found = gInputs.find(relativePath);
    if (found == gInputs.end()) found = gInputs.emplace(relativePath, claimDataFile(relativePath)).first;
    writeFile(found->second, data, size);
    return found->second;
}

void startHeadlessPlatform() {
    setUpScratchDir();
    if (pf::isHeadless()) return;
    pf::Options options;
    options.backend = pf::Backend::Headless;
    pf::init(options);
}

SkillCatalog& demoSkills() {
    static SkillCatalog skills = [] {
        setUpScratchDir();
        SkillCatalog catalog;
        catalog.load(kSkillCatalogPath);
        return catalog;
    }();
    return skills;
}

void fail(const char* file, int line, const std::string& what) {
    std::fprintf(gReport, "\n==fuzz check failed== %s:%d: %s\n", file, line, what.c_str());
    std::fflush(gReport);
    std::abort();
}

bool isCharacterBoundary(std::string_view text, size_t pos) {
    size_t i = 0;
    while (i < pos) i += pf::isCp932LeadByte(static_cast<unsigned char>(text[i])) ? 2 : 1;
    return i == pos;
}

bool wholeCharacters(std::string_view text) { return isCharacterBoundary(text, text.size()); }

bool wellFormedCp932(std::string_view text) {
    for (size_t i = 0; i < text.size(); ++i) {
        if (!pf::isCp932LeadByte(static_cast<unsigned char>(text[i]))) continue;
        if (i + 1 >= text.size()) return false;
        const auto trail = static_cast<unsigned char>(text[++i]);
        if (trail < 0x40 || trail > 0xFC || trail == 0x7F) return false;
    }
    return true;
}

bool wellFormedCp932(const uint8_t* data, size_t size) {
    return wellFormedCp932(std::string_view(reinterpret_cast<const char*>(data), size));
}

bool keptWithin(std::string_view text, size_t maxBytes, bool fromWellFormedText) {
    return text.size() <= maxBytes && text.find('\0') == std::string_view::npos &&
           (!fromWellFormedText || wholeCharacters(text));
}

std::string show(std::string_view bytes) {
    std::string out = "\"";
    for (unsigned char c : bytes) {
        if (c >= 0x20 && c < 0x7F && c != '"' && c != '\\') {
            out += static_cast<char>(c);
        } else {
            char hex[8];
            std::snprintf(hex, sizeof hex, "\\x%02x", c);
            out += hex;
        }
    }
    return out + "\"";
}

int countLines(const uint8_t* data, size_t size) {
    int lines = 0;
    size_t start = 0;
    for (size_t i = 0; i < size; ++i) {
        if (data[i] == '\n') {
            ++lines;
            start = i + 1;
        }
    }
    return start < size ? lines + 1 : lines;
}

}  // namespace bw::fuzz

// Before libFuzzer reads its arguments: paths become absolute (the scratch
// directory becomes the working directory once the first input runs), and
// check failures keep a copy of standard error.
extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
    if (const int fd = dup(2); fd >= 0) {
        if (std::FILE* f = fdopen(fd, "w")) bw::fuzz::gReport = f;
    }
    static std::vector<std::string> kept;
    static std::vector<char*> args;
    kept.reserve(static_cast<size_t>(*argc) + 1);
    bool prefixGiven = false;
    for (int i = 1; i < *argc; ++i) {
        prefixGiven = prefixGiven || std::string((*argv)[i]).rfind("-artifact_prefix=", 0) == 0;
    }
    for (int i = 1; i < *argc; ++i) {
        const std::string arg = (*argv)[i];
        std::string changed;
        if (!arg.empty() && arg[0] != '-') {
            changed = std::filesystem::absolute(arg).string();
        } else {
            for (const char* option : {"-artifact_prefix=", "-exact_artifact_path=", "-dict="}) {
                const std::string prefix = option;
                if (arg.rfind(prefix, 0) == 0 && arg.size() > prefix.size()) {
                    const std::string value = arg.substr(prefix.size());
                    changed = prefix + std::filesystem::absolute(value).string();
                    if (value.back() == '/' && changed.back() != '/') changed += '/';
                }
            }
        }
        if (changed.empty()) continue;
        kept.push_back(changed);
        (*argv)[i] = kept.back().data();
    }
    // Findings land where the target was started, not in the scratch directory.
    if (!prefixGiven) {
        kept.push_back("-artifact_prefix=" + std::filesystem::current_path().string() + "/");
        args.assign(*argv, *argv + *argc);
        args.push_back(kept.back().data());
        args.push_back(nullptr);
        *argv = args.data();
        *argc = static_cast<int>(args.size()) - 1;
    }
    return 0;
}

// fontconfig keeps its configuration for the life of the process; the font
// is opened once and never closed by the targets.
extern "C" const char* __lsan_default_suppressions() { return "leak:libfontconfig.so\n"; }
