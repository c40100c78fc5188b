// A data file in either encoding, as every reader gets it: the decision
// (byte-order mark, else valid UTF-8 with a multi-byte sequence, else code
// page 932) and the conversion of a UTF-8 file line by line. Whatever the
// bytes, every line read is within the line limit; a UTF-8 file gives
// well-formed code page 932 of whole characters; a code page 932 file is
// read byte for byte; a UTF-8 line with nothing reported is its text's whole
// conversion; the lines are those of the file, and every report names its
// file and a line the file has.
#include <string>
#include <vector>

#include "core/csv.h"
#include "core/text_encoding.h"
#include "fuzz/harness.h"
#include "platform/platform.h"

namespace {

using namespace bw;

constexpr const char* kPath = "data/utf8_data.csv";

// The file's lines as the line reader splits them: LF, CR LF, a CR at the
// end of the file; a CR elsewhere stays in its line.
std::vector<std::string> rawLines(const std::string& bytes) {
    std::vector<std::string> lines;
    std::string line;
    bool any = false;
    for (size_t i = 0; i < bytes.size(); ++i) {
        any = true;
        const char c = bytes[i];
        if (c == '\n') {
            if (!line.empty() && line.back() == '\r') line.pop_back();
            lines.push_back(line);
            line.clear();
            any = false;
        } else {
            line += c;
        }
    }
    if (any) {
        if (!line.empty() && line.back() == '\r') line.pop_back();
        lines.push_back(line);
    }
    return lines;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size > 16384) return 0;
    fuzz::inputFile(kPath, data, size);
    const std::string bytes(reinterpret_cast<const char*>(data), size);
    const bool utf8 = csv::decideEncoding(bytes) == csv::Encoding::Utf8;
    const std::vector<std::string> raw = rawLines(bytes);
    FUZZ_CHECK(static_cast<int>(raw.size()) == fuzz::countLines(data, size), "the lines of the file");

    for (const int lineBytes : {csv::kShortLineBytes, csv::kLongLineBytes, 8}) {
        std::vector<std::string> reports;
        const csv::ProblemSink before = csv::setProblemSink([&](const std::string& m) { reports.push_back(m); });
        csv::DataFile file = csv::DataFile::inDataDir(kPath, lineBytes);
        FUZZ_CHECK(file.isOpen(), "the file opens");
        FUZZ_CHECK(file.isUtf8() == utf8, "the file is read in the encoding decided from its bytes");
        std::vector<std::string> lines;
        std::string line;
        while (file.readLine(line)) lines.push_back(line);
        csv::setProblemSink(before);

        FUZZ_CHECK(lines.size() == raw.size(), "a line more or less than the file has");
        std::vector<bool> reported(raw.size() + 1, false);
        for (const std::string& r : reports) {
            const std::string prefix = std::string(csv::kDataDir) + kPath + " line ";
            FUZZ_CHECK(utf8 && r.compare(0, prefix.size(), prefix) == 0, "a report that names no line: " + fuzz::show(r));
            const int number = csv::toInt(r.substr(prefix.size()));
            FUZZ_CHECK(number >= 1 && number <= static_cast<int>(raw.size()), "a report of a line the file lacks");
            reported[static_cast<size_t>(number)] = true;
        }
        for (size_t k = 0; k < lines.size(); ++k) {
            const std::string& got = lines[k];
            FUZZ_CHECK(got.size() <= static_cast<size_t>(lineBytes - 1), "a line beyond the limit: " + fuzz::show(got));
            if (!utf8) {
                // Read as it is, cut at the limit (a lead byte cut there dropped).
                const std::string& whole = raw[k];
                FUZZ_CHECK(whole.compare(0, got.size(), got) == 0, "a code page 932 line changed: " + fuzz::show(got));
                FUZZ_CHECK(got.size() == whole.size() || got.size() + 2 >= static_cast<size_t>(lineBytes),
                           "a code page 932 line cut short");
                continue;
            }
            FUZZ_CHECK(fuzz::wellFormedCp932(got), "ill-formed code page 932 from UTF-8: " + fuzz::show(got));
            FUZZ_CHECK(fuzz::wholeCharacters(got), "a character cut at the limit: " + fuzz::show(got));
            std::string text = raw[k];
            if (k == 0) text = std::string(csv::withoutBom(text));
            if (!reported[k + 1]) {
                // Everything converted: the line is the whole conversion of
                // the file's text, as far as the limit lets it go.
                const std::string full = pf::utf8ToCp932(text);
                FUZZ_CHECK(full.compare(0, got.size(), got) == 0, "a UTF-8 line changed: " + fuzz::show(text));
                FUZZ_CHECK(got.size() == full.size() || got.size() + 2 >= static_cast<size_t>(lineBytes),
                           "a UTF-8 line cut short: " + fuzz::show(text));
            }
        }
    }
    return 0;
}
