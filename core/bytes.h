// Little-endian byte images of the game's own files (the settings file and
// the save slots): integers of 32 bits, IEEE doubles, bytes, and text in
// fixed-size zero-padded fields.
#pragma once

#include <bit>
#include <cstdint>
#include <string>

namespace bw {

class ByteWriter {
public:
    void u8(uint8_t value) { out_.push_back(static_cast<char>(value)); }
    void i32(int32_t value) {
        const auto u = static_cast<uint32_t>(value);
        for (int i = 0; i < 4; ++i) u8(static_cast<uint8_t>((u >> (8 * i)) & 0xFF));
    }
    void f64(double value) {
        const uint64_t bits = std::bit_cast<uint64_t>(value);
        for (int i = 0; i < 8; ++i) u8(static_cast<uint8_t>((bits >> (8 * i)) & 0xFF));
    }
    // Exactly `size` bytes: the text as given (the caller keeps it within
    // size - 1 bytes), then zeros.
    void text(const std::string& text, size_t size) {
        const size_t kept = text.size() < size ? text.size() : size - 1;
        out_.append(text, 0, kept);
        out_.append(size - kept, '\0');
    }

    const std::string& bytes() const { return out_; }

private:
    std::string out_;
};

// Reads fields in order. The caller checks has(n) before reading n bytes.
class ByteReader {
public:
    explicit ByteReader(const std::string& bytes) : bytes_(bytes) {}
    size_t remaining() const { return bytes_.size() - pos_; }
    bool has(size_t n) const { return remaining() >= n; }
    uint8_t u8() { return static_cast<uint8_t>(bytes_[pos_++]); }
    int32_t i32() {
        uint32_t value = 0;
        for (int i = 0; i < 4; ++i) value |= static_cast<uint32_t>(u8()) << (8 * i);
        return static_cast<int32_t>(value);
    }
    double f64() {
        uint64_t bits = 0;
        for (int i = 0; i < 8; ++i) bits |= static_cast<uint64_t>(u8()) << (8 * i);
        return std::bit_cast<double>(bits);
    }
    // The next `size` bytes as they are.
    std::string raw(size_t size) {
        const std::string field = bytes_.substr(pos_, size);
        pos_ += size;
        return field;
    }
    // A fixed text field: up to the first zero, at most size - 1 bytes.
    std::string text(size_t size) {
        const std::string field = bytes_.substr(pos_, size);
        pos_ += size;
        size_t end = field.find('\0');
        if (end == std::string::npos || end > size - 1) end = size - 1;
        return field.substr(0, end);
    }

private:
    const std::string& bytes_;
    size_t pos_ = 0;
};

}  // namespace bw
