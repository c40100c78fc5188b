// Reading the replay driver's state dumps in tests: a small JSON reader
// with lookups by key and index, e.g. json["field"]["leader"]["x"].integer().
//
// Lookups are strict: a key or index that is not there, or a value read as
// the wrong kind (a text as a number, a missing flag as false), fails the
// test with the value's path, so a field renamed or dropped by the dump is
// never read as 0 or false. Ask has() first where a value may be absent.
#pragma once

#include <cstdlib>
#include <fstream>
#include <iterator>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

namespace bw {

class Json {
public:
    enum class Kind { Null, Bool, Number, Text, Array, Object };

    // A text that is not one JSON value fails the test.
    static Json parse(const std::string& text, const std::string& name = "the state") {
        size_t at = 0;
        Json value = read(text, at, name);
        skip(text, at);
        if (value.kind_ == Kind::Null || at != text.size())
            ADD_FAILURE() << name << " is not JSON (stopped at byte " << at << " of " << text.size() << ")";
        return value;
    }

    Kind kind() const { return kind_; }
    const std::string& path() const { return path_; }
    bool has(const std::string& key) const { return object_.count(key) != 0; }
    const Json& operator[](const std::string& key) const {
        auto it = object_.find(key);
        if (it != object_.end()) return *it->second;
        if (this != &missing()) {
            if (kind_ == Kind::Object) {
                ADD_FAILURE() << path_ << " has no \"" << key << "\"";
            } else {
                ADD_FAILURE() << path_ << " is not an object (looking up \"" << key << "\")";
            }
        }
        return missing();
    }
    const Json& operator[](size_t index) const {
        if (index < array_.size()) return *array_[index];
        if (this != &missing())
            ADD_FAILURE() << path_ << (kind_ == Kind::Array ? " has no element " : " is not an array (looking up ")
                          << index << (kind_ == Kind::Array ? "" : ")");
        return missing();
    }
    // Elements of an array, members of an object.
    size_t size() const {
        if (!expect(kind_ == Kind::Array || kind_ == Kind::Object, "an array or object")) return 0;
        return kind_ == Kind::Array ? array_.size() : object_.size();
    }
    double num() const { return expect(kind_ == Kind::Number, "a number") ? number_ : 0; }
    long long integer() const { return static_cast<long long>(num()); }
    bool flag() const { return expect(kind_ == Kind::Bool, "true or false") && flag_; }
    const std::string& str() const {
        static const std::string none = "<not a text>";
        return expect(kind_ == Kind::Text, "a text") ? text_ : none;
    }

private:
    // What a failed lookup gives: reading it adds no second failure.
    static const Json& missing() {
        static const Json none;
        return none;
    }
    bool expect(bool ok, const char* what) const {
        if (!ok && this != &missing()) ADD_FAILURE() << path_ << " is not " << what;
        return ok;
    }
    static void skip(const std::string& s, size_t& at) {
        while (at < s.size() && (s[at] == ' ' || s[at] == '\n' || s[at] == '\r' || s[at] == '\t')) ++at;
    }
    static std::string readText(const std::string& s, size_t& at) {
        std::string out;
        ++at;  // the opening quote
        while (at < s.size() && s[at] != '"') {
            if (s[at] == '\\' && at + 1 < s.size()) {
                const char c = s[++at];
                if (c == 'n') {
                    out += '\n';
                } else if (c == 't') {
                    out += '\t';
                } else if (c == 'r') {
                    out += '\r';
                } else if (c == 'u') {
                    out += static_cast<char>(std::strtol(s.substr(at + 1, 4).c_str(), nullptr, 16));
                    at += 4;
                } else {
                    out += c;
                }
                ++at;
            } else {
                out += s[at++];
            }
        }
        ++at;  // the closing quote
        return out;
    }
    static Json read(const std::string& s, size_t& at, const std::string& path) {
        Json v;
        v.path_ = path;
        skip(s, at);
        if (at >= s.size()) return v;
        const char c = s[at];
        if (c == '{') {
            v.kind_ = Kind::Object;
            ++at;
            skip(s, at);
            while (at < s.size() && s[at] == '"') {
                const std::string key = readText(s, at);
                skip(s, at);
                if (at >= s.size() || s[at] != ':') return Json{};
                ++at;
                v.object_[key] = std::make_shared<Json>(read(s, at, path + "." + key));
                skip(s, at);
                if (at < s.size() && s[at] == ',') ++at;
                skip(s, at);
            }
            if (at >= s.size() || s[at] != '}') return Json{};
            ++at;
        } else if (c == '[') {
            v.kind_ = Kind::Array;
            ++at;
            skip(s, at);
            while (at < s.size() && s[at] != ']') {
                const size_t before = at;
                v.array_.push_back(std::make_shared<Json>(read(s, at, path + "." + std::to_string(v.array_.size()))));
                if (at == before) return Json{};
                skip(s, at);
                if (at < s.size() && s[at] == ',') ++at;
                skip(s, at);
            }
            if (at >= s.size()) return Json{};
            ++at;
        } else if (c == '"') {
            v.kind_ = Kind::Text;
            v.text_ = readText(s, at);
        } else if (s.compare(at, 4, "true") == 0 || s.compare(at, 5, "false") == 0) {
            v.kind_ = Kind::Bool;
            v.flag_ = s[at] == 't';
            at += v.flag_ ? 4 : 5;
        } else if (s.compare(at, 4, "null") == 0) {
            at += 4;
        } else {
            char* end = nullptr;
            v.number_ = std::strtod(s.c_str() + at, &end);
            if (end == s.c_str() + at) return Json{};
            v.kind_ = Kind::Number;
            at = static_cast<size_t>(end - s.c_str());
        }
        return v;
    }

    Kind kind_ = Kind::Null;
    double number_ = 0;
    bool flag_ = false;
    std::string text_;
    std::string path_;
    std::vector<std::shared_ptr<Json>> array_;
    std::map<std::string, std::shared_ptr<Json>> object_;
};

// A state dump written by the replay driver (a missing or broken file fails
// the test).
inline Json readState(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        ADD_FAILURE() << "no state file " << path;
        return Json::parse("{}", path);
    }
    return Json::parse(std::string(std::istreambuf_iterator<char>(in), {}), path);
}

}  // namespace bw
