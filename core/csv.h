// Reading the game's comma-separated data files. Every data file under
// "Brasswillow/" follows the same rules:
//   - fields are separated by commas; a run of commas is one separator and a
//     leading comma is skipped, so an empty column cannot be written;
//   - "NULL" (exact, upper case) means "no value";
//   - integers are read by decimal prefix ("12abc" is 12, "abc" is 0);
//     character and enemy files read decimal fractions truncated toward zero.
#pragma once

#include <cstdint>
#include <functional>
#include <span>
#include <string>
#include <vector>

namespace bw {

namespace csv {

constexpr int kShortLineBytes = 256;  // buffer of most files
constexpr int kLongLineBytes = 512;   // buffer of the item and skill catalogs
constexpr int kTextBytes = 256;       // names, descriptions, paths: 255 + terminator
constexpr int kNameBytes = 64;        // character names: 63 + terminator

// The data directory every relative data path is read from.
inline constexpr const char* kDataDir = "Brasswillow/";

// A relative path that stays inside the data directory: not empty, not
// absolute, no ".." component.
bool isSafeDataPath(const std::string& relativePath);
// "Brasswillow/" + relative path, kept within 255 bytes; "" (nothing that can
// be opened) for a path that is not safe, which is reported.
std::string dataPath(const std::string& relativePath);

// Splits a line into its fields.
std::vector<std::string> splitFields(const std::string& line);

// The first field: the text up to the first comma after any leading commas
// (the whole text when there is none).
std::string firstField(const std::string& text);

// Field k (0-based) or "" when the line has fewer fields.
const std::string& fieldAt(std::span<const std::string> fields, size_t index);

bool isNull(const std::string& field);

// Decimal-prefix integer: optional blanks, optional sign, digits. Text that
// does not start with a number reads 0; values beyond int32 are clamped.
int32_t toInt(const std::string& field);
// As toInt, but "NULL" gives nullValue.
int32_t toIntOrNull(const std::string& field, int32_t nullValue = -1);
// Decimal-prefix fraction ("3.9", "-2.5e1"); text that does not start with a
// number reads 0.
double toFraction(const std::string& field);
// A decimal fraction truncated toward zero ("3.9" is 3, "-2.7" is -2).
int32_t toTruncated(const std::string& field);

// Truncation toward zero into int32, clamped at its limits; NaN gives 0.
int32_t truncToInt(double value);
// a + b without overflow (clamped at the int32 limits).
int32_t saturatingAdd(int32_t a, int32_t b);

// Keeps at most maxBytes bytes of code page 932 text, never splitting a
// double-byte character, and stops at an embedded zero byte.
std::string capText(const std::string& text, int maxBytes);

// Reports bad data (code page 932 text) on standard error and in the log.
void reportDataProblem(const std::string& messageCp932);
// While a sink is set, reports go to it instead (the data checker collects
// them); an empty sink sends them to standard error and the log again.
// Returns the sink set before.
using ProblemSink = std::function<void(const std::string& messageCp932)>;
ProblemSink setProblemSink(ProblemSink sink);

// One open text data file, closed when the object goes away. The file is
// read whole when it is opened and its encoding decided (see
// core/text_encoding.h): a UTF-8 file is converted to code page 932 line by
// line as it is read, each character code page 932 cannot hold reported
// with its line and read as "？".
class DataFile {
public:
    // Opens the path as given (from the working directory).
    explicit DataFile(const std::string& fullPath, int lineBytes = kShortLineBytes);
    // Opens "Brasswillow/" + relativePath.
    static DataFile inDataDir(const std::string& relativePath, int lineBytes = kShortLineBytes);

    ~DataFile();
    DataFile(DataFile&& other) noexcept;
    DataFile& operator=(DataFile&&) = delete;
    DataFile(const DataFile&) = delete;
    DataFile& operator=(const DataFile&) = delete;

    bool isOpen() const { return open_; }
    // Whether the file was decided UTF-8.
    bool isUtf8() const { return utf8_; }
    // The next line without its line break (at most lineBytes - 1 bytes; a
    // double-byte character cut by that limit is dropped whole);
    // false at the end of the file.
    bool readLine(std::string& line);
    // The next line split into fields; false at the end of the file.
    bool readFields(std::vector<std::string>& fields);
    // The next line that holds at least one field; false at the end.
    bool readRecord(std::vector<std::string>& fields);
    void close();

    const std::string& path() const { return path_; }
    // Number of the line read last (1 = first line), 0 before any.
    int lineNumber() const { return lineNumber_; }
    // "path line N" for messages about the line read last.
    std::string where() const;

private:
    std::string path_;
    bool open_ = false;
    bool utf8_ = false;
    std::vector<std::string> lines_;  // as in the file, without their line breaks
    int lineBytes_ = kShortLineBytes;
    int lineNumber_ = 0;
};

}  // namespace csv

}  // namespace bw
