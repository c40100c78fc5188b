/*
 * Builds indented JSON in one growing string. Values and container openings pass through prefix(),
 * which takes comma, line break and indent from the stack of open containers. Begin calls push
 * onto that stack and end calls read and pop it, so they must be paired.
 */
#include "core/json.h"

#include <cmath>

#include <cstdio>

namespace bw {

namespace {
std::string quote(const std::string& s) {
    std::string r = "\"";
    // Unsigned, so UTF-8 bytes from 0x80 up are not taken for control characters and pass through
    // unchanged.
    for (unsigned char c : s) {
        switch (c) {
            case '"': r += "\\\""; break;
            case '\\': r += "\\\\"; break;
            case '\n': r += "\\n"; break;
            case '\r': r += "\\r"; break;
            case '\t': r += "\\t"; break;
            default:
                if (c < 0x20) {
                    char buf[8];
                    std::snprintf(buf, sizeof buf, "\\u%04x", c);
                    r += buf;
                } else {
                    r += static_cast<char>(c);
                }
        }
    }
    return r + "\"";
}
}  // namespace

void JsonWriter::prefix(const std::string& key) {
    // The outermost value has no container around it, so it gets no comma, line break or indent.
    if (!first_.empty()) {
        if (!first_.back()) out_ += ",";
        first_.back() = false;
        out_ += "\n" + std::string(first_.size() * 2, ' ');
    }
    if (!key.empty()) out_ += quote(key) + ": ";
}

void JsonWriter::beginObject(const std::string& key) {
    prefix(key);
    out_ += "{";
    // Pushed only after prefix(), which has to see the parent's flag and depth.
    first_.push_back(true);
}

void JsonWriter::endObject() {
    first_.pop_back();
    out_ += "\n" + std::string(first_.size() * 2, ' ') + "}";
    if (first_.empty()) out_ += "\n";
}

void JsonWriter::beginArray(const std::string& key) {
    prefix(key);
    out_ += "[";
    first_.push_back(true);
}

void JsonWriter::endArray() {
    // Read before the pop discards it; an empty array closes as [] on one line.
    const bool empty = first_.back();
    first_.pop_back();
    if (!empty) out_ += "\n" + std::string(first_.size() * 2, ' ');
    out_ += "]";
}

void JsonWriter::value(const std::string& key, long long number) {
    prefix(key);
    out_ += std::to_string(number);
}

void JsonWriter::value(const std::string& key, double number) {
    prefix(key);
    // JSON has no infinities and no not-a-number.
    if (!std::isfinite(number)) {
        out_ += "null";
        return;
    }
    char buf[64];
    // 17 significant digits let a double be read back exactly; 0.1 is written as
    // 0.10000000000000001.
    std::snprintf(buf, sizeof buf, "%.17g", number);
    out_ += buf;
}

void JsonWriter::value(const std::string& key, bool flag) {
    prefix(key);
    out_ += flag ? "true" : "false";
}

void JsonWriter::text(const std::string& key, const std::string& utf8) {
    prefix(key);
    out_ += quote(utf8);
}

void JsonWriter::element(long long number) { value("", number); }

void JsonWriter::elementText(const std::string& utf8) { text("", utf8); }

}  // namespace bw
