#include "host/render/MeshPass.h"

#include <algorithm>
#include <glm/gtc/type_ptr.hpp>

#include <cmath>
#include <glm/gtc/matrix_transform.hpp>

#include "host/graphics/Mesh.h"
#include "host/graphics/SkinnedMesh.h"

namespace host {
namespace {

const char* VertexSource = R"(
layout(location = 0) in vec3 position;
layout(location = 1) in vec3 normal;
layout(location = 2) in mat4 model;
layout(location = 6) in vec4 color;
layout(location = 7) in vec4 emission;
layout(location = 8) in mat3 normalMatrix;
uniform mat4 viewProjection;
out vec3 worldNormal;
out vec4 baseColor;
out vec3 emitted;
void main() {
    worldNormal = normalMatrix * normal;
    baseColor = color;
    emitted = emission.rgb;
    gl_Position = viewProjection * model * vec4(position, 1.0);
}
)";

const char* FragmentSource = R"(
in vec3 worldNormal;
in vec4 baseColor;
in vec3 emitted;
uniform vec3 towardLight;
out vec4 fragColor;
void main() {
    vec3 n = normalize(worldNormal);
    vec3 ambient = mix(vec3(0.32, 0.30, 0.30), vec3(0.50, 0.54, 0.60), 0.5 + 0.5 * n.y);
    float diffuse = max(dot(n, towardLight), 0.0) * 0.62;
    fragColor = vec4(baseColor.rgb * (ambient + vec3(diffuse)) + emitted, baseColor.a);
}
)";

/// The blend shapes as a matrix: each shape scales per axis and offsets every vertex, so the
/// blended shape is a per-axis scale and an offset of the base mesh.
Mat4 BlendMatrix(const SkinnedMeshRenderer& skinned) {
    Vec3 offset = skinned.BlendVertex(Vec3(0.0f));
    Vec3 scale = skinned.BlendVertex(Vec3(1.0f)) - offset;
    // A shape flattened to nothing along an axis keeps a sliver, so its normals stay defined.
    for (int axis = 0; axis < 3; ++axis)
        if (std::abs(scale[axis]) < 1e-4f) scale[axis] = scale[axis] < 0.0f ? -1e-4f : 1e-4f;
    return glm::scale(glm::translate(Mat4(1.0f), offset), scale);
}

/// The six planes of the view of `viewProjection` (left, right, bottom, top, near, far), each
/// scaled to a unit normal.
std::array<Vec4, 6> FrustumPlanes(const Mat4& viewProjection) {
    Mat4 rows = glm::transpose(viewProjection);
    std::array<Vec4, 6> planes = {rows[3] + rows[0], rows[3] - rows[0], rows[3] + rows[1],
                                  rows[3] - rows[1], rows[3] + rows[2], rows[3] - rows[2]};
    for (Vec4& plane : planes) plane /= glm::length(Vec3(plane));
    return planes;
}

}  // namespace

MeshPass::MeshPass() : _shader(VertexSource, FragmentSource) {
    for (std::size_t kind = 0; kind < KindCount; ++kind)
        _meshes[kind] = std::make_unique<GpuMesh>(BuildPrimitive(static_cast<MeshKind>(kind)));
}

bool MeshPass::InView(MeshKind kind, const Mat4& model) const {
    Bounds bounds = MeshBounds(kind);
    Vec3 centre = Vec3(model * Vec4(bounds.center, 1.0f));
    float scale = std::max(
        {glm::length(Vec3(model[0])), glm::length(Vec3(model[1])), glm::length(Vec3(model[2]))});
    float radius = glm::length(bounds.Extents()) * scale;
    for (const Vec4& plane : _frustum)
        if (glm::dot(Vec3(plane), centre) + plane.w < -radius) return false;
    return true;
}

void MeshPass::Collect(const Node& node, MeshKind kind, const Mat4& model, const Material& material,
                       const Vec3& cameraPosition) {
    if (!InView(kind, model)) return;
    MeshInstance instance{model, material.color, material.emission,
                          glm::transpose(glm::inverse(glm::mat3(model)))};
    if (instance.color.a >= 1.0f)
        _opaque[static_cast<std::size_t>(kind)].push_back(instance);
    else if (instance.color.a > 0.0f)
        _seeThrough.push_back({kind, instance, glm::length(node.Position() - cameraPosition)});
}

void MeshPass::Draw(const FrameContext& frame) {
    for (auto& list : _opaque) list.clear();
    _seeThrough.clear();
    Mat4 viewProjection = frame.projection * frame.view;
    _frustum = FrustumPlanes(viewProjection);
    frame.world.ForEachLiveNode([&](Node& node) {
        if (!node.ActiveInHierarchy()) return;
        const auto* renderer = node.GetComponent<MeshRenderer>();
        const auto* filter = node.GetComponent<MeshFilter>();
        if (renderer && filter && renderer->Enabled())
            Collect(node, filter->mesh, node.LocalToWorld(), renderer->material,
                    frame.cameraPosition);
        const auto* skinned = node.GetComponent<SkinnedMeshRenderer>();
        if (skinned && skinned->Enabled())
            Collect(node, skinned->mesh, node.LocalToWorld() * BlendMatrix(*skinned),
                    skinned->material, frame.cameraPosition);
    });

    _shader.Use();
    glUniformMatrix4fv(_shader.Uniform("viewProjection"), 1, GL_FALSE,
                       glm::value_ptr(viewProjection));
    Vec3 towardLight = -lightDirection;
    glUniform3fv(_shader.Uniform("towardLight"), 1, glm::value_ptr(towardLight));

    glEnable(GL_DEPTH_TEST);
    glEnable(GL_CULL_FACE);
    // Outward faces wind counter-clockwise in a left-handed world, which is clockwise on screen.
    glFrontFace(GL_CW);
    glDisable(GL_BLEND);
    for (std::size_t kind = 0; kind < KindCount; ++kind)
        _meshes[kind]->DrawInstanced(_opaque[kind]);

    // See-through meshes one by one, farthest first, without writing depth.
    std::sort(_seeThrough.begin(), _seeThrough.end(),
              [](const SeeThrough& a, const SeeThrough& b) { return a.depth > b.depth; });
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    glDepthMask(GL_FALSE);
    for (const SeeThrough& item : _seeThrough) {
        _one[0] = item.instance;
        _meshes[static_cast<std::size_t>(item.kind)]->DrawInstanced(_one);
    }
    glDepthMask(GL_TRUE);
    glDisable(GL_BLEND);
    glDisable(GL_CULL_FACE);
}

}  // namespace host
