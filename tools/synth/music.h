// The music pieces of the demo, by name.
#pragma once

#include <string>
#include <vector>

#include "synth.h"

namespace bw::synth {

const std::vector<std::string>& musicNames();
Piece composeMusic(const std::string& name);  // throws for an unknown name

}  // namespace bw::synth
