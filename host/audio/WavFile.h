#pragma once
// Writes a 16-bit PCM WAV file of interleaved stereo float frames at AudioSampleRate.  The
// sizes in the header are filled in when the file is closed (on destruction).
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <stdexcept>

namespace host {

/// The audio file cannot be written.
class AudioOutError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

class WavFile {
public:
    /// Creates the file; throws AudioOutError when it cannot be written.
    explicit WavFile(const std::filesystem::path& file);
    ~WavFile();
    WavFile(const WavFile&) = delete;
    WavFile& operator=(const WavFile&) = delete;

    /// Appends `frames` stereo frames (-1 .. 1, clamped).
    void Write(const float* stereo, int frames);
    std::int64_t Frames() const { return _frames; }

private:
    void WriteHeader();

    std::filesystem::path _path;
    std::ofstream _out;
    std::int64_t _frames = 0;
};

/// Converts one sample of -1 .. 1 to 16-bit PCM (rounded, clamped).
std::int16_t ToPcm16(float sample);

}  // namespace host
