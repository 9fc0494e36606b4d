#pragma once
// Draws every active node with a MeshFilter and an enabled MeshRenderer, or an enabled
// SkinnedMeshRenderer (its blend shapes applied): one instanced draw per primitive kind for
// opaque materials, then the see-through ones back to front with blending.  Meshes whose
// bounding sphere lies wholly outside the camera's view are left out.
// Lit by one directional light over a soft sky/ground ambient; emission is added unlit.
#include <array>
#include <iterator>
#include <memory>

#include "host/graphics/Mesh.h"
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
    static constexpr std::size_t KindCount = std::size(EnumNames<MeshKind>::names);
    struct SeeThrough {
        MeshKind kind;
        MeshInstance instance;
        float depth;  ///< distance from the camera
    };

    void Collect(const Node& node, MeshKind kind, const Mat4& model, const Material& material,
                 const Vec3& cameraPosition);
    /// Whether the mesh of `kind` placed by `model` may show in the view of `_frustum`.
    bool InView(MeshKind kind, const Mat4& model) const;

    ShaderProgram _shader;
    std::array<std::unique_ptr<GpuMesh>, KindCount> _meshes;
    std::array<std::vector<MeshInstance>, KindCount> _opaque;
    std::vector<SeeThrough> _seeThrough;
    std::array<Vec4, 6> _frustum;  // planes (normal, offset), inside where positive
    std::vector<MeshInstance> _one{1};
};

}  // namespace host
