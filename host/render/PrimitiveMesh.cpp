#include "host/render/PrimitiveMesh.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <functional>

namespace host {
namespace {

constexpr float Pi = 3.14159265358979f;
constexpr int RoundSegments = 24;  // around a sphere, a capsule or a cylinder
constexpr float BrickRadius = 0.08f;

/// Adds the quad a-b-c-d (counter-clockwise seen from outside) as two triangles.
void AddQuad(MeshData& mesh, std::uint32_t a, std::uint32_t b, std::uint32_t c, std::uint32_t d) {
    mesh.indices.insert(mesh.indices.end(), {a, b, c, a, c, d});
}

/// A grid over each face of the unit cube, its points placed by `shape` (position and normal
/// from a point on the cube's surface).  `samples` are the grid lines along each face axis.
MeshData CubeGrid(const std::vector<float>& samples,
                  const std::function<MeshVertex(const Vec3&, const Vec3&)>& shape) {
    MeshData mesh;
    const int n = static_cast<int>(samples.size());
    for (int axis = 0; axis < 3; ++axis) {
        for (float sign : {1.0f, -1.0f}) {
            Vec3 normal(0.0f);
            normal[axis] = sign;
            // u × v = normal, so the grid runs counter-clockwise seen from outside.
            Vec3 u(0.0f), v(0.0f);
            u[(axis + 1) % 3] = sign;
            v[(axis + 2) % 3] = 1.0f;
            auto base = static_cast<std::uint32_t>(mesh.vertices.size());
            for (int i = 0; i < n; ++i)
                for (int j = 0; j < n; ++j)
                    mesh.vertices.push_back(
                        shape(normal * 0.5f + u * samples[i] + v * samples[j], normal));
            for (int i = 0; i + 1 < n; ++i)
                for (int j = 0; j + 1 < n; ++j) {
                    auto at = [&](int a, int b) {
                        return base + static_cast<std::uint32_t>(a * n + b);
                    };
                    AddQuad(mesh, at(i, j), at(i + 1, j), at(i + 1, j + 1), at(i, j + 1));
                }
        }
    }
    return mesh;
}

MeshData Box() {
    return CubeGrid({-0.5f, 0.5f}, [](const Vec3& p, const Vec3& n) { return MeshVertex{p, n}; });
}

/// A unit box whose edges and corners are rounded with BrickRadius: each surface point moves
/// onto the sphere of that radius around its nearest point of the inner box.
MeshData RoundedBrick() {
    constexpr int arcSteps = 3;
    const float inner = 0.5f - BrickRadius;
    std::vector<float> samples;
    for (int i = 0; i <= arcSteps; ++i)
        samples.push_back(-inner - BrickRadius * std::cos(0.5f * Pi * i / arcSteps));
    for (int i = 0; i <= arcSteps; ++i)
        samples.push_back(inner + BrickRadius * std::sin(0.5f * Pi * i / arcSteps));
    return CubeGrid(samples, [inner](const Vec3& p, const Vec3& faceNormal) {
        Vec3 core = glm::clamp(p, Vec3(-inner), Vec3(inner));
        Vec3 offset = p - core;
        float length = glm::length(offset);
        Vec3 normal = length > 1e-6f ? offset / length : faceNormal;
        return MeshVertex{core + normal * BrickRadius, normal};
    });
}

/// Rings of a sphere of radius 0.5 from the top pole down; the upper half is raised and the
/// lower half lowered by `halfStretch` (a capsule; 0 gives a sphere).
MeshData RoundBody(float halfStretch) {
    constexpr int rings = 16;
    MeshData mesh;
    auto addRing = [&](float polar, float lift) {
        for (int s = 0; s <= RoundSegments; ++s) {
            float azimuth = 2.0f * Pi * s / RoundSegments;
            Vec3 normal(std::sin(polar) * std::cos(azimuth), std::cos(polar),
                        std::sin(polar) * std::sin(azimuth));
            mesh.vertices.push_back({normal * 0.5f + Vec3(0.0f, lift, 0.0f), normal});
        }
    };
    for (int r = 0; r <= rings / 2; ++r) addRing(Pi * r / rings, halfStretch);
    for (int r = rings / 2; r <= rings; ++r) addRing(Pi * r / rings, -halfStretch);
    const int ringCount = rings + 2;
    const int stride = RoundSegments + 1;
    for (int r = 0; r + 1 < ringCount; ++r)
        for (int s = 0; s < RoundSegments; ++s) {
            auto at = [&](int ring, int seg) {
                return static_cast<std::uint32_t>(ring * stride + seg);
            };
            // Azimuth runs from +x towards +z, clockwise seen from above: this order faces out.
            AddQuad(mesh, at(r, s), at(r, s + 1), at(r + 1, s + 1), at(r + 1, s));
        }
    return mesh;
}

/// Radius 0.5, from y = -1 to y = 1, with flat caps.
MeshData Cylinder() {
    MeshData mesh;
    const int stride = RoundSegments + 1;
    for (float y : {1.0f, -1.0f})
        for (int s = 0; s <= RoundSegments; ++s) {
            float azimuth = 2.0f * Pi * s / RoundSegments;
            Vec3 normal(std::cos(azimuth), 0.0f, std::sin(azimuth));
            mesh.vertices.push_back({normal * 0.5f + Vec3(0.0f, y, 0.0f), normal});
        }
    for (int s = 0; s < RoundSegments; ++s) {
        auto top = static_cast<std::uint32_t>(s), bottom = static_cast<std::uint32_t>(s + stride);
        AddQuad(mesh, top, top + 1, bottom + 1, bottom);
    }
    for (float y : {1.0f, -1.0f}) {
        auto centre = static_cast<std::uint32_t>(mesh.vertices.size());
        Vec3 normal(0.0f, y, 0.0f);
        mesh.vertices.push_back({Vec3(0.0f, y, 0.0f), normal});
        for (int s = 0; s <= RoundSegments; ++s) {
            float azimuth = 2.0f * Pi * s / RoundSegments;
            mesh.vertices.push_back(
                {Vec3(0.5f * std::cos(azimuth), y, 0.5f * std::sin(azimuth)), normal});
        }
        for (int s = 0; s < RoundSegments; ++s) {
            std::uint32_t a = centre + 1 + static_cast<std::uint32_t>(s);
            if (y > 0.0f)
                mesh.indices.insert(mesh.indices.end(), {centre, a + 1, a});
            else
                mesh.indices.insert(mesh.indices.end(), {centre, a, a + 1});
        }
    }
    return mesh;
}

/// A flat rectangle of the given half size: `u` × `v` points along `normal`.
MeshData Flat(const Vec3& u, const Vec3& v, const Vec3& normal) {
    MeshData mesh;
    for (Vec3 corner : {-u - v, u - v, u + v, -u + v}) mesh.vertices.push_back({corner, normal});
    AddQuad(mesh, 0, 1, 2, 3);
    return mesh;
}

/// Adds the convex polygon `points` as one flat face (its own vertices, one normal), turned so
/// that it faces away from `inside`, a point inside the convex solid it belongs to.
void AddFacet(MeshData& mesh, std::vector<Vec3> points, const Vec3& inside) {
    Vec3 normal = glm::normalize(glm::cross(points[1] - points[0], points[2] - points[0]));
    if (glm::dot(normal, points[0] - inside) < 0.0f) {
        std::reverse(points.begin(), points.end());
        normal = -normal;
    }
    auto base = static_cast<std::uint32_t>(mesh.vertices.size());
    for (const Vec3& p : points) mesh.vertices.push_back({p, normal});
    for (std::uint32_t i = 1; i + 1 < points.size(); ++i)
        mesh.indices.insert(mesh.indices.end(), {base, base + i, base + i + 1});
}

/// Eight flat sides from a base of radius 0.5 at y = -0.5 up to a point at y = 0.5.
MeshData Cone() {
    constexpr int sides = 8;
    const Vec3 inside(0.0f, -0.25f, 0.0f);
    MeshData mesh;
    std::vector<Vec3> base;
    for (int s = 0; s < sides; ++s) {
        float azimuth = 2.0f * Pi * s / sides;
        base.push_back({0.5f * std::cos(azimuth), -0.5f, 0.5f * std::sin(azimuth)});
    }
    for (int s = 0; s < sides; ++s)
        AddFacet(mesh, {base[s], Vec3(0.0f, 0.5f, 0.0f), base[(s + 1) % sides]}, inside);
    AddFacet(mesh, base, inside);
    return mesh;
}

/// A prism whose end faces are triangles: floor 1 × 1 at y = -0.5, ridge along x at y = 0.5.
MeshData Wedge() {
    const Vec3 inside(0.0f, -0.2f, 0.0f);
    MeshData mesh;
    Vec3 frontLeft(-0.5f, -0.5f, -0.5f), frontRight(0.5f, -0.5f, -0.5f);
    Vec3 backLeft(-0.5f, -0.5f, 0.5f), backRight(0.5f, -0.5f, 0.5f);
    Vec3 ridgeLeft(-0.5f, 0.5f, 0.0f), ridgeRight(0.5f, 0.5f, 0.0f);
    AddFacet(mesh, {frontLeft, frontRight, backRight, backLeft}, inside);
    AddFacet(mesh, {frontLeft, frontRight, ridgeRight, ridgeLeft}, inside);
    AddFacet(mesh, {backLeft, backRight, ridgeRight, ridgeLeft}, inside);
    AddFacet(mesh, {frontLeft, ridgeLeft, backLeft}, inside);
    AddFacet(mesh, {frontRight, ridgeRight, backRight}, inside);
    return mesh;
}

/// The regular icosahedron, scaled so that it just fills the unit cube.
MeshData LowSphere() {
    const float phi = 0.5f * (1.0f + std::sqrt(5.0f));
    std::vector<Vec3> corners;
    for (float a : {-1.0f, 1.0f})
        for (float b : {-phi, phi}) {
            corners.push_back(Vec3(0.0f, a, b) / (2.0f * phi));
            corners.push_back(Vec3(a, b, 0.0f) / (2.0f * phi));
            corners.push_back(Vec3(b, 0.0f, a) / (2.0f * phi));
        }
    // The faces are the triples of corners that are pairwise one edge apart.
    const float edge = 1.0f / phi;
    auto adjacent = [&](const Vec3& p, const Vec3& q) {
        return std::abs(glm::length(p - q) - edge) < 1e-3f;
    };
    MeshData mesh;
    const std::size_t n = corners.size();
    for (std::size_t i = 0; i < n; ++i)
        for (std::size_t j = i + 1; j < n; ++j)
            for (std::size_t k = j + 1; k < n; ++k)
                if (adjacent(corners[i], corners[j]) && adjacent(corners[j], corners[k]) &&
                    adjacent(corners[i], corners[k]))
                    AddFacet(mesh, {corners[i], corners[j], corners[k]}, Vec3(0.0f));
    return mesh;
}

}  // namespace

MeshData BuildPrimitive(MeshKind kind) {
    switch (kind) {
        case MeshKind::Box:
            return Box();
        case MeshKind::RoundedBrick:
            return RoundedBrick();
        case MeshKind::Capsule:
            return RoundBody(0.5f);
        case MeshKind::Cylinder:
            return Cylinder();
        case MeshKind::Plane:
            return Flat({0.0f, 0.0f, 5.0f}, {5.0f, 0.0f, 0.0f}, {0.0f, 1.0f, 0.0f});
        case MeshKind::Sphere:
            return RoundBody(0.0f);
        case MeshKind::Quad:
            return Flat({0.0f, 0.5f, 0.0f}, {0.5f, 0.0f, 0.0f}, {0.0f, 0.0f, -1.0f});
        case MeshKind::Cone:
            return Cone();
        case MeshKind::Wedge:
            return Wedge();
        case MeshKind::LowSphere:
            return LowSphere();
    }
    return {};
}

}  // namespace host
