#include "host/render/MeshPass.h"

#include <algorithm>
#include <cmath>
#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/type_ptr.hpp>
#include <limits>

#include "host/graphics/Camera.h"
#include "host/graphics/Mesh.h"
#include "host/graphics/Palette.h"
#include "host/graphics/SkinnedMesh.h"
#include "host/render/LightingGlsl.h"

namespace host {
namespace {

// Lighting: one sun (with its shadow map when SHADOWS is defined), a sky/ground hemisphere
// ambient and emission, in linear light.  Without shadows it is worked out per vertex: the
// world is flat-faced, so a face's light is the same at each of its corners, and a software
// rasteriser saves the work per pixel; with them, per pixel, where the shadow map is read.
const char* LightGlsl = R"(
uniform vec3 towardSun;
uniform vec3 sunColor;
uniform vec3 ambientSky;
uniform vec3 ambientGround;
vec3 Lit(vec3 base, vec3 n, float sunlit) {
    float sun = max(dot(n, towardSun), 0.0) * sunlit;
    vec3 ambient = mix(ambientGround, ambientSky, 0.5 + 0.5 * n.y);
    return base * (ambient + sunColor * sun);
}
)";

const char* VertexSource = R"(
layout(location = 0) in vec3 position;
layout(location = 1) in vec3 normal;
layout(location = 2) in mat4 model;
layout(location = 6) in vec4 color;
layout(location = 7) in vec4 emission;
layout(location = 8) in mat3 normalMatrix;
uniform mat4 viewProjection;
uniform vec4 cameraForward;  // the view direction, and minus its dot with the camera's place
out float viewDepth;
#ifdef SHADOWS
out vec3 worldNormal;
out vec4 baseColor;
out vec3 emitted;
uniform mat4 lightViewProjection;
uniform float normalOffset;
out vec4 lightPosition;
#else
out vec4 litColor;
#endif
void main() {
    vec4 world = model * vec4(position, 1.0);
    // The depth along the view is linear over a triangle, so it interpolates exactly.
    viewDepth = dot(cameraForward.xyz, world.xyz) + cameraForward.w;
#ifdef SHADOWS
    worldNormal = normalMatrix * normal;
    baseColor = color;
    emitted = emission.rgb;
    // A point stepped off its surface towards its normal compares clear of its own depth.
    lightPosition = lightViewProjection * vec4(world.xyz + normalize(worldNormal) * normalOffset, 1.0);
#else
    litColor = vec4(Lit(color.rgb, normalize(normalMatrix * normal), 1.0) + emission.rgb, color.a);
#endif
    gl_Position = viewProjection * world;
}
)";

const char* FragmentSource = R"(
in float viewDepth;
uniform vec3 fogColor;
uniform vec3 fogRange;  // start, 1 / (end - start), 1 with fog or 0 without
out vec4 fragColor;
#ifdef SHADOWS
in vec3 worldNormal;
in vec4 baseColor;
in vec3 emitted;
in vec4 lightPosition;
uniform sampler2DShadow shadowMap;
uniform float shadowTexel;  // one texel in map coordinates
// The share of the sun reaching this point: four filtered comparisons a texel apart, each a
// 2 x 2 blend, so a shadow's edge fades over some three texels.
float Sunlit() {
    vec3 p = lightPosition.xyz / lightPosition.w * 0.5 + 0.5;
    float sum = texture(shadowMap, vec3(p.xy + vec2(-0.5, -0.5) * shadowTexel, p.z));
    sum += texture(shadowMap, vec3(p.xy + vec2(0.5, -0.5) * shadowTexel, p.z));
    sum += texture(shadowMap, vec3(p.xy + vec2(-0.5, 0.5) * shadowTexel, p.z));
    sum += texture(shadowMap, vec3(p.xy + vec2(0.5, 0.5) * shadowTexel, p.z));
    bool outside = any(lessThan(p, vec3(0.0))) || any(greaterThan(p, vec3(1.0)));
    return outside ? 1.0 : sum * 0.25;
}
#else
in vec4 litColor;
#endif
void main() {
#ifdef SHADOWS
    vec4 colour = vec4(Lit(baseColor.rgb, normalize(worldNormal), Sunlit()) + emitted, baseColor.a);
#else
    vec4 colour = litColor;
#endif
    float fog = fogRange.z * clamp((viewDepth - fogRange.x) * fogRange.y, 0.0, 1.0);
    fragColor = vec4(LinearToSrgb(mix(colour.rgb, fogColor, fog)), colour.a);
}
)";

