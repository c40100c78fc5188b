// Text files read line by line, the log file and the message box.
#include <cstdio>
#include <filesystem>
#include <iostream>
#include <map>
#include <memory>

#include <SDL.h>

#include "platform/internal.h"

namespace pf {
namespace {

struct FileCloser {
    void operator()(std::FILE* f) const {
        if (f) std::fclose(f);
    }
};
using FilePtr = std::unique_ptr<std::FILE, FileCloser>;

// Handles start at 1 and are never reused.
std::map<int, FilePtr>& openFiles() {
    static std::map<int, FilePtr> files;
    return files;
}
int gNextFileHandle = 1;

}  // namespace

void detail::closeAllTextFiles() { openFiles().clear(); }

int openTextFile(const std::string& pathCp932) {
    if (pathCp932.empty()) return 0;
    const std::string path = hostPath(pathCp932);
    // Only regular files: a device or a pipe could be read for ever.
    std::error_code error;
    if (!std::filesystem::is_regular_file(path, error)) return 0;
    FilePtr file(std::fopen(path.c_str(), "rb"));
    if (!file) return 0;
    const int handle = gNextFileHandle++;
    openFiles().emplace(handle, std::move(file));
    return handle;
}

int readTextLine(std::string& line, int bufferSize, int handle) {
    line.clear();
    auto found = openFiles().find(handle);
    if (found == openFiles().end()) return -1;
    std::FILE* f = found->second.get();
    const size_t keep = bufferSize > 1 ? static_cast<size_t>(bufferSize - 1) : 0;
    bool any = false;
    bool pendingCr = false;  // a CR kept back until we know whether LF follows
    int c;
    while ((c = std::fgetc(f)) != EOF) {
        any = true;
        if (c == '\n') break;
        if (pendingCr && line.size() < keep) line.push_back('\r');
        pendingCr = false;
        if (c == '\r') {
            pendingCr = true;
            continue;
        }
        if (line.size() < keep) line.push_back(static_cast<char>(c));
    }
    // A CR right before the end of the file ends the last line like CRLF.
    if (!any) return -1;
    return static_cast<int>(line.size());
}

void closeTextFile(int handle) { openFiles().erase(handle); }

bool fileExists(const std::string& pathCp932) {
    if (pathCp932.empty()) return false;
    std::error_code error;
    return std::filesystem::is_regular_file(hostPath(pathCp932), error);
}

void logError(const std::string& textCp932) {
    FilePtr log(std::fopen("Log.txt", "ab"));
    if (!log) return;
    const std::string utf8 = cp932ToUtf8(textCp932);
    std::fwrite(utf8.data(), 1, utf8.size(), log.get());
    std::fputc('\n', log.get());
}

void messageBox(const std::string& titleCp932, const std::string& textCp932) {
    const std::string title = cp932ToUtf8(titleCp932);
    const std::string text = cp932ToUtf8(textCp932);
    std::cerr << title << ": " << text << std::endl;
    if (detail::initialized() && detail::backend() == Backend::Window)
        SDL_ShowSimpleMessageBox(SDL_MESSAGEBOX_ERROR, title.c_str(), text.c_str(), nullptr);
}

}  // namespace pf
