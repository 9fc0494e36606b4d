#pragma once
// Vertex data of the primitive meshes, built on the CPU at the sizes MeshBounds states.
// Triangles wind so that cross(b - a, c - a) points out of the surface.
#include <cstdint>
#include <vector>

#include "host/graphics/Mesh.h"

namespace host {

struct MeshVertex {
    Vec3 position;
    Vec3 normal;
};

struct MeshData {
    std::vector<MeshVertex> vertices;
    std::vector<std::uint32_t> indices;
};

/// The triangles of one primitive kind.
MeshData BuildPrimitive(MeshKind kind);

}  // namespace host
