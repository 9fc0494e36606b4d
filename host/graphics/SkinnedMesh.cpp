/*
 * Blends a primitive by adding up weighted shape offsets, and measures the result by blending the
 * corners of the primitive's box.
 */
#include "host/graphics/SkinnedMesh.h"

#include "host/content/Registry.h"
#include "host/core/Log.h"

HOST_COMPONENT(host::SkinnedMeshRenderer, "SkinnedMeshRenderer")

namespace host {

float SkinnedMeshRenderer::GetBlendShapeWeight(int index) const {
    // The weights can be fewer than the shapes until something resizes them; a missing one reads
    // as 0.
    if (index < 0 || index >= static_cast<int>(_weights.size())) return 0.0f;
    return _weights[static_cast<std::size_t>(index)];
}

void SkinnedMeshRenderer::SetBlendShapeWeight(int index, float weight) {
    if (index < 0 || index >= BlendShapeCount()) {
        Log::Error("The mesh has no blend shape " + std::to_string(index), &GetNode());
        return;
    }
    _weights.resize(blendShapes.size(), 0.0f);
    _weights[static_cast<std::size_t>(index)] = weight;
}

Vec3 SkinnedMeshRenderer::BlendVertex(const Vec3& vertex) const {
    Vec3 blended = vertex;
    for (int i = 0; i < BlendShapeCount(); ++i) {
        float w = GetBlendShapeWeight(i) / 100.0f;
        const BlendShape& shape = blendShapes[static_cast<std::size_t>(i)];
        // Each shape adds its difference from the original vertex, so order does not matter. At
        // weight 50 and scale 2, x = 0.5 gains 0.25.
        blended += w * (vertex * (shape.scale - Vec3(1.0f)) + shape.offset);
    }
    return blended;
}

Bounds SkinnedMeshRenderer::LocalBounds() const {
    Bounds base = MeshBounds(mesh);
    // Each axis is scaled and shifted on its own, so two opposite corners are enough.
    Bounds blended{BlendVertex(base.Min()), Vec3(0.0f)};
    blended.Encapsulate({BlendVertex(base.Max()), Vec3(0.0f)});
    return blended;
}

}  // namespace host