// Casters write depth only; the fragment stage has nothing to do.
const char* CasterVertexSource = R"(
layout(location = 0) in vec3 position;
layout(location = 2) in mat4 model;
uniform mat4 lightViewProjection;
void main() {
    gl_Position = lightViewProjection * model * vec4(position, 1.0);
}
)";

const char* CasterFragmentSource = R"(
out vec4 fragColor;
void main() {
    fragColor = vec4(1.0);
}
)";

/// The look drawn when the content has no palette.
const BlockLook& PlainLook() {
    static const BlockLook look;
    return look;
}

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

Vec3 Linear(const Color& srgb) {
    return Vec3(SrgbToLinear(srgb));
}

}  // namespace

MeshPass::MeshPass(const QualityTier& tier)
    : _shader(
          VertexSource, FragmentSource,
          std::string(tier.shadows ? "#define SHADOWS 1\n" : "") + ColourSpaceGlsl + LightGlsl) {
    if (tier.shadows) {
        _casterShader = std::make_unique<ShaderProgram>(CasterVertexSource, CasterFragmentSource);
        _shadowMap = std::make_unique<ShadowMap>(tier.shadowMapSize);
    }
    for (std::size_t kind = 0; kind < KindCount; ++kind)
        _meshes[kind] = std::make_unique<GpuMesh>(BuildPrimitive(static_cast<MeshKind>(kind)));
}

float MeshPass::Radius(MeshKind kind, const Mat4& model) {
    float scale = std::max(
        {glm::length(Vec3(model[0])), glm::length(Vec3(model[1])), glm::length(Vec3(model[2]))});
    return glm::length(MeshBounds(kind).Extents()) * scale;
}

bool MeshPass::Inside(const std::array<Vec4, 6>& planes, MeshKind kind, const Mat4& model) {
    Vec3 centre = Vec3(model * Vec4(MeshBounds(kind).center, 1.0f));
    float radius = Radius(kind, model);
    for (const Vec4& plane : planes)
        if (glm::dot(Vec3(plane), centre) + plane.w < -radius) return false;
    return true;
}

MeshKind MeshPass::DetailFor(MeshKind kind, const Mat4& model) const {
    if (kind != MeshKind::RoundedBrick) return kind;
    // A brick smaller on screen than its bevels are worth is drawn as a plain box.
    float depth = glm::dot(_forward, Vec3(model[3]) - _eye);
    float radius = glm::length(Vec3(model[0]) + Vec3(model[1]) + Vec3(model[2])) * 0.5f;
    return radius * _focalPixels < PlainBrickPixels * std::max(depth, 1e-3f) ? MeshKind::Box : kind;
}

void MeshPass::Collect(const Node& node, MeshKind kind, const Mat4& model, const Material& material,
                       const Vec3& cameraPosition) {
    // Beyond the fog's end a mesh is the fog's colour, like the sky behind it: left out.
    bool seen = Inside(_frustum, kind, model) &&
                glm::dot(_forward, Vec3(model[3]) - _eye) - Radius(kind, model) < _fogEnd;
    bool casts =
        _shadowMap && material.color.a >= 1.0f && Inside(_shadowMap->Planes(), kind, model);
    if (!seen && !casts) return;
    // Colours go to the GPU in linear light, converted here once per copy instead of per vertex.
    MeshInstance instance{model, SrgbToLinear(material.color), SrgbToLinear(material.emission),
                          glm::transpose(glm::inverse(glm::mat3(model)))};
    // A shadow does not show a brick's bevels.
    MeshKind caster = kind == MeshKind::RoundedBrick ? MeshKind::Box : kind;
    if (casts) _casters[static_cast<std::size_t>(caster)].push_back(instance);
    if (!seen) return;
    kind = DetailFor(kind, model);
    if (instance.color.a >= 1.0f)
        _opaque[static_cast<std::size_t>(kind)].push_back(instance);
    else if (instance.color.a > 0.0f)
        _seeThrough.push_back({kind, instance, glm::length(node.Position() - cameraPosition)});
}

