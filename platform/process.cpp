// Ending the process, with a hook for harnesses that run the game's readers
// many times in one process.
#include <cstdlib>

#include "platform/platform.h"

namespace pf {
namespace {

ExitHook gExitHook = nullptr;

}  // namespace

void exitProcess(int code) {
    if (gExitHook) gExitHook(code);
    std::exit(code);
}

void setExitHook(ExitHook hook) { gExitHook = hook; }

}  // namespace pf
