/*
 * Turns UTF-8 text into two textured triangles per glyph and draws them tinted, with the font
 * atlas as their coverage. Add walks the code points with a pen and appends to one vertex list,
 * AddOutline calls Add once per shifted copy, and Flush draws the list in queued order and then
 * empties it. Later text therefore covers earlier text, which is why an outline has to be queued
 * before its fill.
 */
#include "host/render/TextBatch.h"

#include <cmath>

namespace host {
namespace {

// Directions of the outline's copies: enough that a stroke's outline has no gaps at the
// radii labels use (a few pixels).
constexpr int OutlineCopies = 16;

const char* FragmentSource = R"(
in vec2 uv;
in vec4 tint;
uniform sampler2D atlas;
out vec4 fragColor;
void main() {
    fragColor = vec4(tint.rgb, tint.a * texture(atlas, uv).r);
}
)";

}  // namespace

TextBatch::TextBatch(const FontAtlas& font)
    : _font(font), _shader(ScreenVertexShader, FragmentSource) {}

void TextBatch::Add(std::string_view text, const Vec2& baseline, float pixelHeight,
                    const Color& color) {
    Add(text, baseline, pixelHeight, color, [](const Vec2& point) { return point; });
}

void TextBatch::Add(std::string_view text, const Vec2& baseline, float pixelHeight,
                    const Color& color, const std::function<Vec2(const Vec2&)>& place) {
    float scale = pixelHeight / FontAtlas::BakedPixelHeight;
    Vec2 pen = baseline;
    ForEachCodePoint(text, [&](char32_t code) {
        const GlyphQuad& g = _font.Glyph(code);
        // Only the corners go through `place`; the pen stays in the line's own plane, so a
        // projection never disturbs the spacing.
        Vec2 lo = pen + g.min * scale, hi = pen + g.max * scale;
        ScreenVertex a{place(lo), g.uvMin, color},
            b{place({hi.x, lo.y}), {g.uvMax.x, g.uvMin.y}, color};
        ScreenVertex c{place(hi), g.uvMax, color},
            d{place({lo.x, hi.y}), {g.uvMin.x, g.uvMax.y}, color};
        _vertices.insert(_vertices.end(), {a, b, c, a, c, d});
        pen.x += g.advance * scale;
    });
}

void TextBatch::AddOutline(std::string_view text, const Vec2& baseline, float pixelHeight,
                           const Color& color, float radius,
                           const std::function<Vec2(const Vec2&)>& place) {
    if (radius <= 0.0f || color.a <= 0.0f) return;
    for (int i = 0; i < OutlineCopies; ++i) {
        float angle = 6.28318530718f * static_cast<float>(i) / OutlineCopies;
        Vec2 shift = Vec2(std::cos(angle), std::sin(angle)) * radius;
        // Calling an empty std::function throws, so without a `place` the overload that supplies
        // the identity is used.
        if (place)
            Add(text, baseline + shift, pixelHeight, color, place);
        else
            Add(text, baseline + shift, pixelHeight, color);
    }
}

float TextBatch::Width(std::string_view text, float pixelHeight) const {
    float width = 0.0f;
    ForEachCodePoint(text, [&](char32_t code) { width += _font.Glyph(code).advance; });
    // Advances are in baked pixels, so the sum is scaled once here; Add scales each advance by the
    // same ratio, which keeps measured and drawn widths in step.
    return width * pixelHeight / FontAtlas::BakedPixelHeight;
}

void TextBatch::Flush(const Vec2& pixels) {
    if (_vertices.empty()) return;
    _buffer.Begin(_shader, pixels, _vertices);
    glUniform1i(_shader.Uniform("atlas"), 0);
    glBindTexture(GL_TEXTURE_2D, _font.Texture());
    glDrawArrays(GL_TRIANGLES, 0, static_cast<GLsizei>(_vertices.size()));
    _buffer.End();
    _vertices.clear();
}

}  // namespace host
