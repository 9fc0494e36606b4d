#pragma once
// A camera on a node: perspective (vertical field of view) or orthographic (half height), with
// the conversions between screen pixels (x right, y up, origin bottom-left) and world points.
// The main camera is the first active, enabled camera on a node tagged "MainCamera", in the
// order of the scene trees; Main() looks among the cameras enabled on active nodes (few) and
// walks the trees only when several or none qualify.
#include "host/math/Math.h"
#include "host/scene/Behaviour.h"

namespace host {

class Camera : public Behaviour {
public:
    bool orthographic = false;
    float orthographicSize = 5.0f;  ///< half of the view height, world units
    float fieldOfView = 60.0f;      ///< vertical, degrees
    float nearClipPlane = 0.3f;
    float farClipPlane = 1000.0f;
    Color backgroundColor{0.55f, 0.75f, 0.95f, 1.0f};

    ~Camera() override;

    /// The main camera of the running world, or nullptr.
    static Camera* Main();

    /// Width over height of the world's screen.
    float Aspect() const;
    /// World point under a screen point; `screen.z` is the distance in front of the camera.
    Vec3 ScreenToWorldPoint(const Vec3& screen) const;
    /// Screen point (pixels) of a world point; z is its distance in front of the camera.
    Vec3 WorldToScreenPoint(const Vec3& world) const;
    /// World → camera space, for a renderer that looks down +z (left-handed).
    Mat4 ViewMatrix() const;
    /// Camera space → clip space (OpenGL depth range).
    Mat4 ProjectionMatrix() const;

    template <class B>
    static void Reflect(B& t) {
        t.Field("orthographic", &Camera::orthographic);
        t.Field("orthographicSize", &Camera::orthographicSize);
        t.Field("fieldOfView", &Camera::fieldOfView);
        t.Field("nearClipPlane", &Camera::nearClipPlane);
        t.Field("farClipPlane", &Camera::farClipPlane);
        t.Field("backgroundColor", &Camera::backgroundColor);
    }

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    /// Half extents of the view at distance 1 (perspective) or absolute (orthographic).
    Vec2 HalfExtents(float distance) const;
    /// Whether this camera is the first on its node, enabled, on an active node of `world`'s
    /// scenes tagged "MainCamera".
    bool MainCandidateIn(const World& world) const;
};

}  // namespace host