void MeshPass::DrawShadowMap(const FrameContext& frame) {
    _shadowMap->BeginDrawing();
    _casterShader->Use();
    glUniformMatrix4fv(_casterShader->Uniform("lightViewProjection"), 1, GL_FALSE,
                       glm::value_ptr(_shadowMap->LightViewProjection()));
    glEnable(GL_DEPTH_TEST);
    glEnable(GL_CULL_FACE);
    glFrontFace(GL_CW);
    // Back faces only: a lit face then compares against the far side of its own mesh.
    glCullFace(GL_FRONT);
    glEnable(GL_POLYGON_OFFSET_FILL);
    glPolygonOffset(1.0f, 2.0f);
    for (std::size_t kind = 0; kind < KindCount; ++kind)
        _meshes[kind]->DrawInstanced(_casters[kind], 1);
    glDisable(GL_POLYGON_OFFSET_FILL);
    glCullFace(GL_BACK);
    glBindFramebuffer(GL_FRAMEBUFFER, frame.framebuffer);
    glViewport(0, 0, static_cast<GLsizei>(frame.viewport.x),
               static_cast<GLsizei>(frame.viewport.y));
}

void MeshPass::SetLighting(const FrameContext& frame) {
    const BlockLook& look = frame.look ? *frame.look : PlainLook();
    auto set = [this](const char* name, const Vec3& value) {
        glUniform3fv(_shader.Uniform(name), 1, glm::value_ptr(value));
    };
    set("towardSun", -glm::normalize(look.sunDirection));
    set("sunColor", Linear(look.sun) * look.sunIntensity);
    set("ambientSky", Linear(look.ambientSky));
    set("ambientGround", Linear(look.ambientGround));
    set("fogColor", Linear(look.fog));
    set("fogRange",
        Vec3(look.fogStart, 1.0f / (look.fogEnd - look.fogStart), frame.look ? 1.0f : 0.0f));
    Vec4 forward(_forward, -glm::dot(_forward, _eye));
    glUniform4fv(_shader.Uniform("cameraForward"), 1, glm::value_ptr(forward));
    if (!_shadowMap) return;
    glUniformMatrix4fv(_shader.Uniform("lightViewProjection"), 1, GL_FALSE,
                       glm::value_ptr(_shadowMap->LightViewProjection()));
    glUniform1f(_shader.Uniform("normalOffset"), 1.5f * _shadowMap->TexelSize());
    glUniform1f(_shader.Uniform("shadowTexel"), 1.0f / static_cast<float>(_shadowMap->Size()));
    glUniform1i(_shader.Uniform("shadowMap"), 1);
    _shadowMap->BindForReading(1);
}

void MeshPass::Draw(const FrameContext& frame) {
    for (auto& list : _opaque) list.clear();
    for (auto& list : _casters) list.clear();
    _seeThrough.clear();
    Mat4 viewProjection = frame.projection * frame.view;
    _frustum = FrustumPlanes(viewProjection);
    _eye = frame.cameraPosition;
    _fogEnd = frame.look ? frame.look->fogEnd : std::numeric_limits<float>::infinity();
    _forward = glm::normalize(Vec3(glm::inverse(frame.view)[2]));
    // Pixels per metre at a metre's depth; an orthographic view keeps every brick's bevels.
    _focalPixels = frame.camera && !frame.camera->orthographic
                       ? frame.projection[1][1] * 0.5f * frame.viewport.y
                       : 1e9f;
    if (_shadowMap) {
        const BlockLook& look = frame.look ? *frame.look : PlainLook();
        _shadowMap->Fit(viewProjection, frame.camera->nearClipPlane, frame.camera->farClipPlane,
                        look.sunDirection);
    }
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
    if (_shadowMap) DrawShadowMap(frame);

    _shader.Use();
    glUniformMatrix4fv(_shader.Uniform("viewProjection"), 1, GL_FALSE,
                       glm::value_ptr(viewProjection));
    SetLighting(frame);

    glEnable(GL_DEPTH_TEST);
    glEnable(GL_CULL_FACE);
    // Outward faces wind counter-clockwise in a left-handed world, which is clockwise on screen.
    glFrontFace(GL_CW);
    glDisable(GL_BLEND);
    for (std::size_t kind = 0; kind < KindCount; ++kind)
        _meshes[kind]->DrawInstanced(_opaque[kind]);
    if (frame.look) _sky.Draw(frame, *frame.look);

    // See-through meshes one by one, farthest first, without writing depth.
    std::sort(_seeThrough.begin(), _seeThrough.end(),
              [](const SeeThrough& a, const SeeThrough& b) { return a.depth > b.depth; });
    _shader.Use();
    glEnable(GL_CULL_FACE);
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
