#pragma once
// What the 2D batches share: vertices in screen pixels (x right, y up, origin bottom-left)
// with a texture coordinate and a colour, the vertex shader that places them, and the buffer
// they go to the GPU through, drawn with alpha blending and no depth test.
#include <epoxy/gl.h>

#include <vector>

#include "host/math/Math.h"
#include "host/render/Shader.h"

namespace host {

struct ScreenVertex {
    Vec2 position;  ///< pixels
    Vec2 uv;
    Color color;
};

/// Vertex shader for ScreenVertex: passes `uv` and `tint` on; needs the "viewport" uniform.
extern const char* const ScreenVertexShader;

class ScreenVertexBuffer {
public:
    ScreenVertexBuffer();
    ~ScreenVertexBuffer();
    ScreenVertexBuffer(const ScreenVertexBuffer&) = delete;
    ScreenVertexBuffer& operator=(const ScreenVertexBuffer&) = delete;

    /// Uses `shader` over a viewport of `pixels`, turns blending on and uploads `vertices`;
    /// the caller's draw calls follow, then End.
    void Begin(const ShaderProgram& shader, const Vec2& pixels,
               const std::vector<ScreenVertex>& vertices);
    void End();

private:
    GLuint _vertexArray = 0;
    GLuint _vertexBuffer = 0;
};

}  // namespace host
