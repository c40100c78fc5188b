#include "core/csv.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <limits>

#include "core/text_encoding.h"
#include "platform/platform.h"

namespace bw {

namespace csv {

namespace {

bool isDigit(char c) { return c >= '0' && c <= '9'; }
bool isBlank(char c) { return c == ' ' || c == '\t' || c == '\v' || c == '\f'; }


// The last byte of the text is a lead byte without its trail byte.
bool endsInsideCharacter(const std::string& text) {
    size_t i = 0;
    while (i < text.size()) i += pf::isCp932LeadByte(static_cast<unsigned char>(text[i])) ? 2 : 1;
    return i > text.size();
}

const std::string& emptyText() {
    static const std::string empty;
    return empty;
}

// Where reports go while the data checker runs; empty: standard error and
// the log.
ProblemSink& problemSink() {
    static ProblemSink sink;
    return sink;
}

}  // namespace

bool isSafeDataPath(const std::string& relativePath) {
    if (relativePath.empty() || relativePath[0] == '/' || relativePath[0] == '\\') return false;
    if (relativePath.find('\0') != std::string::npos) return false;
    size_t start = 0;
    while (start <= relativePath.size()) {
        size_t end = relativePath.find_first_of("/\\", start);
        if (end == std::string::npos) end = relativePath.size();
        if (relativePath.compare(start, end - start, "..") == 0) return false;
        start = end + 1;
    }
    return true;
}

std::string dataPath(const std::string& relativePath) {
    if (!isSafeDataPath(relativePath)) {
        if (!relativePath.empty())
            reportDataProblem("\"" + relativePath + "\" is not a path inside the data directory; it is not read");
        return {};
    }
    return capText(std::string(kDataDir) + relativePath, kTextBytes - 1);
}

std::vector<std::string> splitFields(const std::string& line) {
    std::vector<std::string> fields;
    size_t pos = 0;
    while (pos < line.size()) {
        if (line[pos] == ',') {
            ++pos;
            continue;
        }
        size_t end = line.find(',', pos);
        if (end == std::string::npos) end = line.size();
        fields.push_back(line.substr(pos, end - pos));
        pos = end;
    }
    return fields;
}

std::string firstField(const std::string& text) {
    // Leading commas are skipped, as everywhere in the data files.
    const size_t start = text.find_first_not_of(',');
    if (start == std::string::npos) return {};
    return text.substr(start, text.find(',', start) - start);
}

const std::string& fieldAt(std::span<const std::string> fields, size_t index) {
    return index < fields.size() ? fields[index] : emptyText();
}

bool isNull(const std::string& field) { return field == "NULL"; }

int32_t toInt(const std::string& field) {
    size_t i = 0;
    while (i < field.size() && isBlank(field[i])) ++i;
    bool negative = false;
    if (i < field.size() && (field[i] == '+' || field[i] == '-')) {
        negative = field[i] == '-';
        ++i;
    }
    // Accumulate as a negative number so that INT32_MIN is reachable.
    constexpr int64_t kLimit = static_cast<int64_t>(std::numeric_limits<int32_t>::max()) + 1;
    int64_t value = 0;
    for (; i < field.size() && isDigit(field[i]); ++i) {
        if (value < kLimit) value = value * 10 + (field[i] - '0');
    }
    if (value > kLimit) value = kLimit;
    if (negative) return static_cast<int32_t>(-value);
    return value >= kLimit ? std::numeric_limits<int32_t>::max() : static_cast<int32_t>(value);
}

int32_t toIntOrNull(const std::string& field, int32_t nullValue) {
    return isNull(field) ? nullValue : toInt(field);
}

double toFraction(const std::string& field) {
    // Only the plain decimal forms count as numbers (no "inf", "nan" or hex).
    size_t i = 0;
    while (i < field.size() && isBlank(field[i])) ++i;
    const size_t start = i;
    if (i < field.size() && (field[i] == '+' || field[i] == '-')) ++i;
    size_t digits = 0;
    while (i < field.size() && isDigit(field[i])) ++i, ++digits;
    if (i < field.size() && field[i] == '.') {
        ++i;
        while (i < field.size() && isDigit(field[i])) ++i, ++digits;
    }
    if (digits == 0) return 0.0;
    if (i < field.size() && (field[i] == 'e' || field[i] == 'E')) {
        size_t j = i + 1;
        if (j < field.size() && (field[j] == '+' || field[j] == '-')) ++j;
        if (j < field.size() && isDigit(field[j])) {
            while (j < field.size() && isDigit(field[j])) ++j;
            i = j;
        }
    }
    // Out-of-range values come back as +-infinity, which truncToInt clamps.
    return std::strtod(field.substr(start, i - start).c_str(), nullptr);
}

int32_t toTruncated(const std::string& field) { return truncToInt(toFraction(field)); }

int32_t truncToInt(double value) {
    if (std::isnan(value)) return 0;
    if (value >= 2147483647.0) return std::numeric_limits<int32_t>::max();
    if (value <= -2147483648.0) return std::numeric_limits<int32_t>::min();
    return static_cast<int32_t>(value);
}

int32_t saturatingAdd(int32_t a, int32_t b) {
    const int64_t sum = static_cast<int64_t>(a) + b;
    if (sum > std::numeric_limits<int32_t>::max()) return std::numeric_limits<int32_t>::max();
    if (sum < std::numeric_limits<int32_t>::min()) return std::numeric_limits<int32_t>::min();
    return static_cast<int32_t>(sum);
}

std::string capText(const std::string& text, int maxBytes) {
    size_t end = text.find('\0');
    if (end == std::string::npos) end = text.size();
    if (maxBytes < 0) maxBytes = 0;
    if (end <= static_cast<size_t>(maxBytes)) return text.substr(0, end);
    // Walk character by character so that a double-byte character is never cut.
    size_t kept = 0;
    while (kept < static_cast<size_t>(maxBytes)) {
        const size_t width = pf::isCp932LeadByte(static_cast<unsigned char>(text[kept])) ? 2 : 1;
        if (kept + width > static_cast<size_t>(maxBytes)) break;
        kept += width;
    }
    return text.substr(0, kept);
}

void reportDataProblem(const std::string& messageCp932) {
    if (const ProblemSink& sink = problemSink()) {
        sink(messageCp932);
        return;
    }
    std::fprintf(stderr, "%s\n", pf::cp932ToUtf8(messageCp932).c_str());
    pf::logError(messageCp932);
}

ProblemSink setProblemSink(ProblemSink sink) {
    ProblemSink before = std::move(problemSink());
    problemSink() = std::move(sink);
    return before;
}

DataFile::DataFile(const std::string& fullPath, int lineBytes)
    : path_(fullPath), lineBytes_(lineBytes) {
    const int handle = pf::openTextFile(path_);
    if (handle == 0) return;
    // Whole lines: the encoding is decided from all of the file, and a
    // UTF-8 line is cut to the line limit once it is code page 932.
    std::string line;
    while (pf::readTextLine(line, std::numeric_limits<int>::max(), handle) >= 0) lines_.push_back(std::move(line));
    pf::closeTextFile(handle);
    open_ = true;
    utf8_ = decideEncoding(lines_) == Encoding::Utf8;
}

DataFile DataFile::inDataDir(const std::string& relativePath, int lineBytes) {
    DataFile file(dataPath(relativePath), lineBytes);
    // An unsafe path is not opened; messages still name it.
    if (!file.isOpen()) file.path_ = capText(std::string(kDataDir) + relativePath, kTextBytes - 1);
    return file;
}

DataFile::~DataFile() = default;

DataFile::DataFile(DataFile&& other) noexcept
    : path_(std::move(other.path_)),
      open_(other.open_),
      utf8_(other.utf8_),
      lines_(std::move(other.lines_)),
      lineBytes_(other.lineBytes_),
      lineNumber_(other.lineNumber_) {
    other.open_ = false;
    other.lines_.clear();
}

void DataFile::close() {
    open_ = false;
    lines_.clear();
}

bool DataFile::readLine(std::string& line) {
    line.clear();
    if (!open_ || static_cast<size_t>(lineNumber_) >= lines_.size()) return false;
    std::string& text = lines_[static_cast<size_t>(lineNumber_)];
    ++lineNumber_;
    if (utf8_) {
        std::string problem;
        text = utf8LineToCp932(lineNumber_ == 1 ? withoutBom(text) : std::string_view(text), problem);
        if (!problem.empty()) reportDataProblem(where() + ": " + problem);
    }
    // A longer line is cut after lineBytes - 1 bytes; a double-byte
    // character cut there is dropped whole rather than left half.
    const size_t keep = lineBytes_ > 1 ? static_cast<size_t>(lineBytes_ - 1) : 0;
    if (text.size() > keep) text.resize(keep);
    line = std::move(text);
    if (static_cast<int>(line.size()) == lineBytes_ - 1 && endsInsideCharacter(line)) line.pop_back();
    return true;
}

bool DataFile::readFields(std::vector<std::string>& fields) {
    std::string line;
    if (!readLine(line)) {
        fields.clear();
        return false;
    }
    fields = splitFields(line);
    return true;
}

bool DataFile::readRecord(std::vector<std::string>& fields) {
    int firstBlank = 0;
    while (readFields(fields)) {
        if (fields.empty()) {
            if (firstBlank == 0) firstBlank = lineNumber_;
            continue;
        }
        // A blank line between records is skipped, so every later row keeps
        // the number it would have without it only if the author meant it:
        // say where it was.
        if (firstBlank != 0) {
            reportDataProblem(path_ + " line " + std::to_string(firstBlank) +
                              ": blank line skipped; the rows after it move up");
        }
        return true;
    }
    return false;
}

std::string DataFile::where() const { return path_ + " line " + std::to_string(lineNumber_); }

}  // namespace csv

}  // namespace bw
