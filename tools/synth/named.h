// A table of things the synthesiser makes by name (pieces, effects).
#pragma once

#include <span>
#include <stdexcept>
#include <string>
#include <vector>

namespace bw::synth {

template <typename T>
struct Named {
    const char* name;
    T (*make)();
};

template <typename T>
std::vector<std::string> namesOf(std::span<const Named<T>> table) {
    std::vector<std::string> names;
    for (const Named<T>& entry : table) names.emplace_back(entry.name);
    return names;
}

// Throws "no WHAT named NAME" for a name the table lacks.
template <typename T>
T makeNamed(std::span<const Named<T>> table, const std::string& name, const char* what) {
    for (const Named<T>& entry : table)
        if (name == entry.name) return entry.make();
    throw std::runtime_error(std::string("no ") + what + " named " + name);
}

}  // namespace bw::synth
