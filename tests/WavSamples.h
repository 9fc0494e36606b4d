#pragma once
// Reads back a 16-bit PCM WAV file as written by --audio-out, for tests that listen to a run.
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

struct WavSamples {
    bool valid = false;  ///< a 44-byte PCM header whose sizes match the file
    int channels = 0;
    int rate = 0;
    int bits = 0;
    std::vector<std::int16_t> samples;  ///< interleaved

    std::size_t Frames() const { return channels ? samples.size() / channels : 0; }
};

inline WavSamples ReadWav(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::vector<char> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    WavSamples wav;
    if (bytes.size() < 44) return wav;
    auto u32 = [&](std::size_t at) {
        std::uint32_t value;
        std::memcpy(&value, bytes.data() + at, 4);
        return value;
    };
    auto u16 = [&](std::size_t at) {
        std::uint16_t value;
        std::memcpy(&value, bytes.data() + at, 2);
        return value;
    };
    std::uint32_t dataBytes = u32(40);
    wav.valid = std::string(bytes.data(), 4) == "RIFF" &&
                std::string(bytes.data() + 8, 8) == "WAVEfmt " && u16(20) == 1 &&
                u32(4) == 36 + dataBytes && bytes.size() == 44 + dataBytes;
    wav.channels = u16(22);
    wav.rate = static_cast<int>(u32(24));
    wav.bits = u16(34);
    wav.samples.resize(dataBytes / 2);
    std::memcpy(wav.samples.data(), bytes.data() + 44, wav.samples.size() * 2);
    return wav;
}
