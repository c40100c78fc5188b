// The sound effects of the demo, by name.
#pragma once

#include <string>
#include <vector>

namespace bw::synth {

const std::vector<std::string>& effectNames();
std::vector<float> makeEffect(const std::string& name);  // throws for an unknown name

}  // namespace bw::synth
