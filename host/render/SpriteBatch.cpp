#include "host/render/SpriteBatch.h"

#include <cstddef>

namespace host {
namespace {

const char* VertexSource = R"(
layout(location = 0) in vec2 position;
layout(location = 1) in vec2 uv;
layout(location = 2) in vec4 color;
uniform vec2 viewport;
out vec2 spriteUv;
out vec4 tint;
void main() {
    spriteUv = uv;
    tint = color;
    gl_Position = vec4(position / viewport * 2.0 - 1.0, 0.0, 1.0);
}
)";

const char* FragmentSource = R"(
in vec2 spriteUv;
in vec4 tint;
uniform sampler2D picture;
out vec4 fragColor;
void main() {
    fragColor = tint * texture(picture, spriteUv);
}
)";

}  // namespace

SpriteBatch::SpriteBatch() : _shader(VertexSource, FragmentSource) {
    glGenVertexArrays(1, &_vertexArray);
    glGenBuffers(1, &_vertexBuffer);
    glBindVertexArray(_vertexArray);
    glBindBuffer(GL_ARRAY_BUFFER, _vertexBuffer);
    auto attribute = [](GLuint slot, GLint size, std::size_t offset) {
        glEnableVertexAttribArray(slot);
        glVertexAttribPointer(slot, size, GL_FLOAT, GL_FALSE, sizeof(SpriteVertex),
                              reinterpret_cast<const void*>(offset));
    };
    attribute(0, 2, offsetof(SpriteVertex, position));
    attribute(1, 2, offsetof(SpriteVertex, uv));
    attribute(2, 4, offsetof(SpriteVertex, color));
    glBindVertexArray(0);

    const unsigned char white[4] = {255, 255, 255, 255};
    glGenTextures(1, &_white);
    glBindTexture(GL_TEXTURE_2D, _white);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, 1, 1, 0, GL_RGBA, GL_UNSIGNED_BYTE, white);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
}

SpriteBatch::~SpriteBatch() {
    glDeleteTextures(1, &_white);
    glDeleteBuffers(1, &_vertexBuffer);
    glDeleteVertexArrays(1, &_vertexArray);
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
    _shader.Use();
    glUniform2f(_shader.Uniform("viewport"), pixels.x, pixels.y);
    glUniform1i(_shader.Uniform("picture"), 0);
    glActiveTexture(GL_TEXTURE0);
    glDisable(GL_DEPTH_TEST);
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    glBindVertexArray(_vertexArray);
    glBindBuffer(GL_ARRAY_BUFFER, _vertexBuffer);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(_vertices.size() * sizeof(SpriteVertex)),
                 _vertices.data(), GL_STREAM_DRAW);
    for (const Run& run : _runs) {
        glBindTexture(GL_TEXTURE_2D, run.texture);
        glDrawArrays(GL_TRIANGLES, run.first, run.count);
    }
    glBindVertexArray(0);
    glDisable(GL_BLEND);
    _vertices.clear();
    _runs.clear();
}

}  // namespace host
