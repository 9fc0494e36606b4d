#pragma once
// Draws a texture over the whole viewport of the bound framebuffer, linearly filtered and
// without blending: how a world drawn at a lower resolution reaches the screen.  One triangle
// covering the viewport, its corners from the vertex id (no vertex buffer).  Needs a current
// GL context.
#include <epoxy/gl.h>

#include "host/render/Shader.h"

namespace host {

class Stretch {
public:
    Stretch();
    ~Stretch();
    Stretch(const Stretch&) = delete;
    Stretch& operator=(const Stretch&) = delete;

    /// Covers the viewport with `texture`; leaves depth testing and blending off.
    void Draw(GLuint texture);

private:
    ShaderProgram _shader;
    GLuint _vertexArray = 0;
};

}  // namespace host
