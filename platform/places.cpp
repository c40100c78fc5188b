// Where things are: the data directory the game reads, the installed
// program's own data, and the folder an installed game keeps the player's
// files in.
#include <cstdlib>
#include <filesystem>
#include <string>
#include <system_error>

#include "platform/internal.h"

namespace pf {
namespace {

namespace fs = std::filesystem;

constexpr const char* kDataPrefix = "Brasswillow/";
constexpr size_t kDataPrefixLength = 12;

// "" while the data directory is "Brasswillow/" in the working directory.
std::string gDataDirectory;

}  // namespace

void setDataDirectory(const std::string& pathUtf8) {
    gDataDirectory = pathUtf8;
    while (gDataDirectory.size() > 1 && gDataDirectory.back() == '/') gDataDirectory.pop_back();
}

std::string dataDirectory() { return gDataDirectory.empty() ? std::string("Brasswillow") : gDataDirectory; }

std::string detail::inDataDirectory(const std::string& pathUtf8) {
    if (gDataDirectory.empty() || pathUtf8.compare(0, kDataPrefixLength, kDataPrefix) != 0) return pathUtf8;
    return gDataDirectory + "/" + pathUtf8.substr(kDataPrefixLength);
}

std::string hostPath(const std::string& pathCp932) { return detail::inDataDirectory(cp932ToUtf8(pathCp932)); }

std::string programFile() {
    std::error_code error;
    const fs::path self = fs::read_symlink("/proc/self/exe", error);
    return error ? std::string() : self.string();
}

std::string installedDataDirectory(const std::string& programFileUtf8) {
    if (programFileUtf8.empty()) return {};
    const fs::path bin = fs::path(programFileUtf8).parent_path();
    if (bin.filename() != "bin") return {};
    const fs::path data = bin.parent_path() / "share" / "brasswillow";
    std::error_code error;
    if (!fs::is_directory(data / "data", error)) return {};
    return data.lexically_normal().string();
}

std::string userFolder(const char* xdgDataHome, const char* homeDir) {
    // The desktop convention for these folders: a relative XDG_DATA_HOME is invalid
    // and ignored.
    if (xdgDataHome && xdgDataHome[0] == '/') return (fs::path(xdgDataHome) / "brasswillow").string();
    if (homeDir && homeDir[0] == '/') return (fs::path(homeDir) / ".local" / "share" / "brasswillow").string();
    return {};
}

std::string userFolder() { return userFolder(std::getenv("XDG_DATA_HOME"), std::getenv("HOME")); }

bool enterFolder(const std::string& pathUtf8) {
    if (pathUtf8.empty()) return false;
    std::error_code error;
    fs::create_directories(pathUtf8, error);
    if (error) return false;
    fs::current_path(pathUtf8, error);
    return !error;
}

}  // namespace pf
