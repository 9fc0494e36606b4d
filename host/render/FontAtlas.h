#pragma once
// A font baked once into a single-channel texture atlas with stb_truetype: printable ASCII,
// Latin-1 and Cyrillic, so the game's English and Russian texts both show.
#include <epoxy/gl.h>

#include <filesystem>
#include <vector>

#include "host/math/Math.h"

namespace host {

/// One glyph's quad for text drawn with its baseline at the origin, y up, in baked pixels.
struct GlyphQuad {
    Vec2 min, max;      ///< corners relative to the pen position
    Vec2 uvMin, uvMax;  ///< texture coordinates (v grows downward in the atlas)
    float advance = 0.0f;
};

class FontAtlas {
public:
    static constexpr float BakedPixelHeight = 48.0f;

    /// Bakes the font file; throws std::runtime_error when it cannot be read or packed.
    explicit FontAtlas(const std::filesystem::path& fontFile);
    ~FontAtlas();
    FontAtlas(const FontAtlas&) = delete;
    FontAtlas& operator=(const FontAtlas&) = delete;

    /// The glyph of a code point; unknown code points give the glyph of '?'.
    const GlyphQuad& Glyph(char32_t codePoint) const;
    GLuint Texture() const { return _texture; }
    /// Ascent above the baseline, baked pixels.
    float Ascent() const { return _ascent; }

    /// The font the renderer uses (DejaVu Sans).
    static std::filesystem::path DefaultFontPath();
    static std::filesystem::path DefaultBoldFontPath();

private:
    struct Range {
        char32_t first;
        int count;
        std::size_t offset;  // into _glyphs
    };
    std::vector<Range> _ranges;
    std::vector<GlyphQuad> _glyphs;
    GLuint _texture = 0;
    float _ascent = 0.0f;
};

/// Splits UTF-8 text into code points; a malformed byte becomes U+FFFD.
std::u32string DecodeUtf8(std::string_view text);

}  // namespace host
