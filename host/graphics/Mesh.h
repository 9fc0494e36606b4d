#pragma once
// Meshes the content uses, the mesh filter that gives a node its mesh, and the mesh renderer
// that draws it with a material.  Primitives are unit sized around their node's origin.
#include <string>

#include "host/content/FieldCodec.h"
#include "host/graphics/Bounds.h"
#include "host/scene/Behaviour.h"

namespace host {

enum class MeshKind {
    Box,           ///< 1 × 1 × 1
    RoundedBrick,  ///< 1 × 1 × 1 with rounded edges
    Capsule,       ///< 1 wide, 2 tall
    Cylinder,      ///< 1 wide, 2 tall
    Plane,         ///< 10 × 10 on the x-z plane
    Sphere,        ///< diameter 1
    Quad,          ///< 1 × 1 on the x-y plane, facing -z
    Cone,          ///< 1 wide, 1 tall, eight flat sides, base at y = -0.5
    Wedge,         ///< 1 × 1 × 1 prism: a floor at y = -0.5, a ridge along x at the top
    LowSphere,     ///< 1 × 1 × 1 icosahedron, twenty flat faces
};

template <>
struct EnumNames<MeshKind> {
    static constexpr const char* names[] = {"Box",   "RoundedBrick", "Capsule", "Cylinder",
                                            "Plane", "Sphere",       "Quad",    "Cone",
                                            "Wedge", "LowSphere"};
};

/// Local bounds of a primitive.
Bounds MeshBounds(MeshKind kind);

struct Material {
    std::string name;
    Color color{1.0f, 1.0f, 1.0f, 1.0f};
    Color emission{0.0f, 0.0f, 0.0f, 1.0f};

    template <class B>
    static void Reflect(B& t) {
        t.Field("name", &Material::name);
        t.Field("color", &Material::color);
        t.Field("emission", &Material::emission);
    }
};

class MeshFilter : public Behaviour {
public:
    MeshKind mesh = MeshKind::Box;

    /// Bounds of the mesh in the node's local space.
    Bounds LocalBounds() const { return MeshBounds(mesh); }

    template <class B>
    static void Reflect(B& t) {
        t.Field("mesh", &MeshFilter::mesh);
    }
};

class MeshRenderer : public Behaviour {
public:
    Material material;

    /// World-space box of the node's mesh (an empty box at the node when it has no mesh filter).
    Bounds WorldBounds() const;

    template <class B>
    static void Reflect(B& t) {
        t.Field("material", &MeshRenderer::material);
    }
};

}  // namespace host
