// The message splitter: a text (kept within 255 bytes) becomes at most eight
// lines, broken at ";" and after every maxChars characters. No text is lost
// (every line is the text that follows the previous one, up to a ";" or a
// full line), no double-byte character is cut, no line is longer than it
// may be, and ";;" leaves an empty line.
#include "core/csv.h"
#include "fuzz/harness.h"
#include "core/window.h"

namespace {

using namespace bw;

// Characters of a line; false when a ";" stands on its own in it.
bool countCharacters(const std::string& line, int& characters) {
    characters = 0;
    for (size_t i = 0; i < line.size(); ++characters) {
        if (line[i] == ';') return false;
        i += pf::isCp932LeadByte(static_cast<unsigned char>(line[i])) ? 2 : 1;
    }
    return true;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    // The splitter keeps 255 bytes of a text; longer inputs add nothing.
    if (size > 512) return 0;
    if (size < 1) return 0;
    // The first byte is the window's width in characters (0 or less: no wrapping).
    const int maxChars = static_cast<int8_t>(data[0]);
    const std::string text(reinterpret_cast<const char*>(data + 1), size - 1);

    MessageWindow window;
    prepareMessage(text, window, maxChars);
    const std::string& source = window.source;
    FUZZ_CHECK(source == csv::capText(text, 255), "the text is not kept within 255 bytes");
    FUZZ_CHECK(window.prepared, "not prepared");
    FUZZ_CHECK(window.lineCount >= 0 && window.lineCount <= kMessageLines, "line count");

    // Walk the text along the lines.
    size_t pos = !source.empty() && source[0] == ';' ? 1 : 0;  // a leading ";" breaks no line
    for (int k = 0; k < window.lineCount; ++k) {
        const std::string& line = window.lines[static_cast<size_t>(k)];
        FUZZ_CHECK(source.compare(pos, line.size(), line) == 0,
                   "line " + std::to_string(k) + " " + fuzz::show(line) + " is not the text at byte " +
                       std::to_string(pos) + " of " + fuzz::show(source));
        int characters = 0;
        FUZZ_CHECK(countCharacters(line, characters), "a ';' inside line " + fuzz::show(line));
        pos += line.size();
        FUZZ_CHECK(fuzz::isCharacterBoundary(source, pos), "line " + fuzz::show(line) + " cuts a character");
        const bool full = maxChars > 0 && characters == maxChars;
        if (maxChars > 0) FUZZ_CHECK(characters <= maxChars, "line longer than the window: " + fuzz::show(line));
        if (pos < source.size() && source[pos] == ';') {
            ++pos;  // the line's break
        } else if (pos < source.size()) {
            // Only a full line or a lone lead byte at the very end ends here.
            const bool loneLead = pos + 1 == source.size() && pf::isCp932LeadByte(static_cast<unsigned char>(source[pos]));
            FUZZ_CHECK(full || loneLead, "line " + fuzz::show(line) + " ends early in " + fuzz::show(source));
        }
    }
    // With room left in the window, the lines hold all of the text (a lead
    // byte without its trail byte at the very end is no character).
    if (window.lineCount < kMessageLines) {
        const size_t rest = source.size() - std::min(pos, source.size());
        const bool loneLead = rest == 1 && pf::isCp932LeadByte(static_cast<unsigned char>(source.back()));
        FUZZ_CHECK(rest == 0 || loneLead, "text lost after line " + std::to_string(window.lineCount) + ": " +
                                              fuzz::show(source.substr(pos)));
    }
    for (int k = window.lineCount; k < kMessageLines; ++k)
        FUZZ_CHECK(window.lines[static_cast<size_t>(k)].empty(), "a line beyond the count");

    // Prepared once per text: another text changes nothing until cleared.
    const MessageWindow before = window;
    prepareMessage("other;text", window, maxChars);
    FUZZ_CHECK(window.lines == before.lines && window.lineCount == before.lineCount, "prepared twice");
    clearMessage(window);
    prepareMessage(text, window, maxChars);
    FUZZ_CHECK(window.lines == before.lines && window.lineCount == before.lineCount, "not the same lines again");
    return 0;
}
