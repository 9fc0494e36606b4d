/*
 * Stores texels as bytes in one row-by-row array and converts them to and from float colours at
 * the edges. Block reads and writes go through the single-texel calls, after one check of the
 * whole block. Writing does not move the version, so a caller must call Apply after its changes
 * for a renderer to notice them.
 */
#include "host/graphics/Texture.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>
#include <string>

namespace host {

namespace {

// Clamping comes before rounding, so the result fits a byte: 0.5 becomes 128, and 1.7 becomes 255.
std::uint8_t ToByte(float channel) {
    return static_cast<std::uint8_t>(std::lround(std::clamp(channel, 0.0f, 1.0f) * 255.0f));
}

}  // namespace

Texture::Texture(int width, int height) : _width(width), _height(height) {
    // Tested before the allocation, where a negative size would turn into a huge unsigned one.
    if (width <= 0 || height <= 0)
        throw std::invalid_argument("texture size must be positive, got " + std::to_string(width) +
                                    " x " + std::to_string(height));
    _rgba.assign(static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 4, 0);
}

void Texture::CheckBlock(int x, int y, int width, int height) const {
    // A block of zero width or height passes, even at the far edge.
    if (x < 0 || y < 0 || width < 0 || height < 0 || x + width > _width || y + height > _height)
        throw std::out_of_range("block " + std::to_string(width) + " x " + std::to_string(height) +
                                " at (" + std::to_string(x) + ", " + std::to_string(y) +
                                ") lies outside a " + std::to_string(_width) + " x " +
                                std::to_string(_height) + " texture");
}

std::size_t Texture::Offset(int x, int y) const {
    // Widened before multiplying so that large textures do not overflow int. In a texture 4 wide,
    // (1, 2) is texel 9, at byte 36.
    return (static_cast<std::size_t>(y) * static_cast<std::size_t>(_width) +
            static_cast<std::size_t>(x)) *
           4;
}

Color Texture::GetPixel(int x, int y) const {
    CheckBlock(x, y, 1, 1);
    const std::uint8_t* texel = &_rgba[Offset(x, y)];
    return Color(texel[0], texel[1], texel[2], texel[3]) / 255.0f;
}

void Texture::SetPixel(int x, int y, const Color& color) {
    CheckBlock(x, y, 1, 1);
    std::uint8_t* texel = &_rgba[Offset(x, y)];
    for (int channel = 0; channel < 4; ++channel) texel[channel] = ToByte(color[channel]);
}

std::vector<Color> Texture::GetPixels(int x, int y, int width, int height) const {
    CheckBlock(x, y, width, height);
    std::vector<Color> pixels;
    pixels.reserve(static_cast<std::size_t>(width) * static_cast<std::size_t>(height));
    // Rows run outermost, the same order SetPixels consumes, so a block read here can be written
    // back unchanged.
    for (int row = 0; row < height; ++row)
        for (int column = 0; column < width; ++column)
            pixels.push_back(GetPixel(x + column, y + row));
    return pixels;
}

void Texture::SetPixels(int x, int y, int width, int height, const std::vector<Color>& pixels) {
    CheckBlock(x, y, width, height);
    // Checked before the first write, so a mismatch leaves the texture as it was.
    if (pixels.size() != static_cast<std::size_t>(width) * static_cast<std::size_t>(height))
        throw std::invalid_argument("expected " + std::to_string(width * height) + " pixels, got " +
                                    std::to_string(pixels.size()));
    std::size_t next = 0;
    for (int row = 0; row < height; ++row)
        for (int column = 0; column < width; ++column)
            SetPixel(x + column, y + row, pixels[next++]);
}

}  // namespace host
