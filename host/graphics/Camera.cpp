#include "host/graphics/Camera.h"

#include <algorithm>
#include <cmath>
#include <glm/gtc/matrix_transform.hpp>
#include <vector>

#include "host/content/Registry.h"
#include "host/scene/Scene.h"
#include "host/scene/World.h"

HOST_COMPONENT(host::Camera, "Camera")

namespace host {

namespace {

/// Cameras whose OnEnable ran and whose OnDisable has not, in any world.
std::vector<Camera*>& AwakeCameras() {
    // Never freed: a camera of a world that outlives the statics still leaves the list.
    static auto* cameras = new std::vector<Camera*>();
    return *cameras;
}

void Forget(Camera* camera) {
    auto& cameras = AwakeCameras();
    cameras.erase(std::remove(cameras.begin(), cameras.end(), camera), cameras.end());
}

}  // namespace

Camera::~Camera() {
    Forget(this);
}

void Camera::OnEnable() {
    Forget(this);
    AwakeCameras().push_back(this);
}

void Camera::OnDisable() {
    Forget(this);
}

bool Camera::MainCandidateIn(const World& world) const {
    const Node& node = GetNode();
    const Scene* scene = node.GetScene();
    return scene && &scene->GetWorld() == &world &&
           (scene->GetKind() == Scene::Kind::Loaded ||
            scene->GetKind() == Scene::Kind::Persistent) &&
           node.ActiveInHierarchy() && node.tag == "MainCamera" && Enabled() &&
           node.GetComponent<Camera>() == this;
}

Camera* Camera::Main() {
    World* world = World::Current();
    if (!world) return nullptr;
    // An enabled camera on an active node of a live scene has had its OnEnable: when exactly
    // one of those qualifies, it is the one the walk below would find first.
    Camera* only = nullptr;
    int candidates = 0;
    for (Camera* camera : AwakeCameras())
        if (camera->IsAlive() && camera->MainCandidateIn(*world)) {
            only = camera;
            ++candidates;
        }
    if (candidates == 1) return only;
    // A walk rather than FindAllWithTag, whose list would be an allocation per call.
    Camera* found = nullptr;
    world->ForEachLiveNode([&found](Node& node) {
        if (found || !node.ActiveInHierarchy() || node.tag != "MainCamera") return;
        if (auto* camera = node.GetComponent<Camera>(); camera && camera->Enabled()) found = camera;
    });
    return found;
}

float Camera::Aspect() const {
    World* world = GetNode().GetWorld();
    Vec2 screen = world ? world->ScreenSize() : Vec2(720.0f, 1280.0f);
    return screen.y > 0.0f ? screen.x / screen.y : 1.0f;
}

Vec2 Camera::HalfExtents(float distance) const {
    if (orthographic) return {orthographicSize * Aspect(), orthographicSize};
    float halfHeight = std::tan(fieldOfView * 0.5f * Math::Deg2Rad) * distance;
    return {halfHeight * Aspect(), halfHeight};
}

Vec3 Camera::ScreenToWorldPoint(const Vec3& screen) const {
    World* world = GetNode().GetWorld();
    Vec2 size = world ? world->ScreenSize() : Vec2(720.0f, 1280.0f);
    Vec2 ndc(2.0f * screen.x / size.x - 1.0f, 2.0f * screen.y / size.y - 1.0f);
    Vec2 half = HalfExtents(screen.z);
    Vec3 local(ndc.x * half.x, ndc.y * half.y, screen.z);
    return GetNode().Position() + GetNode().Rotation() * local;
}

Vec3 Camera::WorldToScreenPoint(const Vec3& world) const {
    World* owner = GetNode().GetWorld();
    Vec2 size = owner ? owner->ScreenSize() : Vec2(720.0f, 1280.0f);
    Vec3 local = glm::inverse(GetNode().Rotation()) * (world - GetNode().Position());
    Vec2 half = HalfExtents(local.z);
    Vec2 ndc(half.x != 0.0f ? local.x / half.x : 0.0f, half.y != 0.0f ? local.y / half.y : 0.0f);
    return {(ndc.x + 1.0f) * 0.5f * size.x, (ndc.y + 1.0f) * 0.5f * size.y, local.z};
}

Mat4 Camera::ViewMatrix() const {
    Mat4 cameraToWorld =
        glm::translate(Mat4(1.0f), GetNode().Position()) * glm::mat4_cast(GetNode().Rotation());
    return glm::inverse(cameraToWorld);
}

Mat4 Camera::ProjectionMatrix() const {
    if (orthographic) {
        Vec2 half = HalfExtents(1.0f);
        return glm::orthoLH_NO(-half.x, half.x, -half.y, half.y, nearClipPlane, farClipPlane);
    }
    return glm::perspectiveLH_NO(fieldOfView * Math::Deg2Rad, Aspect(), nearClipPlane,
                                 farClipPlane);
}

}  // namespace host
