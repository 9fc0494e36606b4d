/*
 * Gives each primitive kind a fixed box centred on the origin, which a renderer finds through the
 * mesh filter on its own node and carries into world space.
 */
#include "host/graphics/Mesh.h"

#include "host/content/Registry.h"

HOST_COMPONENT(host::MeshFilter, "MeshFilter")
HOST_COMPONENT(host::MeshRenderer, "MeshRenderer")

namespace host {

Bounds MeshBounds(MeshKind kind) {
    switch (kind) {
        case MeshKind::Box:
        case MeshKind::RoundedBrick:
        case MeshKind::Sphere:
        case MeshKind::Cone:
        case MeshKind::Wedge:
        case MeshKind::LowSphere:
            return {Vec3(0.0f), Vec3(1.0f)};
        case MeshKind::Capsule:
        case MeshKind::Cylinder:
            return {Vec3(0.0f), Vec3(1.0f, 2.0f, 1.0f)};
        case MeshKind::Plane:
            return {Vec3(0.0f), Vec3(10.0f, 0.0f, 10.0f)};
        case MeshKind::Quad:
            return {Vec3(0.0f), Vec3(1.0f, 1.0f, 0.0f)};
    }
    // Reached only by a value outside the enumerators, since every named kind returns above.
    return {};
}

Bounds MeshRenderer::WorldBounds() const {
    const MeshFilter* filter = GetComponent<MeshFilter>();
    // Without a filter there is no mesh to measure, so the box has zero size.
    if (!filter) return {GetNode().Position(), Vec3(0.0f)};
    return filter->LocalBounds().Transformed(GetNode().LocalToWorld());
}

}  // namespace host
