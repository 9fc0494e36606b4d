#pragma once
// Draws every active node with a MeshFilter and an enabled MeshRenderer, or an enabled
// SkinnedMeshRenderer (its blend shapes applied): one instanced draw per primitive kind for
// opaque materials, then the see-through ones back to front with blending.  Meshes whose
// bounding sphere lies wholly outside the camera's view or beyond the fog are left out; rounded
// bricks too small on screen for their bevels to show, and every brick drawn into the shadow map,
// are plain boxes. Lighting is worked out in linear light and written as sRGB: one sun (the frame's
// look), with its shadow map when the tier has shadows (opaque meshes cast), a sky/ground
// hemisphere ambient, emission added unlit, and the look's distance fog over everything; per
// pixel with shadows, per vertex without (fog and the sRGB curve stay per pixel).  The
// look's sky fills the pixels the opaque meshes leave, before the see-through ones are blended.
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
    /// A rounded brick whose half diagonal covers fewer pixels than this is drawn as a box.
    static constexpr float PlainBrickPixels = 24.0f;
    struct SeeThrough {
        MeshKind kind;
        MeshInstance instance;
        float depth;  ///< distance from the camera
    };

    /// The mesh drawn for `kind` placed by `model`: far bricks as plain boxes.
    MeshKind DetailFor(MeshKind kind, const Mat4& model) const;
    void Collect(const Node& node, MeshKind kind, const Mat4& model, const Material& material,
                 const Vec3& cameraPosition);
    /// Radius of the bounding sphere of the mesh of `kind` placed by `model`, metres.
    static float Radius(MeshKind kind, const Mat4& model);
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
    std::array<Vec4, 6> _frustum;                 // planes (normal, offset), inside where positive
    Vec3 _eye{0.0f}, _forward{0.0f, 0.0f, 1.0f};  // the camera's place and view direction
    float _focalPixels = 1.0f;                    // pixels per metre at one metre's depth
    float _fogEnd = 0.0f;                         // depth beyond which only fog is seen
    std::vector<MeshInstance> _one{1};
};

}  // namespace host
