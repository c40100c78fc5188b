/*
 * Turns the text list of content files into entries, each with a path, a size or kind, and the
 * tool call that makes it. Bad lines become messages in the result instead of ending the reading,
 * so one pass reports them all. Callers must look at the errors as well as the entries.
 */
#include "content_manifest.h"

#include <charconv>
#include <fstream>
#include <set>
#include <sstream>

namespace bw {

namespace {

// "WIDTHxHEIGHT" with both at least 1.
bool parseSize(const std::string& text, int& width, int& height) {
    const size_t x = text.find('x');
    if (x == std::string::npos) return false;
    const char* end = text.data() + text.size();
    auto w = std::from_chars(text.data(), text.data() + x, width);
    auto h = std::from_chars(text.data() + x + 1, end, height);
    // Both numbers must use up their whole part, so "64x32px" and "64x" fail, and so does "0x32".
    return w.ec == std::errc() && w.ptr == text.data() + x && h.ec == std::errc() && h.ptr == end && width > 0 &&
           height > 0;
}

}  // namespace

const ManifestEntry* Manifest::find(const std::string& path) const {
    for (const ManifestEntry& e : entries)
        if (e.path == path) return &e;
    return nullptr;
}

Manifest readManifest(std::istream& in) {
    Manifest m;
    std::set<std::string> paths;
    std::string text;
    int number = 0;
    while (std::getline(in, text)) {
        ++number;
        if (!text.empty() && text.back() == '\r') text.pop_back();
        if (text.empty() || text[0] == '#') continue;
        const std::string where = "line " + std::to_string(number) + ": ";
        if (text[0] == ' ' || text[0] == '\t') {
            m.errors.push_back(where + "starts with a space");
            continue;
        }
        std::istringstream fields(text);
        ManifestEntry e;
        e.line = number;
        std::string size;
        fields >> e.path >> size;
        for (std::string word; fields >> word;) e.generator.push_back(word);
        // A tool and one argument are the least allowed; a line without a size ends up here too.
        if (e.generator.size() < 2) {
            m.errors.push_back(where + "not PATH SIZE TOOL ARGUMENTS...");
            continue;
        }
        if (size == "wav") {
            e.sound = true;
        } else if (size == "file") {
            e.file = true;
        } else if (!parseSize(size, e.width, e.height)) {
            m.errors.push_back(where + "size \"" + size + "\" is not WIDTHxHEIGHT, wav or file");
            continue;
        }
        // A path is recorded only once its line has passed the other checks, so a rejected line
        // does not make a later one a duplicate.
        if (!paths.insert(e.path).second) {
            m.errors.push_back(where + e.path + " is listed twice");
            continue;
        }
        m.entries.push_back(std::move(e));
    }
    return m;
}

Manifest readContentManifest() {
    std::ifstream in(std::string(BRASSWILLOW_SOURCE_DIR) + "/content/manifest.txt");
    Manifest m = readManifest(in);
    // Reading to the end sets eof; a file that could not be opened never does.
    if (!in.eof()) m.errors.push_back("content/manifest.txt cannot be read");
    return m;
}

}  // namespace bw
