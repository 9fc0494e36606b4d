/*
 * Converts float frames to 16-bit samples and streams them to disk behind a 44-byte header. The
 * constructor writes that header with no frames counted, to hold its place; Write appends samples
 * and counts frames, and the destructor goes back to overwrite the header with the final sizes.
 */
#include "host/audio/WavFile.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <stdexcept>
#include <vector>

#include "host/audio/SoundClip.h"

namespace host {
namespace {

constexpr int Channels = 2;
constexpr int BytesPerSample = 2;

void Put32(char* at, std::uint32_t value) {
    // Shifting out the low byte first gives little-endian order on every machine: 48000 is stored
    // as 80 BB 00 00.
    for (int i = 0; i < 4; ++i) at[i] = static_cast<char>((value >> (8 * i)) & 0xFF);
}

void Put16(char* at, std::uint16_t value) {
    at[0] = static_cast<char>(value & 0xFF);
    at[1] = static_cast<char>(value >> 8);
}

}  // namespace

std::int16_t ToPcm16(float sample) {
    // Clamping comes first because a float outside the target's range has no defined conversion.
    // 0.5 becomes 16384 and -1 becomes -32767, so the scale is symmetric.
    float scaled = std::round(std::clamp(sample, -1.0f, 1.0f) * 32767.0f);
    return static_cast<std::int16_t>(scaled);
}

WavFile::WavFile(const std::filesystem::path& file)
    : _path(file), _out(file, std::ios::binary | std::ios::trunc) {
    if (!_out) throw AudioOutError("cannot write the audio output " + file.string());
    WriteHeader();
}

WavFile::~WavFile() {
    _out.seekp(0);
    WriteHeader();
}

void WavFile::WriteHeader() {
    std::array<char, 44> header{};
    auto dataBytes = static_cast<std::uint32_t>(_frames * Channels * BytesPerSample);
    std::copy_n("RIFF", 4, header.data());
    // The file size less its first 8 bytes: 48000 frames make 192000 data bytes and 192036 here.
    Put32(header.data() + 4, 36 + dataBytes);
    std::copy_n("WAVEfmt ", 8, header.data() + 8);
    Put32(header.data() + 16, 16);
    Put16(header.data() + 20, 1);  // PCM
    Put16(header.data() + 22, Channels);
    Put32(header.data() + 24, AudioSampleRate);
    Put32(header.data() + 28, AudioSampleRate * Channels * BytesPerSample);
    Put16(header.data() + 32, Channels * BytesPerSample);
    Put16(header.data() + 34, 8 * BytesPerSample);
    std::copy_n("data", 4, header.data() + 36);
    Put32(header.data() + 40, dataBytes);
    _out.write(header.data(), header.size());
    _out.flush();
}

void WavFile::Write(const float* stereo, int frames) {
    std::vector<char> bytes(static_cast<std::size_t>(frames) * Channels * BytesPerSample);
    for (int i = 0; i < frames * Channels; ++i)
        Put16(bytes.data() + 2 * i, static_cast<std::uint16_t>(ToPcm16(stereo[i])));
    _out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    _frames += frames;
}

}  // namespace host
