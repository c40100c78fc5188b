/*
 * Both entry points show the player their own notice first, then share one ending that records the
 * path and stops the process.
 */
#include "core/fatal.h"

#include <cstdio>

#include "platform/platform.h"

namespace bw {

namespace {
[[noreturn]] void finish(const std::string& pathCp932) {
    const std::string line = "missing data file: " + pathCp932;
    std::fprintf(stderr, "%s\n", pf::cp932ToUtf8(line).c_str());
    pf::logError(line);
    // Buffered output, such as the console notice, goes out before the process ends.
    std::fflush(stdout);
    std::fflush(stderr);
    pf::exitProcess(1);
}
}  // namespace

void fatalFileOpenConsole(const std::string& pathCp932) {
    std::fputs("file open error!!\n", stdout);
    finish(pathCp932);
}

void fatalFileOpenBox(const std::string& messageCp932, const std::string& pathCp932) {
    pf::messageBox("error", messageCp932);
    finish(pathCp932);
}

}  // namespace bw
