#pragma once
// One drawing pass of a frame: meshes, particles, labels, the interface, overlays.  Each pass
// walks a list the host exposes and draws it into the bound framebuffer.
#include "host/math/Math.h"
#include "host/scene/World.h"

namespace host {

class Camera;
struct BlockLook;

struct FrameContext {
    World& world;
    const Camera* camera = nullptr;  ///< the main camera, or nullptr when there is none
    Mat4 view{1.0f};
    Mat4 projection{1.0f};
    Vec3 cameraPosition{0.0f};
    Vec2 viewport{720.0f, 1280.0f};  ///< framebuffer pixels
    /// The colours of the world being drawn (sky, fog, sun, ambient), or nullptr when the
    /// content has no palette: then the camera's background is the sky and there is no fog.
    const BlockLook* look = nullptr;
    unsigned framebuffer = 0;  ///< the GL framebuffer the pass draws into
};

class RenderPass {
public:
    virtual ~RenderPass() = default;
    virtual void Draw(const FrameContext& frame) = 0;
    /// Screen-space passes (interface, overlays) also draw when the world has no camera.
    virtual bool DrawsWithoutCamera() const { return false; }
};

}  // namespace host
