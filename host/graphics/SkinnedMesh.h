#pragma once
// A mesh whose shape blends toward target shapes by weight (0 to 100 per shape).  A target
// shape is given as a per-axis scale and an offset that the mesh reaches at weight 100; the
// renderer blends vertex positions with BlendVertex.
#include <string>
#include <vector>

#include "host/graphics/Mesh.h"

namespace host {

struct BlendShape {
    std::string name;
    Vec3 scale{1.0f};   ///< per-axis scale of the mesh at weight 100
    Vec3 offset{0.0f};  ///< local offset of every vertex at weight 100

    template <class B>
    static void Reflect(B& t) {
        t.Field("name", &BlendShape::name);
        t.Field("scale", &BlendShape::scale);
        t.Field("offset", &BlendShape::offset);
    }
};

class SkinnedMeshRenderer : public Behaviour {
public:
    MeshKind mesh = MeshKind::Box;
    Material material;
    std::vector<BlendShape> blendShapes;

    int BlendShapeCount() const { return static_cast<int>(blendShapes.size()); }
    /// Weight of a shape, 0 to 100; 0 for an index the mesh does not have.
    float GetBlendShapeWeight(int index) const;
    /// Sets a shape's weight (0 = base shape, 100 = the target); logs an error for a bad index.
    void SetBlendShapeWeight(int index, float weight);
    /// Where a vertex of the base mesh lies with the current weights (local units).
    Vec3 BlendVertex(const Vec3& vertex) const;
    /// Local bounds of the blended mesh.
    Bounds LocalBounds() const;

    void OnEdit() override { _weights.resize(blendShapes.size(), 0.0f); }

    template <class B>
    static void Reflect(B& t) {
        t.Field("mesh", &SkinnedMeshRenderer::mesh);
        t.Field("material", &SkinnedMeshRenderer::material);
        t.Field("blendShapes", &SkinnedMeshRenderer::blendShapes);
        t.Field("weights", &SkinnedMeshRenderer::_weights);
    }

private:
    std::vector<float> _weights;
};

}  // namespace host
