#pragma once
// The gizmo list (Gizmos::Lines) as coloured world-space lines; shown only while switched on,
// as in an editor's scene view.
#include <epoxy/gl.h>

#include "host/render/RenderPass.h"
#include "host/render/Shader.h"

namespace host {

class GizmoPass : public RenderPass {
public:
    GizmoPass();
    ~GizmoPass() override;
    void Draw(const FrameContext& frame) override;

    bool visible = false;

private:
    ShaderProgram _shader;
    GLuint _vertexArray = 0;
    GLuint _vertexBuffer = 0;
};

}  // namespace host
