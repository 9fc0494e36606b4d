/*
 * Begin sets up the shader, blending and vertex data for one 2D batch, the caller then draws, and
 * End unbinds the vertex array and turns blending off. The vertex layout is recorded once in the
 * constructor, so Begin only binds it and refills the buffer.
 */
#include "host/render/ScreenVertices.h"

#include <cstddef>

namespace host {

// Pixels map to clip space: in a viewport 800 wide, x = 200 gives 200 / 800 * 2 - 1 = -0.5.
const char* const ScreenVertexShader = R"(
layout(location = 0) in vec2 position;
layout(location = 1) in vec2 vertexUv;
layout(location = 2) in vec4 color;
uniform vec2 viewport;
out vec2 uv;
out vec4 tint;
void main() {
    uv = vertexUv;
    tint = color;
    gl_Position = vec4(position / viewport * 2.0 - 1.0, 0.0, 1.0);
}
)";

ScreenVertexBuffer::ScreenVertexBuffer() {
    glGenVertexArrays(1, &_vertexArray);
    glGenBuffers(1, &_vertexBuffer);
    glBindVertexArray(_vertexArray);
    // glVertexAttribPointer records the buffer bound at the call, so this bind must precede the
    // attributes.
    glBindBuffer(GL_ARRAY_BUFFER, _vertexBuffer);
    auto attribute = [](GLuint slot, GLint size, std::size_t offset) {
        glEnableVertexAttribArray(slot);
        glVertexAttribPointer(slot, size, GL_FLOAT, GL_FALSE, sizeof(ScreenVertex),
                              reinterpret_cast<const void*>(offset));
    };
    attribute(0, 2, offsetof(ScreenVertex, position));
    attribute(1, 2, offsetof(ScreenVertex, uv));
    attribute(2, 4, offsetof(ScreenVertex, color));
    glBindVertexArray(0);
}

ScreenVertexBuffer::~ScreenVertexBuffer() {
    glDeleteBuffers(1, &_vertexBuffer);
    glDeleteVertexArrays(1, &_vertexArray);
}

void ScreenVertexBuffer::Begin(const ShaderProgram& shader, const Vec2& pixels,
                               const std::vector<ScreenVertex>& vertices) {
    shader.Use();
    glUniform2f(shader.Uniform("viewport"), pixels.x, pixels.y);
    // Unit 0 stays active, so textures the caller binds next land there.
    glActiveTexture(GL_TEXTURE0);
    glDisable(GL_DEPTH_TEST);
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    glBindVertexArray(_vertexArray);
    glBindBuffer(GL_ARRAY_BUFFER, _vertexBuffer);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vertices.size() * sizeof(ScreenVertex)),
                 vertices.data(), GL_STREAM_DRAW);
}

// The depth test stays off.
void ScreenVertexBuffer::End() {
    glBindVertexArray(0);
    glDisable(GL_BLEND);
}

}  // namespace host
