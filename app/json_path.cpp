/*
 * Finds one value in a JSON text by walking the text itself, without building a tree. lookUpJson
 * splits the path at its dots, and one Reader moves forward through the text: for each part it
 * steps over the values before the wanted one and stops in front of that value, where the next
 * part takes over. The position is the only state and never goes back, so the first step that
 * fails ends the lookup as Missing.
 */
#include "app/json_path.h"

#include <cstdlib>
#include <vector>

namespace bw {

namespace {

// Holds a reference, so the text must outlive the Reader. When take finds nothing it has passed
// only white space, but the larger methods may stop halfway through a value and cannot be retried
// from there.
class Reader {
public:
    explicit Reader(const std::string& text) : s_(text) {}

    void skipSpace() {
        while (at_ < s_.size() && (s_[at_] == ' ' || s_[at_] == '\n' || s_[at_] == '\r' || s_[at_] == '\t')) ++at_;
    }
    bool take(char c) {
        skipSpace();
        if (at_ < s_.size() && s_[at_] == c) {
            ++at_;
            return true;
        }
        return false;
    }
    char peek() {
        skipSpace();
        // The '\0' at the end of the text matches none of the characters callers test for, so they
        // need no separate end check.
        return at_ < s_.size() ? s_[at_] : '\0';
    }

    // A string at the reader; false when there is none.
    bool readString(std::string& out) {
        out.clear();
        if (!take('"')) return false;
        while (at_ < s_.size()) {
            const char c = s_[at_++];
            if (c == '"') return true;
            if (c != '\\') {
                out += c;
                continue;
            }
            // A backslash as the last character has nothing to escape, so the string is
            // unfinished.
            if (at_ >= s_.size()) return false;
            const char e = s_[at_++];
            switch (e) {
                case 'n': out += '\n'; break;
                case 't': out += '\t'; break;
                case 'r': out += '\r'; break;
                case 'b': out += '\b'; break;
                case 'f': out += '\f'; break;
                case 'u': {
                    if (at_ + 4 > s_.size()) return false;
                    const long code = std::strtol(s_.substr(at_, 4).c_str(), nullptr, 16);
                    at_ += 4;
                    appendUtf8(out, code);
                    break;
                }
                default: out += e;
            }
        }
        return false;
    }

    // A number, true, false or null as its text; false when there is none.
    bool readWord(std::string& out) {
        skipSpace();
        const size_t start = at_;
        // Stops in front of the delimiter without consuming it, so that the caller's take(',') or
        // closing bracket still finds it.
        while (at_ < s_.size()) {
            const char c = s_[at_];
            if (c == ',' || c == '}' || c == ']' || c == ' ' || c == '\n' || c == '\r' || c == '\t') break;
            ++at_;
        }
        out = s_.substr(start, at_ - start);
        return !out.empty();
    }

    // Steps over one value of any kind.
    bool skipValue(int depth = 0) {
        // Each nested object or array is one more recursive call; the limit keeps deeply nested
        // text from exhausting the stack.
        if (depth > 200) return false;
        const char c = peek();
        std::string ignored;
        if (c == '"') return readString(ignored);
        if (c == '{') {
            take('{');
            // The empty object is handled apart because the loop below demands a member at its
            // start and after each comma.
            if (take('}')) return true;
            do {
                if (!readString(ignored) || !take(':') || !skipValue(depth + 1)) return false;
            } while (take(','));
            return take('}');
        }
        if (c == '[') {
            take('[');
            if (take(']')) return true;
            do {
                if (!skipValue(depth + 1)) return false;
            } while (take(','));
            return take(']');
        }
        return readWord(ignored);
    }

    // Moves into the member `key` of the object at the reader.
    bool enterMember(const std::string& key) {
        if (!take('{')) return false;
        if (take('}')) return false;
        std::string name;
        do {
            // Once the colon is taken the reader stands before the member's value, which is where
            // a match must leave it. With duplicate keys the first one wins.
            if (!readString(name) || !take(':')) return false;
            if (name == key) return true;
            if (!skipValue()) return false;
        } while (take(','));
        return false;
    }

