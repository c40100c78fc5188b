// The rules every data file is read by: splitting a line into fields,
// numbers by decimal prefix, fractions truncated toward zero, sums that
// never overflow, and paths kept inside the data directory.
#include <algorithm>
#include <cmath>
#include <cstring>
#include <filesystem>
#include <limits>

#include "core/csv.h"
#include "fuzz/harness.h"

namespace {

using namespace bw;

bool blank(char c) { return c == ' ' || c == '\t' || c == '\v' || c == '\f'; }
bool digit(char c) { return c >= '0' && c <= '9'; }

// The decimal-prefix rule, reckoned apart from the game's own: optional
// blanks, an optional sign, digits; clamped to int32.
int64_t referenceInt(const std::string& text, size_t* digitsEnd) {
    size_t i = 0;
    while (i < text.size() && blank(text[i])) ++i;
    int sign = 1;
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) sign = text[i++] == '-' ? -1 : 1;
    int64_t value = 0;
    for (; i < text.size() && digit(text[i]); ++i) value = std::min<int64_t>(value * 10 + (text[i] - '0'), int64_t{1} << 40);
    *digitsEnd = i;
    return std::clamp<int64_t>(sign * value, std::numeric_limits<int32_t>::min(), std::numeric_limits<int32_t>::max());
}

int32_t referenceTrunc(double value) {
    if (std::isnan(value)) return 0;
    if (value >= 2147483647.0) return std::numeric_limits<int32_t>::max();
    if (value <= -2147483648.0) return std::numeric_limits<int32_t>::min();
    return static_cast<int32_t>(std::trunc(value));
}

void checkSplit(const std::string& line) {
    const std::vector<std::string> fields = csv::splitFields(line);
    // Every field is a maximal run of text between commas; runs of commas
    // and leading commas make no empty field.
    std::vector<std::string> expected;
    std::string run;
    for (char c : line) {
        if (c == ',') {
            if (!run.empty()) expected.push_back(run);
            run.clear();
        } else {
            run += c;
        }
    }
    if (!run.empty()) expected.push_back(run);
    FUZZ_CHECK(fields == expected, "fields of " + fuzz::show(line));
    FUZZ_CHECK(csv::firstField(line) == (fields.empty() ? std::string() : fields[0]), "first field");
    FUZZ_CHECK(csv::fieldAt(fields, fields.size()).empty(), "field beyond the line");
}

void checkNumbers(const std::string& text) {
    size_t digitsEnd = 0;
    const int64_t expected = referenceInt(text, &digitsEnd);
    FUZZ_CHECK(csv::toInt(text) == expected, "toInt " + fuzz::show(text));
    FUZZ_CHECK(csv::toIntOrNull(text, -7) == (text == "NULL" ? -7 : expected), "toIntOrNull");

    const double fraction = csv::toFraction(text);
    FUZZ_CHECK(!std::isnan(fraction), "toFraction gave NaN for " + fuzz::show(text));
    FUZZ_CHECK(csv::toTruncated(text) == referenceTrunc(fraction), "toTruncated " + fuzz::show(text));
    // A whole number reads the same either way.
    const bool whole = digitsEnd == text.size() ||
                       (text[digitsEnd] != '.' && text[digitsEnd] != 'e' && text[digitsEnd] != 'E');
    if (whole) FUZZ_CHECK(csv::toTruncated(text) == expected, "whole number read as a fraction " + fuzz::show(text));
}

void checkSums(const uint8_t* data, size_t size) {
    if (size < 8) return;
    int32_t a, b;
    std::memcpy(&a, data, 4);
    std::memcpy(&b, data + 4, 4);
    const int64_t sum = static_cast<int64_t>(a) + b;
    FUZZ_CHECK(csv::saturatingAdd(a, b) == std::clamp<int64_t>(sum, INT32_MIN, INT32_MAX), "saturatingAdd");
    double d;
    std::memcpy(&d, data, std::min<size_t>(size, 8));
    FUZZ_CHECK(csv::truncToInt(d) == referenceTrunc(d), "truncToInt");
}

void checkPath(const std::string& path) {
    const bool safe = csv::isSafeDataPath(path);
    if (safe) {
        // Inside the data directory however the path is read.
        FUZZ_CHECK(path.find('\0') == std::string::npos && path[0] != '/', "absolute or zero byte");
        const std::filesystem::path normal = (std::filesystem::path("Brasswillow") / path).lexically_normal();
        for (const std::filesystem::path& part : normal)
            FUZZ_CHECK(part != "..", "safe path leaves the data directory: " + fuzz::show(path));
        FUZZ_CHECK(*normal.begin() == "Brasswillow", "safe path leaves the data directory: " + fuzz::show(path));
    }
    const std::string full = csv::dataPath(path);
    if (!safe) {
        FUZZ_CHECK(full.empty(), "unsafe path made openable: " + fuzz::show(path));
    } else {
        FUZZ_CHECK(full.rfind(csv::kDataDir, 0) == 0, "data path outside the data directory");
        FUZZ_CHECK(full.size() <= 255 && full.find('\0') == std::string::npos, "data path beyond 255 bytes");
        FUZZ_CHECK(std::string(csv::kDataDir).append(path).rfind(full, 0) == 0, "data path is not the path");
        if (full.size() < std::strlen(csv::kDataDir) + path.size())
            FUZZ_CHECK(fuzz::isCharacterBoundary(std::string(csv::kDataDir) + path, full.size()),
                       "data path cuts a double-byte character");
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    // A line of a data file is at most 511 bytes.
    if (size > 512) return 0;
    fuzz::setUpScratchDir();  // dataPath reports unsafe paths to the log
    const std::string text(reinterpret_cast<const char*>(data), size);
    checkSplit(text);
    checkNumbers(text);
    for (const std::string& field : csv::splitFields(text)) checkNumbers(field);
    checkSums(data, size);
    checkPath(text);
    return 0;
}
