#pragma once
// A texture kept as CPU pixels: width × height RGBA8 texels, origin at the bottom-left
// (x right, y up).  Apply() marks the pixels changed so a renderer can upload them again.
#include <cstdint>
#include <vector>

#include "host/math/Math.h"

namespace host {

enum class FilterMode { Point, Bilinear };

class Texture {
public:
    /// A transparent black texture; throws std::invalid_argument unless both sizes are > 0.
    Texture(int width, int height);

    int Width() const { return _width; }
    int Height() const { return _height; }
    FilterMode filterMode = FilterMode::Bilinear;

    /// The texel at (x, y); throws std::out_of_range outside the texture.
    Color GetPixel(int x, int y) const;
    /// Sets the texel at (x, y), each channel clamped to [0, 1] and stored in 8 bits.
    void SetPixel(int x, int y, const Color& color);
    /// The block of width × height texels at (x, y), rows from the bottom; throws outside.
    std::vector<Color> GetPixels(int x, int y, int width, int height) const;
    /// Writes a block of width × height texels at (x, y); throws outside or on a size mismatch.
    void SetPixels(int x, int y, int width, int height, const std::vector<Color>& pixels);

    /// Marks the pixels as changed (a renderer uploads again when the version moved).
    void Apply() { ++_version; }
    unsigned Version() const { return _version; }
    /// RGBA8 bytes, rows from the bottom.
    const std::vector<std::uint8_t>& Rgba() const { return _rgba; }

private:
    void CheckBlock(int x, int y, int width, int height) const;
    std::size_t Offset(int x, int y) const;

    int _width;
    int _height;
    std::vector<std::uint8_t> _rgba;
    unsigned _version = 0;
};

}  // namespace host
