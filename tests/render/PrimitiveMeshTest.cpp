// The primitive meshes: inside the bounds the host gives them, with outward normals and
// triangles that wind the way the renderer culls.
#include <gtest/gtest.h>

#include <string>

#include "host/render/PrimitiveMesh.h"

namespace host {

// Names a mesh kind in test output instead of dumping its bytes.
void PrintTo(MeshKind kind, std::ostream* out) {
    *out << EnumNames<MeshKind>::names[static_cast<int>(kind)];
}

}  // namespace host

namespace {

using host::MeshKind;

class PrimitiveMeshTest : public ::testing::TestWithParam<MeshKind> {};

// Printing goes through the `PrintTo` overload above, found by argument lookup in namespace
// `host`, so each case is named after its enum entry. Test names must be unique within the suite.
std::string KindName(const ::testing::TestParamInfo<MeshKind>& info) {
    return ::testing::PrintToString(info.param);
}

TEST_P(PrimitiveMeshTest, FillsItsBoundsWithOutwardFacingTriangles) {
    host::MeshData mesh = host::BuildPrimitive(GetParam());
    host::Bounds bounds = host::MeshBounds(GetParam());
    // Both checks stop the test on failure, because the triangle loop below reads indices `i` to
    // `i + 2` without testing for the end.
    ASSERT_FALSE(mesh.indices.empty());
    ASSERT_EQ(mesh.indices.size() % 3, 0u);

    // The box starts as a point at the first vertex. Starting from the origin instead would count
    // the origin as reached even when no vertex lies there.
    host::Bounds reached{mesh.vertices[0].position, host::Vec3(0.0f)};
    for (const host::MeshVertex& v : mesh.vertices) {
        reached.Encapsulate({v.position, host::Vec3(0.0f)});
        EXPECT_NEAR(glm::length(v.normal), 1.0f, 1e-4f);
    }
    // Comparing both ends on each axis catches a mesh that falls short of its bounds as well as
    // one that sticks out.
    for (int axis = 0; axis < 3; ++axis) {
        EXPECT_NEAR(reached.Min()[axis], bounds.Min()[axis], 1e-4f) << "axis " << axis;
        EXPECT_NEAR(reached.Max()[axis], bounds.Max()[axis], 1e-4f) << "axis " << axis;
    }

    for (std::size_t i = 0; i < mesh.indices.size(); i += 3) {
        const auto& a = mesh.vertices[mesh.indices[i]];
        const auto& b = mesh.vertices[mesh.indices[i + 1]];
        const auto& c = mesh.vertices[mesh.indices[i + 2]];
        // Counter-clockwise corners give a normal towards the viewer: (0,0,0), (1,0,0), (0,1,0)
        // yield +z.
        host::Vec3 face = glm::cross(b.position - a.position, c.position - a.position);
        // Normalizing a zero-length cross product would give NaN, and the comparison below would
        // fail on it.
        if (glm::length(face) < 1e-7f) continue;  // a pole's collapsed triangle
        host::Vec3 normal = glm::normalize(a.normal + b.normal + c.normal);
        // A dot product of 0.5 allows 60 degrees between the flat face and its averaged vertex
        // normals, which leaves room for smooth shading, while a reversed winding gives a negative
        // value.
        EXPECT_GT(glm::dot(glm::normalize(face), normal), 0.5f) << "triangle " << i / 3;
    }
}

INSTANTIATE_TEST_SUITE_P(AllKinds, PrimitiveMeshTest,
                         ::testing::Values(MeshKind::Box, MeshKind::RoundedBrick, MeshKind::Capsule,
                                           MeshKind::Cylinder, MeshKind::Plane, MeshKind::Sphere,
                                           MeshKind::Quad, MeshKind::Cone, MeshKind::Wedge,
                                           MeshKind::LowSphere),
                         KindName);

}  // namespace
