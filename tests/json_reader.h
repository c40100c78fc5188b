// Reading the replay driver's state dumps in tests: a small JSON reader
// with lookups by key and index, e.g. json["field"]["leader"]["x"].num().
#pragma once

#include <cstdlib>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace bw {

class Json {
public:
    enum class Kind { Null, Bool, Number, Text, Array, Object };

    static Json parse(const std::string& text) {
        size_t at = 0;
        Json value = read(text, at);
        return value;
    }

    Kind kind() const { return kind_; }
    bool has(const std::string& key) const { return object_.count(key) != 0; }
    // A missing key or index gives a null value.
    const Json& operator[](const std::string& key) const {
        auto it = object_.find(key);
        return it == object_.end() ? null() : *it->second;
    }
    const Json& operator[](size_t index) const { return index < array_.size() ? *array_[index] : null(); }
    size_t size() const { return kind_ == Kind::Array ? array_.size() : object_.size(); }
    double num() const { return number_; }
    long long integer() const { return static_cast<long long>(number_); }
    bool flag() const { return flag_; }
    const std::string& str() const { return text_; }

private:
    static const Json& null() {
        static const Json none;
        return none;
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
    static Json read(const std::string& s, size_t& at) {
        Json v;
        skip(s, at);
        if (at >= s.size()) return v;
        const char c = s[at];
        if (c == '{') {
            v.kind_ = Kind::Object;
            ++at;
            skip(s, at);
            while (at < s.size() && s[at] != '}') {
                skip(s, at);
                const std::string key = readText(s, at);
                skip(s, at);
                ++at;  // ':'
                v.object_[key] = std::make_shared<Json>(read(s, at));
                skip(s, at);
                if (at < s.size() && s[at] == ',') ++at;
                skip(s, at);
            }
            ++at;
        } else if (c == '[') {
            v.kind_ = Kind::Array;
            ++at;
            skip(s, at);
            while (at < s.size() && s[at] != ']') {
                v.array_.push_back(std::make_shared<Json>(read(s, at)));
                skip(s, at);
                if (at < s.size() && s[at] == ',') ++at;
                skip(s, at);
            }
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
            v.kind_ = Kind::Number;
            char* end = nullptr;
            v.number_ = std::strtod(s.c_str() + at, &end);
            at = static_cast<size_t>(end - s.c_str());
        }
        return v;
    }

    Kind kind_ = Kind::Null;
    double number_ = 0;
    bool flag_ = false;
    std::string text_;
    std::vector<std::shared_ptr<Json>> array_;
    std::map<std::string, std::shared_ptr<Json>> object_;
};

}  // namespace bw
