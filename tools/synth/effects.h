// The sound effects of the demo, by name.
#pragma once

#include <string>
#include <vector>

namespace bw::synth {

const std::vector<std::string>& effectNames();
// The effect at the level it was built at (bw-synth sets its loudness);
// throws for an unknown name.
std::vector<float> makeEffect(const std::string& name);

}  // namespace bw::synth
