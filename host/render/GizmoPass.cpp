/*
 * Turns the gizmo list into an array of coloured line ends on each visible frame and draws it in
 * one call, blended over the picture. The constructor records the vertex layout in a vertex array,
 * so Draw only uploads the points and binds it. Colours pass through both shader stages unlit.
 */
#include "host/render/GizmoPass.h"

#include <cstddef>
#include <glm/gtc/type_ptr.hpp>
#include <vector>

#include "host/graphics/Gizmos.h"

namespace host {
namespace {

const char* VertexSource = R"(
layout(location = 0) in vec3 position;
layout(location = 1) in vec4 color;
uniform mat4 viewProjection;
out vec4 tint;
void main() {
    tint = color;
    gl_Position = viewProjection * vec4(position, 1.0);
}
)";

const char* FragmentSource = R"(
in vec4 tint;
out vec4 fragColor;
void main() {
    fragColor = tint;
}
)";

// Both attribute pointers take their stride and offsets from this struct, so a change to its
// members must be matched there and in the vertex shader.
struct LineVertex {
    Vec3 position;
    Color color;
};

}  // namespace

GizmoPass::GizmoPass() : _shader(VertexSource, FragmentSource) {
    glGenVertexArrays(1, &_vertexArray);
    glGenBuffers(1, &_vertexBuffer);
    glBindVertexArray(_vertexArray);
    glBindBuffer(GL_ARRAY_BUFFER, _vertexBuffer);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, sizeof(LineVertex),
                          reinterpret_cast<const void*>(offsetof(LineVertex, position)));
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 4, GL_FLOAT, GL_FALSE, sizeof(LineVertex),
                          reinterpret_cast<const void*>(offsetof(LineVertex, color)));
    glBindVertexArray(0);
}

GizmoPass::~GizmoPass() {
    glDeleteBuffers(1, &_vertexBuffer);
    glDeleteVertexArrays(1, &_vertexArray);
}

void GizmoPass::Draw(const FrameContext& frame) {
    if (!visible) return;
    std::vector<LineVertex> vertices;
    // GL_LINES joins vertices in pairs, so both ends go in together: 3 lines give 6 vertices.
    for (const GizmoLine& line : Gizmos::Lines()) {
        vertices.push_back({line.from, line.color});
        vertices.push_back({line.to, line.color});
    }
    if (vertices.empty()) return;
    Mat4 viewProjection = frame.projection * frame.view;
    _shader.Use();
    glUniformMatrix4fv(_shader.Uniform("viewProjection"), 1, GL_FALSE,
                       glm::value_ptr(viewProjection));
    // Nearer geometry already in the depth buffer hides a line.
    glEnable(GL_DEPTH_TEST);
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    glBindVertexArray(_vertexArray);
    glBindBuffer(GL_ARRAY_BUFFER, _vertexBuffer);
    // Replaces the whole storage, as the number of lines can change between draws.
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vertices.size() * sizeof(LineVertex)),
                 vertices.data(), GL_STREAM_DRAW);
    glDrawArrays(GL_LINES, 0, static_cast<GLsizei>(vertices.size()));
    glBindVertexArray(0);
    glDisable(GL_BLEND);
}

}  // namespace host
