// Text capping: the longest run of whole characters from the start of the
// text that fits the byte limit, stopping at a zero byte.
#include <cstring>

#include "core/csv.h"
#include "fuzz/harness.h"
#include "platform/platform.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    using namespace bw;
    if (size < 2) return 0;
    // The first two bytes are the limit (-512 .. 511 bytes).
    int16_t raw;
    std::memcpy(&raw, data, 2);
    const int maxBytes = raw % 512;
    const std::string text(reinterpret_cast<const char*>(data + 2), size - 2);

    const std::string kept = csv::capText(text, maxBytes);
    const std::string upToZero = text.substr(0, text.find('\0'));
    const size_t limit = maxBytes < 0 ? 0 : static_cast<size_t>(maxBytes);
    FUZZ_CHECK(kept.size() <= limit, "beyond the limit");
    FUZZ_CHECK(upToZero.compare(0, kept.size(), kept) == 0, "not the start of the text");
    if (upToZero.size() <= limit) {
        FUZZ_CHECK(kept == upToZero, "a text that fits was cut");
    } else {
        FUZZ_CHECK(fuzz::isCharacterBoundary(upToZero, kept.size()), "a double-byte character was cut");
        // The next character would not have fitted.
        const bool lead = pf::isCp932LeadByte(static_cast<unsigned char>(upToZero[kept.size()]));
        FUZZ_CHECK(kept.size() + (lead ? 2 : 1) > limit, "cut shorter than needed");
    }
    FUZZ_CHECK(csv::capText(kept, maxBytes) == kept, "capping twice changes the text");
    return 0;
}
