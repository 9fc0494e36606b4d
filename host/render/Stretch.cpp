/*
 * Draws a texture through one triangle that reaches past the viewport, with clipping cutting off
 * the rest. Draw sets all the state it relies on itself, apart from the bound framebuffer and its
 * viewport.
 */
#include "host/render/Stretch.h"

namespace host {
namespace {

// Vertex 1 becomes corner (3, -1) with uv (2, 0), so uv reaches exactly 1 at the viewport's right
// edge.
const char* VertexSource = R"(
out vec2 uv;
void main() {
    // Corners (-1, -1), (3, -1), (-1, 3): the viewport is the triangle's lower left quarter.
    vec2 corner = vec2(float((gl_VertexID & 1) * 4) - 1.0, float((gl_VertexID & 2) * 2) - 1.0);
    uv = corner * 0.5 + 0.5;
    gl_Position = vec4(corner, 0.0, 1.0);
}
)";

const char* FragmentSource = R"(
in vec2 uv;
uniform sampler2D picture;
out vec4 fragColor;
void main() {
    fragColor = texture(picture, uv);
}
)";

}  // namespace

Stretch::Stretch() : _shader(VertexSource, FragmentSource) {
    glGenVertexArrays(1, &_vertexArray);
}

Stretch::~Stretch() {
    glDeleteVertexArrays(1, &_vertexArray);
}

void Stretch::Draw(GLuint texture) {
    _shader.Use();
    glUniform1i(_shader.Uniform("picture"), 0);
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, texture);
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_BLEND);
    glDisable(GL_CULL_FACE);
    // The array holds no attributes, but a core profile context refuses to draw without one bound.
    glBindVertexArray(_vertexArray);
    glDrawArrays(GL_TRIANGLES, 0, 3);
    glBindVertexArray(0);
}

}  // namespace host