    // Moves into element `index` of the array at the reader.
    bool enterElement(size_t index) {
        if (!take('[')) return false;
        if (take(']')) return false;
        // For index 2 in [10, 20, 30] two values and their commas are stepped over, leaving the
        // reader before 30. Index 3 fails when no comma follows 30.
        for (size_t i = 0;; ++i) {
            if (i == index) return true;
            if (!skipValue()) return false;
            if (!take(',')) return false;
        }
    }

    // The number of elements of the array at the reader, -1 when it is not one.
    long long arrayLength() {
        if (!take('[')) return -1;
        if (take(']')) return 0;
        long long n = 0;
        do {
            if (!skipValue()) return -1;
            ++n;
        } while (take(','));
        // The count holds only if the array is closed, so a text cut off after "[1, 2" gives -1
        // and not 2.
        return take(']') ? n : -1;
    }

private:
    // Splits the code into groups of six bits behind a lead byte: 0xE9 becomes C3 A9, and 0x3042
    // becomes E3 81 82.
    static void appendUtf8(std::string& out, long code) {
        if (code < 0x80) {
            out += static_cast<char>(code);
        } else if (code < 0x800) {
            out += static_cast<char>(0xC0 | (code >> 6));
            out += static_cast<char>(0x80 | (code & 0x3F));
        } else {
            out += static_cast<char>(0xE0 | (code >> 12));
            out += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
            out += static_cast<char>(0x80 | (code & 0x3F));
        }
    }

    const std::string& s_;
    size_t at_ = 0;
};

// Empty parts are kept: "a..b" gives "a", "" and "b", and an empty part can match only an empty
// key.
std::vector<std::string> splitPath(const std::string& path) {
    std::vector<std::string> parts;
    size_t start = 0;
    while (true) {
        const size_t dot = path.find('.', start);
        parts.push_back(path.substr(start, dot == std::string::npos ? std::string::npos : dot - start));
        if (dot == std::string::npos) break;
        start = dot + 1;
    }
    return parts;
}

bool isIndex(const std::string& part) {
    // Nine digits at most, so that the largest index, 999999999, fits a 32-bit long in the atol
    // call of lookUpJson.
    if (part.empty() || part.size() > 9) return false;
    for (char c : part)
        if (c < '0' || c > '9') return false;
    return true;
}

}  // namespace

JsonLookup lookUpJson(const std::string& json, const std::string& path) {
    JsonLookup result;
    if (path.empty()) return result;
    Reader reader(json);
    const std::vector<std::string> parts = splitPath(path);
    for (size_t i = 0; i < parts.size(); ++i) {
        const std::string& part = parts[i];
        const char c = reader.peek();
        if (c == '{') {
            if (!reader.enterMember(part)) return result;
        } else if (c == '[') {
            // Only as the last part and on an array does "length" mean the count; in an object it
            // is looked up as an ordinary key.
            if (part == "length" && i + 1 == parts.size()) {
                const long long n = reader.arrayLength();
                if (n < 0) return result;
                result.kind = JsonLookup::Kind::Scalar;
                result.text = std::to_string(n);
                return result;
            }
            if (!isIndex(part) || !reader.enterElement(static_cast<size_t>(std::atol(part.c_str())))) return result;
        } else {
            return result;
        }
    }
    const char c = reader.peek();
    if (c == '{' || c == '[') {
        // Stepping over the whole container first makes one that is cut off come out as Missing.
        if (reader.skipValue()) result.kind = JsonLookup::Kind::Container;
        return result;
    }
    const bool ok = c == '"' ? reader.readString(result.text) : reader.readWord(result.text);
    // After a failed read text may hold the part read so far, so kind decides whether it counts.
    if (ok) result.kind = JsonLookup::Kind::Scalar;
    return result;
}

}  // namespace bw
