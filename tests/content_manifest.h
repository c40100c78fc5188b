// content/manifest.txt: every picture and sound a generator makes and every
// file the build copies, with its size in pixels (a picture), "wav" (a
// sound) or "file" (a copy) and the generator's command.
#pragma once

#include <istream>
#include <string>
#include <vector>

namespace bw {

struct ManifestEntry {
    std::string path;  // relative to the data directory
    int width = 0;     // 0 x 0 for a sound
    int height = 0;
    bool sound = false;
    bool file = false;  // copied as it is ("copy FILE")
    std::vector<std::string> generator;  // tool, then its arguments
    int line = 0;
};

struct Manifest {
    std::vector<ManifestEntry> entries;
    std::vector<std::string> errors;  // "line N: ..." for each line that cannot be read

    const ManifestEntry* find(const std::string& path) const;
};

Manifest readManifest(std::istream& in);
// The manifest of the source tree.
Manifest readContentManifest();

}  // namespace bw
