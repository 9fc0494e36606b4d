#include "host/ui/PngDecoder.h"

#include <climits>
#include <cstdint>

// Built without UBSan's nonnull check (host/CMakeLists.txt): the decoder copies zero bytes to a
// null buffer for an empty IDAT chunk, which is harmless but formally undefined.
#define STB_IMAGE_IMPLEMENTATION
#define STB_IMAGE_STATIC
#define STBI_ONLY_PNG
#define STBI_NO_STDIO
#define STBI_NO_LINEAR
#define STBI_NO_HDR
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wunused-function"
#pragma GCC diagnostic ignored "-Wsign-compare"
#pragma GCC diagnostic ignored "-Wimplicit-fallthrough"
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"
#include <stb_image.h>
#pragma GCC diagnostic pop

namespace host {
namespace {

constexpr std::string_view PngSignature = "\x89PNG\r\n\x1a\n";

std::uint32_t BigEndian(const char* bytes) {
    auto byte = [bytes](int i) {
        return static_cast<std::uint32_t>(static_cast<unsigned char>(bytes[i]));
    };
    return byte(0) << 24 | byte(1) << 16 | byte(2) << 8 | byte(3);
}

/// Whether every chunk up to IEND lies inside the bytes.  The decoder sets aside a chunk's
/// stated length before reading it, so a few bytes stating 2 GB would otherwise allocate 2 GB.
bool ChunksFit(std::string_view bytes) {
    constexpr std::size_t Framing = 12;  // length, type, CRC
    for (std::size_t at = PngSignature.size(); at + Framing <= bytes.size();) {
        std::uint32_t length = BigEndian(bytes.data() + at);
        if (length > bytes.size() - at - Framing) return false;
        bool last = bytes.substr(at + 4, 4) == "IEND";
        at += Framing + length;
        if (last) return true;
    }
    return false;
}

}  // namespace

bool DecodePng(std::string_view bytes, int maxSide, DecodedPng& out, std::string& why) {
    if (!bytes.starts_with(PngSignature)) {
        why = "not a PNG file (pictures must be PNG)";
        return false;
    }
    if (bytes.size() > INT_MAX) {
        why = "too large to decode";
        return false;
    }
    if (!ChunksFit(bytes)) {
        why = "a damaged PNG (a chunk runs past the end of the file, or there is no end chunk)";
        return false;
    }
    auto data = reinterpret_cast<const stbi_uc*>(bytes.data());
    int length = static_cast<int>(bytes.size());
    int width = 0, height = 0, channels = 0;
    // Checked before decoding: a small compressed file can unpack to gigabytes.
    if (stbi_info_from_memory(data, length, &width, &height, &channels) &&
        (width > maxSide || height > maxSide)) {
        why = "it is " + std::to_string(width) + " x " + std::to_string(height) +
              " pixels, larger than " + std::to_string(maxSide) + " on a side";
        return false;
    }
    unsigned char* pixels = stbi_load_from_memory(data, length, &width, &height, &channels, 4);
    if (!pixels) {
        const char* reason = stbi_failure_reason();
        why = reason ? reason : "unknown error";
        return false;
    }
    out.width = width;
    out.height = height;
    out.rgba.assign(pixels, pixels + static_cast<std::size_t>(width) * height * 4);
    stbi_image_free(pixels);
    return true;
}

}  // namespace host
