#pragma once
// Keeps the live virtual cameras and brains of a world; after the behaviours' late updates it
// moves every virtual camera after its targets, then lets every brain show its shot.
#include <vector>

#include "host/core/SnapshotBuffer.h"
#include "host/scene/World.h"

namespace host {

class CameraBrain;
class VirtualCamera;

class VirtualCameraSystem : public WorldSystem {
public:
    explicit VirtualCameraSystem(World& /*world*/) {}

    void Add(VirtualCamera& camera);
    void Remove(VirtualCamera& camera);
    void Add(CameraBrain& brain);
    void Remove(CameraBrain& brain);

    /// The enabled camera of highest priority (the latest enabled among equals), or nullptr.
    VirtualCamera* Highest() const;
    /// A number that grows with every enabling, for ordering cameras of equal priority.
    long long NextActivation() { return ++_activations; }

    void LateUpdate(float dt) override;

private:
    std::vector<VirtualCamera*> _cameras;
    std::vector<CameraBrain*> _brains;
    SnapshotBuffer<VirtualCamera*> _cameraSnapshot;
    SnapshotBuffer<CameraBrain*> _brainSnapshot;
    long long _activations = 0;
};

}  // namespace host
