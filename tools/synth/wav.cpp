/*
 * Converts between float samples and 16-bit PCM WAV files. Writing builds a fixed 44-byte mono
 * header and the sample bytes in a temporary file, which then takes the target's name. Both
 * reading functions go through one header parser: one returns just the parsed fields, the other
 * relies on the stream being left at the first sample and continues from there. Failures are
 * reported as exceptions, and nothing is shared between calls except the files themselves.
 */
#include "wav.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <stdexcept>

namespace bw::synth {

void writeWav(const std::string& path, const std::vector<float>& samples, int rate) {
    std::filesystem::path p(path);
    if (p.has_parent_path()) std::filesystem::create_directories(p.parent_path());
    std::string tmp = path + ".part";
    {
        std::ofstream f(tmp, std::ios::binary);
        if (!f) throw std::runtime_error("cannot write " + path);
        auto u32 = [&](uint32_t v) {
            char b[4] = {char(v & 0xff), char((v >> 8) & 0xff), char((v >> 16) & 0xff), char((v >> 24) & 0xff)};
            f.write(b, 4);
        };
        auto u16 = [&](uint16_t v) {
            char b[2] = {char(v & 0xff), char((v >> 8) & 0xff)};
            f.write(b, 2);
        };
        uint32_t dataBytes = static_cast<uint32_t>(samples.size() * 2);
        f.write("RIFF", 4);
        // The RIFF size leaves out its own 8-byte header: 4 for "WAVE", 24 for the fmt chunk and 8
        // for the data header make 36.
        u32(36 + dataBytes);
        f.write("WAVEfmt ", 8);
        u32(16);
        u16(1);
        u16(1);
        u32(static_cast<uint32_t>(rate));
        u32(static_cast<uint32_t>(rate) * 2);
        u16(2);
        u16(16);
        f.write("data", 4);
        u32(dataBytes);
        std::vector<char> buf(samples.size() * 2);
        for (size_t i = 0; i < samples.size(); ++i) {
            float s = std::clamp(samples[i], -1.0f, 1.0f);
            // Clamping first keeps the product within int16_t. For example, 0.5 gives 16383.5,
            // which rounds to 16384 and is stored low byte first as 00 40.
            int16_t v = static_cast<int16_t>(std::lround(s * 32767.0f));
            buf[2 * i] = static_cast<char>(v & 0xff);
            buf[2 * i + 1] = static_cast<char>((v >> 8) & 0xff);
        }
        f.write(buf.data(), static_cast<std::streamsize>(buf.size()));
        if (!f) throw std::runtime_error("cannot write " + path);
    }
    std::filesystem::rename(tmp, path);
}

namespace {

// Goes from the last byte down, so the first ends up lowest: 22 56 (hex) becomes 0x5622, or 22050.
uint32_t le(const unsigned char* b, int bytes) {
    uint32_t v = 0;
    for (int i = bytes - 1; i >= 0; --i) v = v << 8 | b[i];
    return v;
}

// Walks the RIFF chunks up to "data"; the stream is left at the samples.
WavInfo readHeader(std::ifstream& in, const std::string& path) {
    if (!in) throw std::runtime_error("cannot read " + path);
    unsigned char head[12];
    if (!in.read(reinterpret_cast<char*>(head), 12) || std::string(reinterpret_cast<char*>(head), 4) != "RIFF" ||
        std::string(reinterpret_cast<char*>(head) + 8, 4) != "WAVE")
        throw std::runtime_error(path + ": not a WAV file");
    WavInfo info;
    uint32_t format = 0, blockAlign = 0;
    unsigned char chunk[8];
    while (in.read(reinterpret_cast<char*>(chunk), 8)) {
        const std::string id(reinterpret_cast<char*>(chunk), 4);
        const uint32_t size = le(chunk + 4, 4);
        if (id == "fmt " && size >= 16) {
            unsigned char f[16];
            if (!in.read(reinterpret_cast<char*>(f), 16)) break;
            format = le(f, 2);
            info.channels = static_cast<int>(le(f + 2, 2));
            info.rate = static_cast<int>(le(f + 4, 4));
            blockAlign = le(f + 12, 2);
            info.bits = static_cast<int>(le(f + 14, 2));
            // Skips any fmt extension beyond the 16 bytes read; chunks are padded to even length,
            // so an odd size skips one more.
            in.seekg(size - 16 + (size & 1u), std::ios::cur);
        } else if (id == "data") {
            // Format is still 0 if no fmt chunk came first, so such a file is rejected too. 0xFFFE
            // is the extensible format tag.
            if ((format != 1 && format != 0xFFFE) || info.channels <= 0 || info.rate <= 0 || blockAlign == 0) break;
            info.frames = size / blockAlign;
            return info;
        } else {
            in.seekg(size + (size & 1u), std::ios::cur);
        }
    }
    throw std::runtime_error(path + ": not a PCM WAV file");
}

}  // namespace

WavInfo readWavInfo(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return readHeader(in, path);
}

std::vector<float> readWav(const std::string& path, int* rate) {
    std::ifstream in(path, std::ios::binary);
    const WavInfo info = readHeader(in, path);
    if (info.bits != 16) throw std::runtime_error(path + ": not 16-bit");
    const size_t channels = static_cast<size_t>(info.channels);
    std::vector<unsigned char> raw(static_cast<size_t>(info.frames) * channels * 2);
    if (!in.read(reinterpret_cast<char*>(raw.data()), static_cast<std::streamsize>(raw.size())))
        throw std::runtime_error(path + ": the samples are cut short");
    std::vector<float> out(static_cast<size_t>(info.frames));
    for (size_t f = 0; f < out.size(); ++f) {
        // The cast through int16_t restores the sign, so bytes FF FF count as -1, not 65535.
        // Averaging the channels keeps the mix in range.
        double sum = 0;
        for (size_t c = 0; c < channels; ++c)
            sum += static_cast<int16_t>(static_cast<uint16_t>(le(&raw[(f * channels + c) * 2], 2))) / 32768.0;
        out[f] = static_cast<float>(sum / static_cast<double>(channels));
    }
    if (rate) *rate = info.rate;
    return out;
}

}  // namespace bw::synth
