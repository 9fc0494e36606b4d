#pragma once
// Keeps the design's framing on screens of any shape: the camera's width, its height, or a
// blend of the two stays what it was at the design resolution. A screen wider than tall is
// framed as a square one, wider still: it shows more to the sides instead of less above.  While it
// is enabled it owns the camera's lens: the virtual cameras' brain on the same node no longer
// writes the field of view or the orthographic size, which would otherwise undo the keeper every
// frame.
#include <limits>

#include "host/graphics/Camera.h"
#include "host/math/Math.h"
#include "host/scene/Behaviour.h"
#include "host/scene/Object.h"

class CameraConstantWidth : public host::Behaviour {
public:
    /// Design resolution in pixels (width, height).
    host::Vec2 defaultResolution{720.0f, 1280.0f};
    /// 0 keeps the design's width, 1 its height; values between blend.
    float widthOrHeight = 0.0f;

    /// The vertical field of view (degrees) that shows `hFovInDeg` across at `aspectRatio`.
    static float CalcVerticalFov(float hFovInDeg, float aspectRatio);

    void OnCreate() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnStart() override;
    void OnUpdate() override;

    template <class B>
    static void Reflect(B& t) {
        t.Field("defaultResolution", &CameraConstantWidth::defaultResolution);
        t.Field("widthOrHeight", &CameraConstantWidth::widthOrHeight);
    }

private:
    /// Hands the lens to the brain on this node (true) or keeps it from it (false).
    void LetBrainSetLens(bool allowed);
    /// CalcVerticalFov(horizontalFov, aspect), worked out again only when the aspect changes.
    float ConstantWidthFov(float aspect);

    host::Ref<host::Camera> cam;
    float initialSize = 5.0f;
    float targetAspect = 0.5625f;
    float initialFov = 60.0f;
    float horizontalFov = 120.0f;
    float _fovAspect = std::numeric_limits<float>::quiet_NaN();  // what _constantWidthFov is for
    float _constantWidthFov = 0.0f;
};
