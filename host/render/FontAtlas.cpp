/*
 * Bakes a font into one texture and answers lookups of glyph quads by code point. The constructor
 * reads the file, packs the glyphs of a few code point ranges into a pixel buffer, converts the
 * packed boxes to quads and uploads the pixels; afterwards nothing changes. Creating and
 * destroying an atlas both need a current GL context. The steps that throw come before the texture
 * is created, so a failed bake leaves none behind.
 */
#include "host/render/FontAtlas.h"

#include <stb_rect_pack.h>
#include <stb_truetype.h>

#include <fstream>
#include <iterator>
#include <stdexcept>
#include <string>

#include "host/render/FontFiles.h"

namespace host {
namespace {

constexpr int AtlasSize = 1024;

struct BakedRange {
    char32_t first;
    int count;
};
// First code point and count: {0x20, 95} covers 0x20 to 0x7E. The range holding '?' must stay,
// since Glyph falls back to it.
constexpr BakedRange BakedRanges[] = {{0x20, 95}, {0xA0, 96}, {0x400, 96}, {0x2026, 1}};

std::vector<unsigned char> ReadFile(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    if (!in) throw std::runtime_error("cannot read the font " + file.string());
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

}  // namespace

std::filesystem::path FontAtlas::DefaultFontPath() {
    return FindFontFile(false);
}
std::filesystem::path FontAtlas::DefaultBoldFontPath() {
    return FindFontFile(true);
}

FontAtlas::FontAtlas(const std::filesystem::path& fontFile) {
    std::vector<unsigned char> font = ReadFile(fontFile);
    stbtt_fontinfo info;
    // info keeps pointing into the font bytes, so the vector must outlive its use.
    if (!stbtt_InitFont(&info, font.data(), stbtt_GetFontOffsetForIndex(font.data(), 0)))
        throw std::runtime_error("not a TrueType font: " + fontFile.string());
    int ascent = 0, descent = 0, gap = 0;
    stbtt_GetFontVMetrics(&info, &ascent, &descent, &gap);
    _ascent = static_cast<float>(ascent) * stbtt_ScaleForPixelHeight(&info, BakedPixelHeight);

    std::vector<unsigned char> pixels(AtlasSize * AtlasSize);
    std::vector<stbtt_packedchar> packed;
    for (const BakedRange& range : BakedRanges) {
        // Offsets, not pointers, because resize may move the array; they come out as 0, 95, 191
        // and 287.
        _ranges.push_back({range.first, range.count, packed.size()});
        packed.resize(packed.size() + static_cast<std::size_t>(range.count));
    }
    std::vector<stbtt_pack_range> packRanges;
    for (const Range& range : _ranges)
        packRanges.push_back({BakedPixelHeight, static_cast<int>(range.first), nullptr, range.count,
                              packed.data() + range.offset, 0, 0});
    stbtt_pack_context context;
    // The one pixel of padding keeps linear filtering from picking up neighbouring glyphs.
    bool ok = stbtt_PackBegin(&context, pixels.data(), AtlasSize, AtlasSize, 0, 1, nullptr);
    if (ok) {
        stbtt_PackSetOversampling(&context, 2, 2);
        ok = stbtt_PackFontRanges(&context, font.data(), 0, packRanges.data(),
                                  static_cast<int>(packRanges.size()));
        stbtt_PackEnd(&context);
    }
    if (!ok) throw std::runtime_error("the font does not fit its atlas: " + fontFile.string());

    for (std::size_t i = 0; i < packed.size(); ++i) {
        float x = 0.0f, y = 0.0f;
        stbtt_aligned_quad q;
        // The call advances x, so the pen restarts at 0 for each glyph.
        stbtt_GetPackedQuad(packed.data(), AtlasSize, AtlasSize, static_cast<int>(i), &x, &y, &q,
                            0);
        // stb's y grows downward, so y is negated and top and bottom swap, in v as well: y0 = -30,
        // y1 = 5 becomes -5 to 30.
        _glyphs.push_back(
            {{q.x0, -q.y1}, {q.x1, -q.y0}, {q.s0, q.t1}, {q.s1, q.t0}, packed[i].xadvance});
    }

    glGenTextures(1, &_texture);
    glBindTexture(GL_TEXTURE_2D, _texture);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_R8, AtlasSize, AtlasSize, 0, GL_RED, GL_UNSIGNED_BYTE,
                 pixels.data());
    // GL's default minifying filter expects mipmaps, and only level 0 is uploaded.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 4);
}

FontAtlas::~FontAtlas() {
    glDeleteTextures(1, &_texture);
}

// U+0416 lies 22 into the range at offset 191, giving glyph 213.
const GlyphQuad& FontAtlas::Glyph(char32_t codePoint) const {
    for (const Range& range : _ranges)
        if (codePoint >= range.first &&
            codePoint < range.first + static_cast<char32_t>(range.count))
            return _glyphs[range.offset + (codePoint - range.first)];
    return Glyph(U'?');
}

}  // namespace host
