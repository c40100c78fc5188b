// Writing the game's own files so that a crash or a full disk never leaves a
// half-written file behind: the bytes go to a temporary file beside the
// target, which is then renamed over it.
#pragma once

#include <string>

namespace bw {

// Returns false (and leaves any old file untouched) when the bytes could not
// all be written.
bool writeFileAtomically(const std::string& path, const std::string& bytes);

}  // namespace bw
