// The player's key map "KeyConfig.txt": it never counts more bad lines than
// it has lines, a game key the file does not name keeps its default keys,
// reading the same file twice gives the same map, and the defaults come
// back when asked.
#include <algorithm>
#include <cctype>

#include "fuzz/harness.h"
#include "platform/platform.h"

namespace {

constexpr int kScanCodes = 300;  // SDL's scan codes of real keys are below

// The game keys each physical key acts as.
std::vector<pf::KeyStates> keyMapNow() {
    std::vector<pf::KeyStates> map;
    map.reserve(kScanCodes);
    for (int code = 0; code < kScanCodes; ++code) {
        pf::headless::setKeys({code});
        map.push_back(pf::readKeys());
    }
    pf::headless::setKeys({});
    return map;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    using namespace bw;
    static const std::vector<pf::KeyStates> defaults = [] {
        fuzz::startHeadlessPlatform();
        pf::resetKeyMap();
        return keyMapNow();
    }();
    static const std::string path = fuzz::claimWorkFile("KeyConfig.txt");
    fuzz::writeFile(path, data, size);

    const int bad = pf::loadKeyMap(path);
    FUZZ_CHECK(bad >= 0 && bad <= fuzz::countLines(data, size), std::to_string(bad) + " bad lines");
    const std::vector<pf::KeyStates> map = keyMapNow();

    std::string lower(reinterpret_cast<const char*>(data), size);
    for (char& c : lower) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    for (int k = 0; k < pf::kKeyCount; ++k) {
        std::string name = pf::keyName(static_cast<pf::Key>(k));
        for (char& c : name) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
        if (lower.find(name) != std::string::npos) continue;
        for (int code = 0; code < kScanCodes; ++code) {
            if (defaults[static_cast<size_t>(code)][static_cast<size_t>(k)])
                FUZZ_CHECK(map[static_cast<size_t>(code)][static_cast<size_t>(k)],
                           std::string("game key ") + pf::keyName(static_cast<pf::Key>(k)) + " lost a default key");
        }
    }
    FUZZ_CHECK(pf::loadKeyMap(path) == bad && keyMapNow() == map, "the same file read twice differs");
    pf::resetKeyMap();
    FUZZ_CHECK(keyMapNow() == defaults, "the defaults did not come back");
    return 0;
}
