/*
 * Fit turns the camera's view into an orthographic light matrix and its culling planes,
 * BeginDrawing makes the depth texture the target for casters, and BindForReading hands it to the
 * shader that receives shadows. Fit has to come before the casters are drawn, since the matrix,
 * planes and texel size all come from it.
 */
#include "host/render/ShadowMap.h"

#include <algorithm>
#include <cmath>
#include <glm/gtc/matrix_transform.hpp>

#include "host/render/RenderError.h"

namespace host {

std::array<Vec4, 6> FrustumPlanes(const Mat4& viewProjection) {
    // glm stores columns, so the transpose makes rows[i] a row of the matrix. A point is inside
    // the left plane when x >= -w, which is (row 3 + row 0) · p >= 0; the other planes follow the
    // same way.
    Mat4 rows = glm::transpose(viewProjection);
    std::array<Vec4, 6> planes = {rows[3] + rows[0], rows[3] - rows[0], rows[3] + rows[1],
                                  rows[3] - rows[1], rows[3] + rows[2], rows[3] - rows[2]};
    // With a unit normal, the dot product with a point is its distance in world units, so it can
    // be compared with a radius.
    for (Vec4& plane : planes) plane /= glm::length(Vec3(plane));
    return planes;
}

ShadowMap::ShadowMap(int size) : _size(size) {
    glGenTextures(1, &_texture);
    glBindTexture(GL_TEXTURE_2D, _texture);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_DEPTH_COMPONENT24, size, size, 0, GL_DEPTH_COMPONENT,
                 GL_UNSIGNED_INT, nullptr);
    // Linear filtering of a comparison gives each lookup a 2 × 2 blend of its results.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    // Lookups return the result of the comparison, 1 where the reference depth is at most the
    // stored one, instead of the depth itself.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_MODE, GL_COMPARE_REF_TO_TEXTURE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_FUNC, GL_LEQUAL);
    glBindTexture(GL_TEXTURE_2D, 0);

    GLint previous = 0;
    glGetIntegerv(GL_DRAW_FRAMEBUFFER_BINDING, &previous);
    glGenFramebuffers(1, &_framebuffer);
    glBindFramebuffer(GL_FRAMEBUFFER, _framebuffer);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_TEXTURE_2D, _texture, 0);
    GLenum none = GL_NONE;
    // There is no colour attachment, so colour drawing and reading are switched off.
    glDrawBuffers(1, &none);
    glReadBuffer(GL_NONE);
    GLenum status = glCheckFramebufferStatus(GL_FRAMEBUFFER);
    glBindFramebuffer(GL_FRAMEBUFFER, static_cast<GLuint>(previous));
    if (status != GL_FRAMEBUFFER_COMPLETE) {
        glDeleteFramebuffers(1, &_framebuffer);
        glDeleteTextures(1, &_texture);
        throw RenderError("shadow map framebuffer incomplete");
    }
}

ShadowMap::~ShadowMap() {
    glDeleteFramebuffers(1, &_framebuffer);
    glDeleteTextures(1, &_texture);
}

void ShadowMap::Fit(const Mat4& cameraViewProjection, float near, float far,
                    const Vec3& sunDirection) {
    // The corners of the view's near and far planes; the slice that gets shadows ends
    // shadowDistance metres out along each edge (depth grows linearly along an edge).
    Mat4 toWorld = glm::inverse(cameraViewProjection);
    // Share of each edge that is kept: near 1 and far 201 give 44 / 200 = 0.22, while far 31
    // clamps to 1. The floor on the divisor avoids dividing by zero.
    float reach = std::clamp((shadowDistance - near) / std::max(far - near, 1e-3f), 0.0f, 1.0f);
    std::array<Vec3, 8> corners;
    for (int i = 0; i < 4; ++i) {
        Vec2 xy((i & 1) ? 1.0f : -1.0f, (i & 2) ? 1.0f : -1.0f);
        Vec4 nearCorner = toWorld * Vec4(xy, -1.0f, 1.0f);
        Vec4 farCorner = toWorld * Vec4(xy, 1.0f, 1.0f);
        Vec3 a = Vec3(nearCorner) / nearCorner.w, b = Vec3(farCorner) / farCorner.w;
        corners[i] = a;
        corners[i + 4] = a + (b - a) * reach;
    }
    Vec3 centre(0.0f);
    for (const Vec3& corner : corners) centre += corner / 8.0f;
    float radius = 0.0f;
    for (const Vec3& corner : corners) radius = std::max(radius, glm::length(corner - centre));
    radius = std::ceil(radius);  // steps of a metre, so the texel size changes seldom

    Vec3 direction = glm::normalize(sunDirection);
    // lookAt breaks down when up is parallel to the view direction, so a nearly vertical sun takes
    // z as up.
    Vec3 up = std::abs(direction.y) > 0.99f ? Vec3(0.0f, 0.0f, 1.0f) : Vec3(0.0f, 1.0f, 0.0f);
    // The eye stays at the origin, not at the camera; otherwise the texel grid would move along
    // and the snapping below would hold nothing still.
    Mat4 view = glm::lookAtLH(Vec3(0.0f), direction, up);
    // A radius of 32 over 2048 texels gives 0.03125 m.
    _texel = 2.0f * radius / static_cast<float>(_size);
    Vec3 middle = Vec3(view * Vec4(centre, 1.0f));
    middle.x = std::round(middle.x / _texel) * _texel;
    middle.y = std::round(middle.y / _texel) * _texel;
    // The near side reaches casterMargin further towards the sun, so objects outside the sphere
    // can still cast into it.
    Mat4 projection =
        glm::orthoLH_NO(middle.x - radius, middle.x + radius, middle.y - radius, middle.y + radius,
                        middle.z - radius - casterMargin, middle.z + radius);
    _lightViewProjection = projection * view;
    _planes = FrustumPlanes(_lightViewProjection);
}

void ShadowMap::BeginDrawing() const {
    // The framebuffer and viewport stay changed, so the caller must set its own again afterwards.
    glBindFramebuffer(GL_FRAMEBUFFER, _framebuffer);
    glViewport(0, 0, _size, _size);
    glClear(GL_DEPTH_BUFFER_BIT);
}

void ShadowMap::BindForReading(GLuint unit) const {
    glActiveTexture(GL_TEXTURE0 + unit);
    glBindTexture(GL_TEXTURE_2D, _texture);
    glActiveTexture(GL_TEXTURE0);
}

}  // namespace host
