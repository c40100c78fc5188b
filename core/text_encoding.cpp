/*
 * Tells UTF-8 data from code page 932 data and converts lines of the former to the latter. Both
 * decideEncoding overloads look for the byte-order mark first and otherwise rest on scanUtf8,
 * which stops at the first malformed sequence. The mark has to come off through withoutBom before
 * utf8LineToCp932 gets the first line, or it is reported as a character that cannot be held.
 */
#include "core/text_encoding.h"

#include <cstdint>
#include <cstdio>
#include <vector>

#include "platform/platform.h"

namespace bw::csv {

namespace {

bool startsWithBom(std::string_view bytes) { return bytes.substr(0, kUtf8Bom.size()) == kUtf8Bom; }

// "U+1F600" for a code point; "bytes that are not UTF-8" for -1.
std::string describe(int32_t codePoint) {
    if (codePoint < 0) return "bytes that are not UTF-8";
    char text[16];
    std::snprintf(text, sizeof text, "U+%04X", static_cast<unsigned>(codePoint));
    return text;
}

}  // namespace

Utf8Scan scanUtf8(std::string_view bytes) {
    Utf8Scan scan;
    size_t i = 0;
    while (i < bytes.size()) {
        const auto lead = static_cast<unsigned char>(bytes[i]);
        if (lead < 0x80) {
            ++i;
            continue;
        }
        size_t want = 0;
        uint32_t cp = 0;
        uint32_t least = 0;
        // C0 and C1 could only start overlong two-byte forms and F5 upwards only values past
        // U+10FFFF, so they fall to the invalid branch, as do stray trail bytes 80..BF.
        if (lead >= 0xC2 && lead <= 0xDF) {
            want = 2, cp = lead & 0x1Fu, least = 0x80;
        } else if (lead >= 0xE0 && lead <= 0xEF) {
            want = 3, cp = lead & 0x0Fu, least = 0x800;
        } else if (lead >= 0xF0 && lead <= 0xF4) {
            want = 4, cp = lead & 0x07u, least = 0x10000;
        } else {
            scan.valid = false;
            return scan;
        }
        if (bytes.size() - i < want) {
            scan.valid = false;
            return scan;
        }
        for (size_t k = 1; k < want; ++k) {
            const auto c = static_cast<unsigned char>(bytes[i + k]);
            if ((c & 0xC0) != 0x80) {
                scan.valid = false;
                return scan;
            }
            // Each trail byte adds six bits: EF BC 9F goes 0xF, 0x3FC, 0xFF1F.
            cp = (cp << 6) | (c & 0x3Fu);
        }
        // The lead byte alone does not rule these out: E0 80 80 gives 0, below its least of 0x800,
        // and F4 90 80 80 gives 0x110000.
        if (cp < least || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) {
            scan.valid = false;
            return scan;
        }
        scan.multiByte = true;
        i += want;
    }
    return scan;
}

Encoding decideEncoding(std::string_view bytes) {
    if (startsWithBom(bytes)) return Encoding::Utf8;
    const Utf8Scan scan = scanUtf8(bytes);
    return scan.valid && scan.multiByte ? Encoding::Utf8 : Encoding::Cp932;
}

Encoding decideEncoding(std::span<const std::string> lines) {
    if (!lines.empty() && startsWithBom(lines.front())) return Encoding::Utf8;
    bool multiByte = false;
    for (const std::string& line : lines) {
        const Utf8Scan scan = scanUtf8(line);
        // One malformed line settles the whole file, even after lines that held valid multi-byte
        // characters.
        if (!scan.valid) return Encoding::Cp932;
        multiByte = multiByte || scan.multiByte;
    }
    return multiByte ? Encoding::Utf8 : Encoding::Cp932;
}

std::string_view withoutBom(std::string_view firstLine) {
    if (startsWithBom(firstLine)) firstLine.remove_prefix(kUtf8Bom.size());
    return firstLine;
}

std::string utf8LineToCp932(std::string_view line, std::string& problem) {
    problem.clear();
    std::vector<int32_t> unheld;
    std::string text = pf::utf8ToCp932(std::string(line), std::string(kUnheldMark), &unheld);
    if (unheld.empty()) return text;
    // Each code point once, in the order met.
    std::vector<int32_t> named;
    for (const int32_t codePoint : unheld) {
        bool seen = false;
        // A linear search keeps the order met; -1 counts as one value, so several malformed
        // sequences are named once.
        for (const int32_t n : named) seen = seen || n == codePoint;
        if (!seen) named.push_back(codePoint);
    }
    problem = "not in code page 932, read as \"？\":";
    for (size_t k = 0; k < named.size(); ++k) problem += (k == 0 ? " " : ", ") + describe(named[k]);
    return text;
}

}  // namespace bw::csv
