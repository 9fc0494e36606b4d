#include "host/render/Screenshot.h"

#include <epoxy/gl.h>
#include <stb_image_write.h>

#include <algorithm>
#include <cstddef>

namespace host {

Pixels ReadFramebuffer(int width, int height) {
    Pixels pixels{width, height,
                  std::vector<std::uint8_t>(static_cast<std::size_t>(width) * height * 4)};
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, pixels.rgba.data());
    // Blending leaves the framebuffer's alpha below one in places; the picture itself is opaque.
    for (std::size_t i = 3; i < pixels.rgba.size(); i += 4) pixels.rgba[i] = 255;
    // GL rows run bottom to top; images run top to bottom.
    const std::size_t row = static_cast<std::size_t>(width) * 4;
    for (int y = 0; y < height / 2; ++y)
        std::swap_ranges(pixels.rgba.begin() + static_cast<std::ptrdiff_t>(y * row),
                         pixels.rgba.begin() + static_cast<std::ptrdiff_t>((y + 1) * row),
                         pixels.rgba.begin() + static_cast<std::ptrdiff_t>((height - 1 - y) * row));
    return pixels;
}

bool WritePng(const std::filesystem::path& file, const Pixels& pixels) {
    return stbi_write_png(file.string().c_str(), pixels.width, pixels.height, 4, pixels.rgba.data(),
                          pixels.width * 4) != 0;
}

}  // namespace host
