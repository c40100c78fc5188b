// A small JSON writer for the replay driver's state dumps.
#pragma once

#include <string>
#include <vector>

namespace bw {

class JsonWriter {
public:
    // Objects and arrays; a key is given for members of an object.
    void beginObject(const std::string& key = "");
    void endObject();
    void beginArray(const std::string& key = "");
    void endArray();
    void value(const std::string& key, long long number);
    void value(const std::string& key, int number) { value(key, static_cast<long long>(number)); }
    void value(const std::string& key, double number);
    void value(const std::string& key, bool flag);
    // Text already in UTF-8.
    void text(const std::string& key, const std::string& utf8);
    // Array elements.
    void element(long long number);
    void element(int number) { element(static_cast<long long>(number)); }
    void elementText(const std::string& utf8);

    const std::string& str() const { return out_; }

private:
    void prefix(const std::string& key);
    std::string out_;
    std::vector<bool> first_;  // per open container: no member written yet
};

}  // namespace bw
