#pragma once
// Particles as camera-facing soft discs: every live particle of every active particle system
// that is not on an interface canvas (those are the interface pass's), systems in
// renderPriority order, each system's particles far to near, blended over the scene
// without hiding what lies behind them.
#include <epoxy/gl.h>

#include <vector>

#include "host/render/RenderPass.h"
#include "host/render/Shader.h"

namespace host {

class ParticleSystem;

class ParticlePass : public RenderPass {
public:
    ParticlePass();
    ~ParticlePass() override;
    void Draw(const FrameContext& frame) override;

private:
    struct Billboard {
        Vec4 centreAndSize;  ///< world position, size across
        Color color;
    };
    ShaderProgram _shader;
    std::vector<Billboard> _billboards;
    std::vector<const ParticleSystem*> _systems;  ///< those drawn this frame, by priority
    GLuint _vertexArray = 0;
    GLuint _cornerBuffer = 0;
    GLuint _instanceBuffer = 0;
};

}  // namespace host
