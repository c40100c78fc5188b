// Stopping the game on a missing data file: the player sees what is missing,
// the full path goes to standard error and the log, and the process ends with
// exit code 1.
#pragma once

#include <string>

namespace bw {

// Prints "file open error!!" on standard output, writes the failing path to
// standard error and the log, and exits with code 1.
[[noreturn]] void fatalFileOpenConsole(const std::string& pathCp932);

// Shows a message box titled "error" with the given text (code page 932),
// writes the text and the failing path to standard error and the log, and
// exits with code 1.
[[noreturn]] void fatalFileOpenBox(const std::string& messageCp932, const std::string& pathCp932);

}  // namespace bw
