#pragma once
// Reading the drawn frame back and saving it as a PNG.
#include <cstdint>
#include <filesystem>
#include <vector>

namespace host {

struct Pixels {
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> rgba;  ///< rows top to bottom, 4 bytes a pixel
};

/// The bound framebuffer's colour, `width` × `height` from the bottom-left corner.
Pixels ReadFramebuffer(int width, int height);
/// Writes a PNG; returns false when the file cannot be written.
bool WritePng(const std::filesystem::path& file, const Pixels& pixels);

}  // namespace host
