#include "game/camera/CameraConstantWidth.h"

#include <algorithm>
#include <cmath>

#include "host/camera/CameraBrain.h"
#include "host/content/Registry.h"

HOST_COMPONENT(CameraConstantWidth, "CameraConstantWidth")

float CameraConstantWidth::CalcVerticalFov(float hFovInDeg, float aspectRatio) {
    float hFovInRads = hFovInDeg * 0.017453292f;
    float vFovInRads = 2.0f * std::atan(std::tan(hFovInRads * 0.5f) / aspectRatio);
    return vFovInRads * 57.29578f;
}

void CameraConstantWidth::OnCreate() {
    cam = GetComponent<host::Camera>();
}

void CameraConstantWidth::OnEnable() {
    LetBrainSetLens(false);
}

void CameraConstantWidth::OnDisable() {
    LetBrainSetLens(true);
}

void CameraConstantWidth::LetBrainSetLens(bool allowed) {
    if (auto* brain = GetComponent<host::CameraBrain>()) brain->applyLens = allowed;
}

void CameraConstantWidth::OnStart() {
    LetBrainSetLens(false);  // again, for a brain added after this component
    initialSize = cam->orthographicSize;
    targetAspect = defaultResolution.x / defaultResolution.y;
    initialFov = cam->fieldOfView;
    // The design's horizontal field of view: its vertical one turned on its side.
    horizontalFov = CalcVerticalFov(initialFov, 1.0f / targetAspect);
    _fovAspect = std::numeric_limits<float>::quiet_NaN();
}

float CameraConstantWidth::ConstantWidthFov(float aspect) {
    if (aspect != _fovAspect) {
        _fovAspect = aspect;
        _constantWidthFov = CalcVerticalFov(horizontalFov, aspect);
    }
    return _constantWidthFov;
}

void CameraConstantWidth::OnUpdate() {
    // Past a square screen the design's width is kept as on a square one and the view widens:
    // kept exactly, a landscape screen would see only a strip of the world (the finished house
    // cut off above and below). Portrait screens of every shape keep the design's width.
    float aspect = std::min(cam->Aspect(), 1.0f);
    if (cam->orthographic) {
        float constantWidthSize = initialSize * (targetAspect / aspect);
        cam->orthographicSize = host::Math::Lerp(constantWidthSize, initialSize, widthOrHeight);
    } else {
        cam->fieldOfView = host::Math::Lerp(ConstantWidthFov(aspect), initialFov, widthOrHeight);
    }
}
