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

/// Calls visit(char32_t) for each code point of UTF-8 text, in order; a malformed byte becomes
/// U+FFFD.  Text is decoded as it is drawn, every frame, so no string is made.
template <class F>
void ForEachCodePoint(std::string_view text, F&& visit) {
    std::size_t i = 0;
    while (i < text.size()) {
        auto byte = static_cast<unsigned char>(text[i]);
        int length = byte < 0x80           ? 1
                     : (byte >> 5) == 0x6  ? 2
                     : (byte >> 4) == 0xE  ? 3
                     : (byte >> 3) == 0x1E ? 4
                                           : 0;
        if (length == 0 || i + static_cast<std::size_t>(length) > text.size()) {
            visit(U'\uFFFD');
            ++i;
            continue;
        }
        char32_t code = length == 1 ? byte : byte & (0x7F >> length);
        bool valid = true;
        for (int k = 1; k < length; ++k) {
            auto next = static_cast<unsigned char>(text[i + static_cast<std::size_t>(k)]);
            if ((next & 0xC0) != 0x80) valid = false;
            code = (code << 6) | (next & 0x3F);
        }
        visit(valid ? code : U'\uFFFD');
        i += valid ? static_cast<std::size_t>(length) : 1;
    }
}

}  // namespace host
