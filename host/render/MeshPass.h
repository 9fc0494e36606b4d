#pragma once
// Draws every active node with a MeshFilter and an enabled MeshRenderer, or an enabled
// SkinnedMeshRenderer (its blend shapes applied): one instanced draw per primitive kind for
// opaque materials, then the see-through ones back to front with blending.  Meshes whose
// bounding sphere lies wholly outside the camera's view are left out.
// Lighting is worked out in linear light and written as sRGB: one sun (the frame's look), with
// its shadow map when the tier has shadows (opaque meshes cast), a sky/ground hemisphere
// ambient, emission added unlit, and the look's distance fog over everything.  The look's sky
// fills the pixels the opaque meshes leave, before the see-through ones are blended.
#include <array>
#include <iterator>
#include <memory>

#include "host/graphics/Mesh.h"
#include "host/graphics/RenderQuality.h"
#include "host/render/GpuMesh.h"
#include "host/render/RenderPass.h"
#include "host/render/Shader.h"
#include "host/render/ShadowMap.h"
#include "host/render/Sky.h"

namespace host {

class MeshPass : public RenderPass {
public:
    explicit MeshPass(const QualityTier& tier);
    void Draw(const FrameContext& frame) override;

private:
    static constexpr std::size_t KindCount = std::size(EnumNames<MeshKind>::names);
    struct SeeThrough {
        MeshKind kind;
        MeshInstance instance;
        float depth;  ///< distance from the camera
    };

    void Collect(const Node& node, MeshKind kind, const Mat4& model, const Material& material,
                 const Vec3& cameraPosition);
    /// Whether the mesh of `kind` placed by `model` may show inside `planes`.
    static bool Inside(const std::array<Vec4, 6>& planes, MeshKind kind, const Mat4& model);
    void DrawShadowMap(const FrameContext& frame);
    void SetLighting(const FrameContext& frame);

    ShaderProgram _shader;
    Sky _sky;
    std::unique_ptr<ShaderProgram> _casterShader;  ///< null without shadows
    std::unique_ptr<ShadowMap> _shadowMap;         ///< null without shadows
    std::array<std::unique_ptr<GpuMesh>, KindCount> _meshes;
    std::array<std::vector<MeshInstance>, KindCount> _opaque;
    std::array<std::vector<MeshInstance>, KindCount> _casters;
    std::vector<SeeThrough> _seeThrough;
    std::array<Vec4, 6> _frustum;  // planes (normal, offset), inside where positive
    std::vector<MeshInstance> _one{1};
};

}  // namespace host
