#include "host/render/SpriteBatch.h"

namespace host {
namespace {

const char* FragmentSource = R"(
in vec2 uv;
in vec4 tint;
uniform sampler2D picture;
out vec4 fragColor;
void main() {
    fragColor = tint * texture(picture, uv);
}
)";

}  // namespace

SpriteBatch::SpriteBatch() : _shader(ScreenVertexShader, FragmentSource) {
    const unsigned char white[4] = {255, 255, 255, 255};
    glGenTextures(1, &_white);
    glBindTexture(GL_TEXTURE_2D, _white);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, 1, 1, 0, GL_RGBA, GL_UNSIGNED_BYTE, white);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
}

SpriteBatch::~SpriteBatch() {
    glDeleteTextures(1, &_white);
}

void SpriteBatch::Add(GLuint texture, const std::vector<SpriteVertex>& triangles) {
    if (triangles.empty()) return;
    auto first = static_cast<GLsizei>(_vertices.size());
    _vertices.insert(_vertices.end(), triangles.begin(), triangles.end());
    auto count = static_cast<GLsizei>(triangles.size());
    if (!_runs.empty() && _runs.back().texture == texture)
        _runs.back().count += count;
    else
        _runs.push_back({texture, first, count});
}

void SpriteBatch::AddRect(GLuint texture, const Vec2& min, const Vec2& max, const Vec2& uvMin,
                          const Vec2& uvMax, const Color& color) {
    SpriteVertex a{min, {uvMin.x, uvMax.y}, color}, b{{max.x, min.y}, uvMax, color};
    SpriteVertex c{max, {uvMax.x, uvMin.y}, color}, d{{min.x, max.y}, uvMin, color};
    Add(texture, {a, b, c, a, c, d});
}

void SpriteBatch::Flush(const Vec2& pixels) {
    if (_runs.empty()) return;
    _buffer.Begin(_shader, pixels, _vertices);
    glUniform1i(_shader.Uniform("picture"), 0);
    for (const Run& run : _runs) {
        glBindTexture(GL_TEXTURE_2D, run.texture);
        glDrawArrays(GL_TRIANGLES, run.first, run.count);
    }
    _buffer.End();
    _vertices.clear();
    _runs.clear();
}

}  // namespace host
