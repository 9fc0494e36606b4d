#pragma once
// The sun's shadow map: a depth texture drawn from the sun over the part of the camera's view
// where shadows are worth seeing (the first `shadowDistance` metres), read back by the mesh
// shader with a few filtered comparisons for soft edges.
// The map covers the bounding sphere of that part of the view, with its centre snapped to
// whole texels, so the shadows hold still while the camera moves.  Casters are drawn by their
// back faces (the faces the sun lights compare against the far side of their own mesh, so they
// get no acne); the receiving shader also steps its point a texel along its normal.
#include <epoxy/gl.h>

#include <array>

#include "host/math/Math.h"

namespace host {

class ShadowMap {
public:
    /// A square map of `size` texels; needs a current GL context.
    explicit ShadowMap(int size);
    ~ShadowMap();
    ShadowMap(const ShadowMap&) = delete;
    ShadowMap& operator=(const ShadowMap&) = delete;

    /// Aims the map at the view of `cameraViewProjection` (camera clip planes `near`, `far`,
    /// metres) lit along `sunDirection`.
    void Fit(const Mat4& cameraViewProjection, float near, float far, const Vec3& sunDirection);
    /// World → the map's clip space.
    const Mat4& LightViewProjection() const { return _lightViewProjection; }
    /// The six planes of the map's volume (normal, offset), inside where positive.
    const std::array<Vec4, 6>& Planes() const { return _planes; }
    /// World size of one texel, metres.
    float TexelSize() const { return _texel; }
    int Size() const { return _size; }

    /// Binds the map as the drawing target (depth only) and clears it.
    void BeginDrawing() const;
    /// Binds the depth texture to texture unit `unit` for reading.
    void BindForReading(GLuint unit) const;

    static constexpr float shadowDistance = 45.0f;  ///< metres of the view that get shadows
    static constexpr float casterMargin = 40.0f;    ///< metres towards the sun still casting

private:
    int _size;
    GLuint _texture = 0;
    GLuint _framebuffer = 0;
    Mat4 _lightViewProjection{1.0f};
    std::array<Vec4, 6> _planes{};
    float _texel = 0.0f;
};

/// The six planes of the view of `viewProjection` (left, right, bottom, top, near, far), each
/// scaled to a unit normal, inside where positive.
std::array<Vec4, 6> FrustumPlanes(const Mat4& viewProjection);

}  // namespace host
