#pragma once
// The sky behind the world: a vertical gradient from the look's horizon colour to its top
// colour, by the direction the screen looks in (worked out on a grid of 8 × 48 cells), melting into
// the fog colour at and below the horizon so the world's far edge disappears into it.  Drawn at the
// far plane after the opaque meshes, with the depth test, so only the pixels they left are shaded
// (and before the see-through ones, which blend over it).
#include "host/render/RenderPass.h"
#include "host/render/Shader.h"

namespace host {

class Sky {
public:
    Sky();
    ~Sky();
    Sky(const Sky&) = delete;
    Sky& operator=(const Sky&) = delete;
    /// Fills what is left of the frame with the sky of `look`; leaves the depth test on.
    void Draw(const FrameContext& frame, const BlockLook& look);

private:
    ShaderProgram _shader;
    GLuint _vertexArray = 0;
};

}  // namespace host
