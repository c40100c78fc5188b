// bw-cp932src IN OUT: copies a C++ source file, writing the non-ASCII text of
// its plain string literals as code page 932 bytes in octal escapes.
//
// The game keeps its own Japanese texts in code page 932, as the data files
// and save slots do. The sources are UTF-8 so that people can read them; this
// step turns "はい" into "\202\315\202\242" before the compiler sees it, so
// any C++20 compiler builds the same bytes, whatever execution character sets
// it offers. Comments, u8/u/U/L literals and character literals are copied
// as they are; a raw string literal with non-ASCII text is an error (escapes
// mean nothing there). Lines keep their numbers.
#include <iconv.h>

#include <cctype>
#include <cerrno>
#include <cstdio>
#include <fstream>
#include <iostream>
#include <iterator>
#include <sstream>
#include <string>

namespace {

struct Failure {
    int line;
    std::string message;
};

std::string toCp932(const std::string& utf8, int line) {
    iconv_t cd = iconv_open("CP932", "UTF-8");
    if (cd == reinterpret_cast<iconv_t>(-1)) throw Failure{line, "iconv has no CP932"};
    std::string out(utf8.size() * 2 + 8, '\0');
    char* in = const_cast<char*>(utf8.data());
    size_t inLeft = utf8.size();
    char* dst = out.data();
    size_t outLeft = out.size();
    const size_t result = iconv(cd, &in, &inLeft, &dst, &outLeft);
    iconv_close(cd);
    if (result == static_cast<size_t>(-1))
        throw Failure{line, "text that code page 932 cannot hold: \"" + utf8 + "\""};
    out.resize(out.size() - outLeft);
    return out;
}

bool isIdentifierChar(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_';
}

std::string octal(unsigned char byte) {
    char buf[5];
    std::snprintf(buf, sizeof buf, "\\%03o", byte);
    return buf;
}

// Rewrites the body of a plain string literal: runs of non-ASCII bytes are
// converted and escaped; everything else (escapes included) stays.
std::string rewriteBody(const std::string& body, int line) {
    std::string out;
    size_t i = 0;
    while (i < body.size()) {
        const auto c = static_cast<unsigned char>(body[i]);
        if (c == '\\' && i + 1 < body.size()) {
            out += body.substr(i, 2);
            i += 2;
            continue;
        }
        if (c < 0x80) {
            out += body[i++];
            continue;
        }
        size_t end = i;
        while (end < body.size() && static_cast<unsigned char>(body[end]) >= 0x80) ++end;
        for (unsigned char b : toCp932(body.substr(i, end - i), line)) out += octal(b);
        i = end;
    }
    return out;
}

std::string convert(const std::string& src) {
    std::string out;
    out.reserve(src.size() + src.size() / 4);
    int line = 1;
    size_t i = 0;
    const size_t n = src.size();
    auto copyUntil = [&](size_t end) {
        for (size_t k = i; k < end; ++k)
            if (src[k] == '\n') ++line;
        out.append(src, i, end - i);
        i = end;
    };
    while (i < n) {
        const char c = src[i];
        if (c == '/' && i + 1 < n && src[i + 1] == '/') {
            size_t end = src.find('\n', i);
            copyUntil(end == std::string::npos ? n : end);
        } else if (c == '/' && i + 1 < n && src[i + 1] == '*') {
            size_t end = src.find("*/", i + 2);
            copyUntil(end == std::string::npos ? n : end + 2);
        } else if (c == '\'') {
            // A character literal (or a digit separator, which never has a
            // closing quote on the same token): copied as it is.
            if (i > 0 && isIdentifierChar(src[i - 1]) && std::isxdigit(static_cast<unsigned char>(src[i - 1]))) {
                // 1'000'000: a digit separator.
                copyUntil(i + 1);
                continue;
            }
            size_t k = i + 1;
            while (k < n && src[k] != '\'' && src[k] != '\n') k += src[k] == '\\' ? 2 : 1;
            copyUntil(k < n ? k + 1 : n);
        } else if (c == '"') {
            // The prefix: the identifier characters right before the quote.
            size_t p = i;
            while (p > 0 && isIdentifierChar(src[p - 1])) --p;
            const std::string prefix = src.substr(p, i - p);
            const bool raw = !prefix.empty() && prefix.back() == 'R';
            if (raw) {
                const size_t open = src.find('(', i);
                const std::string delim = ")" + src.substr(i + 1, open - i - 1) + "\"";
                const size_t end = src.find(delim, open);
                const size_t stop = end == std::string::npos ? n : end + delim.size();
                for (size_t k = i; k < stop; ++k)
                    if (static_cast<unsigned char>(src[k]) >= 0x80)
                        throw Failure{line, "a raw string literal with non-ASCII text"};
                copyUntil(stop);
                continue;
            }
            size_t k = i + 1;
            while (k < n && src[k] != '"' && src[k] != '\n') k += src[k] == '\\' ? 2 : 1;
            if (k >= n || src[k] != '"') throw Failure{line, "a string literal without its closing quote"};
            const std::string body = src.substr(i + 1, k - i - 1);
            if (prefix.empty() || prefix == "R") {
                out += '"';
                out += rewriteBody(body, line);
                out += '"';
                i = k + 1;
            } else {
                copyUntil(k + 1);  // u8, u, U, L: the compiler's own encodings
            }
        } else {
            if (c == '\n') ++line;
            out += c;
            ++i;
        }
    }
    return out;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 3) {
        std::cerr << "usage: bw-cp932src IN OUT\n";
        return 2;
    }
    std::ifstream in(argv[1], std::ios::binary);
    if (!in) {
        std::cerr << argv[1] << ": cannot read\n";
        return 1;
    }
    const std::string src((std::istreambuf_iterator<char>(in)), {});
    std::string converted;
    try {
        converted = convert(src);
    } catch (const Failure& f) {
        std::cerr << argv[1] << ":" << f.line << ": " << f.message << "\n";
        return 1;
    }
    // Unchanged output keeps its time stamp, so nothing recompiles for it.
    std::ifstream old(argv[2], std::ios::binary);
    if (old && std::string((std::istreambuf_iterator<char>(old)), {}) == converted) return 0;
    old.close();
    std::ofstream out(argv[2], std::ios::binary | std::ios::trunc);
    out << converted;
    if (!out) {
        std::cerr << argv[2] << ": cannot write\n";
        return 1;
    }
    return 0;
}
