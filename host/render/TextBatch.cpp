#include "host/render/TextBatch.h"

#include <cstddef>

namespace host {
namespace {

const char* VertexSource = R"(
layout(location = 0) in vec2 position;
layout(location = 1) in vec2 uv;
layout(location = 2) in vec4 color;
uniform vec2 viewport;
out vec2 glyphUv;
out vec4 tint;
void main() {
    glyphUv = uv;
    tint = color;
    gl_Position = vec4(position / viewport * 2.0 - 1.0, 0.0, 1.0);
}
)";

const char* FragmentSource = R"(
in vec2 glyphUv;
in vec4 tint;
uniform sampler2D atlas;
out vec4 fragColor;
void main() {
    fragColor = vec4(tint.rgb, tint.a * texture(atlas, glyphUv).r);
}
)";

}  // namespace

TextBatch::TextBatch(const FontAtlas& font) : _font(font), _shader(VertexSource, FragmentSource) {
    glGenVertexArrays(1, &_vertexArray);
    glGenBuffers(1, &_vertexBuffer);
    glBindVertexArray(_vertexArray);
    glBindBuffer(GL_ARRAY_BUFFER, _vertexBuffer);
    auto attribute = [](GLuint slot, GLint size, std::size_t offset) {
        glEnableVertexAttribArray(slot);
        glVertexAttribPointer(slot, size, GL_FLOAT, GL_FALSE, sizeof(TextVertex),
                              reinterpret_cast<const void*>(offset));
    };
    attribute(0, 2, offsetof(TextVertex, position));
    attribute(1, 2, offsetof(TextVertex, uv));
    attribute(2, 4, offsetof(TextVertex, color));
    glBindVertexArray(0);
}

TextBatch::~TextBatch() {
    glDeleteBuffers(1, &_vertexBuffer);
    glDeleteVertexArrays(1, &_vertexArray);
}

void TextBatch::Add(std::string_view text, const Vec2& baseline, float pixelHeight,
                    const Color& color) {
    Add(text, baseline, pixelHeight, color, [](const Vec2& point) { return point; });
}

void TextBatch::Add(std::string_view text, const Vec2& baseline, float pixelHeight,
                    const Color& color, const std::function<Vec2(const Vec2&)>& place) {
    float scale = pixelHeight / FontAtlas::BakedPixelHeight;
    Vec2 pen = baseline;
    for (char32_t code : DecodeUtf8(text)) {
        const GlyphQuad& g = _font.Glyph(code);
        Vec2 lo = pen + g.min * scale, hi = pen + g.max * scale;
        TextVertex a{place(lo), g.uvMin, color},
            b{place({hi.x, lo.y}), {g.uvMax.x, g.uvMin.y}, color};
        TextVertex c{place(hi), g.uvMax, color},
            d{place({lo.x, hi.y}), {g.uvMin.x, g.uvMax.y}, color};
        _vertices.insert(_vertices.end(), {a, b, c, a, c, d});
        pen.x += g.advance * scale;
    }
}

float TextBatch::Width(std::string_view text, float pixelHeight) const {
    float width = 0.0f;
    for (char32_t code : DecodeUtf8(text)) width += _font.Glyph(code).advance;
    return width * pixelHeight / FontAtlas::BakedPixelHeight;
}

void TextBatch::Flush(const Vec2& pixels) {
    if (_vertices.empty()) return;
    _shader.Use();
    glUniform2f(_shader.Uniform("viewport"), pixels.x, pixels.y);
    glUniform1i(_shader.Uniform("atlas"), 0);
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, _font.Texture());
    glDisable(GL_DEPTH_TEST);
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    glBindVertexArray(_vertexArray);
    glBindBuffer(GL_ARRAY_BUFFER, _vertexBuffer);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(_vertices.size() * sizeof(TextVertex)),
                 _vertices.data(), GL_STREAM_DRAW);
    glDrawArrays(GL_TRIANGLES, 0, static_cast<GLsizei>(_vertices.size()));
    glBindVertexArray(0);
    glDisable(GL_BLEND);
    _vertices.clear();
}

}  // namespace host
