// Code page 932 <-> UTF-8: any bytes convert to well-formed text of the
// other encoding ("?" for what cannot be converted), and valid text
// round-trips: code page 932 text that converts in full comes back as the
// same characters, and what the game writes as code page 932 reads back to
// the same bytes.
#include <algorithm>

#include "fuzz/harness.h"
#include "platform/platform.h"

namespace {

// Well-formed UTF-8: shortest forms, no surrogates, nothing beyond U+10FFFF.
bool wellFormedUtf8(const std::string& s) {
    size_t i = 0;
    while (i < s.size()) {
        const auto b = static_cast<unsigned char>(s[i]);
        size_t n;
        uint32_t cp;
        if (b < 0x80) {
            ++i;
            continue;
        } else if (b >= 0xC2 && b <= 0xDF) {
            n = 1, cp = b & 0x1F;
        } else if (b >= 0xE0 && b <= 0xEF) {
            n = 2, cp = b & 0x0F;
        } else if (b >= 0xF0 && b <= 0xF4) {
            n = 3, cp = b & 0x07;
        } else {
            return false;
        }
        if (i + n >= s.size()) return false;
        for (size_t k = 1; k <= n; ++k) {
            const auto c = static_cast<unsigned char>(s[i + k]);
            if ((c & 0xC0) != 0x80) return false;
            cp = (cp << 6) | (c & 0x3F);
        }
        if ((n == 2 && cp < 0x800) || (n == 3 && (cp < 0x10000 || cp > 0x10FFFF)) || (cp >= 0xD800 && cp <= 0xDFFF))
            return false;
        i += n + 1;
    }
    return true;
}

size_t questionMarks(const std::string& s) { return static_cast<size_t>(std::count(s.begin(), s.end(), '?')); }

bool ascii(const std::string& s) {
    return std::all_of(s.begin(), s.end(), [](char c) { return static_cast<unsigned char>(c) < 0x80; });
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    // Texts of the game are lines of at most 511 bytes.
    if (size > 1024) return 0;
    using namespace bw;
    const std::string bytes(reinterpret_cast<const char*>(data), size);

    // The bytes as code page 932.
    const std::string utf8 = pf::cp932ToUtf8(bytes);
    FUZZ_CHECK(wellFormedUtf8(utf8), "code page 932 -> UTF-8 gave ill-formed UTF-8 for " + fuzz::show(bytes));
    if (ascii(bytes)) FUZZ_CHECK(utf8 == bytes, "ASCII changed by the conversion to UTF-8");
    if (questionMarks(utf8) == questionMarks(bytes)) {
        // Converted in full: back to code page 932 and again to UTF-8 gives
        // the same characters (a few characters have two codes; either
        // reads the same).
        const std::string back = pf::utf8ToCp932(utf8);
        FUZZ_CHECK(fuzz::wellFormedCp932(back), "UTF-8 -> code page 932 gave ill-formed text");
        FUZZ_CHECK(pf::cp932ToUtf8(back) == utf8, "code page 932 text does not round-trip: " + fuzz::show(bytes));
    }

    // The bytes as UTF-8.
    const std::string cp932 = pf::utf8ToCp932(bytes);
    FUZZ_CHECK(fuzz::wellFormedCp932(cp932), "UTF-8 -> code page 932 gave ill-formed text for " + fuzz::show(bytes));
    if (ascii(bytes)) FUZZ_CHECK(cp932 == bytes, "ASCII changed by the conversion to code page 932");
    const std::string again = pf::cp932ToUtf8(cp932);
    FUZZ_CHECK(pf::utf8ToCp932(again) == cp932, "the game's code page 932 text does not read back to its bytes: " +
                                                    fuzz::show(cp932));
    if (wellFormedUtf8(bytes) && questionMarks(cp932) == questionMarks(bytes))
        FUZZ_CHECK(questionMarks(again) == questionMarks(bytes), "characters lost on the way back");
    return 0;
}
