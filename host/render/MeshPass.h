#pragma once
// Draws every active node with a MeshFilter and an enabled MeshRenderer, or an enabled
// SkinnedMeshRenderer (its blend shapes applied): one instanced draw per primitive kind for
// opaque materials, then the see-through ones back to front with blending.
// Lit by one directional light over a soft sky/ground ambient; emission is added unlit.
#include <array>
#include <memory>

#include "host/render/GpuMesh.h"
#include "host/render/RenderPass.h"
#include "host/render/Shader.h"

namespace host {

class MeshPass : public RenderPass {
public:
    MeshPass();
    void Draw(const FrameContext& frame) override;

    /// Direction the light travels, world space.
    Vec3 lightDirection = glm::normalize(Vec3(0.35f, -0.8f, 0.5f));

private:
    static constexpr std::size_t KindCount = 7;
    struct SeeThrough {
        MeshKind kind;
        MeshInstance instance;
        float depth;  ///< distance from the camera
    };

    void Collect(const Node& node, MeshKind kind, const Mat4& model, const Material& material,
                 const Vec3& cameraPosition);

    ShaderProgram _shader;
    std::array<std::unique_ptr<GpuMesh>, KindCount> _meshes;
    std::array<std::vector<MeshInstance>, KindCount> _opaque;
    std::vector<SeeThrough> _seeThrough;
};

}  // namespace host
