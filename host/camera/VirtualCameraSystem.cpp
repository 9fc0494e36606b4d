/*
 * Cameras and brains register here as plain pointers, which the lists do not own, so each must be
 * removed before it is destroyed. Every late update poses the cameras first and runs the brains
 * second, so a brain reads poses already moved this frame. Highest() ranks the registered cameras
 * on each call and stores no result.
 */
#include "host/camera/VirtualCameraSystem.h"

#include <algorithm>

#include "host/camera/CameraBrain.h"
#include "host/camera/VirtualCamera.h"

namespace host {
namespace {

template <class T>
void AddOnce(std::vector<T*>& list, T& item) {
    if (std::find(list.begin(), list.end(), &item) == list.end()) list.push_back(&item);
}

template <class T>
void Erase(std::vector<T*>& list, T& item) {
    list.erase(std::remove(list.begin(), list.end(), &item), list.end());
}

}  // namespace

void VirtualCameraSystem::Add(VirtualCamera& camera) {
    AddOnce(_cameras, camera);
}
void VirtualCameraSystem::Remove(VirtualCamera& camera) {
    Erase(_cameras, camera);
}
void VirtualCameraSystem::Add(CameraBrain& brain) {
    AddOnce(_brains, brain);
}
void VirtualCameraSystem::Remove(CameraBrain& brain) {
    Erase(_brains, brain);
}

VirtualCamera* VirtualCameraSystem::Highest() const {
    VirtualCamera* best = nullptr;
    for (VirtualCamera* camera : _cameras) {
        if (!camera->IsActiveAndEnabled()) continue;
        // Cameras with (priority, activation) of (10, 3), (10, 5) and (5, 9) yield the second:
        // activation counts only between equal priorities.
        if (!best || camera->Priority() > best->Priority() ||
            (camera->Priority() == best->Priority() &&
             camera->ActivationOrder() > best->ActivationOrder()))
            best = camera;
    }
    return best;
}

void VirtualCameraSystem::LateUpdate(float dt) {
    // Copies: a hook run from here may enable or disable cameras.
    for (VirtualCamera* camera : _cameraSnapshot.Of(_cameras)) camera->UpdatePose(dt);
    for (CameraBrain* brain : _brainSnapshot.Of(_brains)) brain->UpdateShot(dt);
}

}  // namespace host
