// The building sequence of the finish: the carried bricks fly one by one into the house's
// empty slots, bricks without a slot shrink away, then the progress is recorded and the level
// ends as won.
#include "game/house/Finish.h"
#include "game/house/House.h"
#include "game/house/HouseBrick.h"
#include "game/services/VibratorWrapper.h"
#include "game/stack/Brick.h"
#include "game/stack/Inventory.h"
#include "game/support/CoroutineTemplate.h"
#include "game/support/EffectBurst.h"
#include "game/support/SoundCues.h"
#include "host/audio/SoundEffect.h"
#include "host/camera/ImpulseSource.h"
#include "host/graphics/Camera.h"
#include "host/physics/Collider.h"
#include "host/tween/Tween.h"

namespace {

constexpr float ReleaseDelay = 0.3f;    // seconds from crossing the line to the first flight
constexpr float FlightSeconds = 0.1f;   // one brick's jump into its slot
constexpr float FlightInterval = 0.1f;  // between the starts of two flights
constexpr float JumpHeight = 3.0f;      // world units
constexpr float ShrinkSeconds = 0.5f;
constexpr long LandingVibrationMs = 50;

}  // namespace

void Finish::OnTriggerEnter(host::Collider& other) {
    Inventory* inventory = other.GetNode().GetComponent<Inventory>();
    if (!inventory || _buildStarted) return;
    _buildStarted = true;
    StartRoutine(StartBuild(inventory));
}

host::Routine Finish::StartBuild(host::Ref<Inventory> inventory) {
    _crossed.assign(inventory->Bricks().begin(), inventory->Bricks().end());
    if (!_crossed.empty()) {
        co_await host::WaitSeconds{ReleaseDelay};
        // The stack may have changed during the wait: release what is carried now.
        const std::vector<host::Ref<Brick>>& carried = inventory->Bricks();
        if (!carried.empty() && carried.front()) inventory->DeleteBrick(*carried.front());
        co_await StartRoutine(BuildHouse());
    }
    RecordProgress();
    LevelEnd();
}

host::Routine Finish::BuildHouse() {
    for (const host::Ref<Brick>& brick : _crossed) {
        if (!brick) continue;
        House* house = CurrentHouse();
        host::MeshRenderer* renderer = brick->ThisRenderer();
        int slot = house ? house->FindEmpty(renderer ? renderer->material : host::Material{}) : -1;
        if (slot < 0) {
            DisappearanceBrick(*brick);
            continue;
        }
        StartRoutine(MoveBrick(house->Bricks()[static_cast<std::size_t>(slot)], brick));
        co_await host::WaitSeconds{FlightInterval};
    }
}

host::Routine Finish::MoveBrick(host::Ref<HouseBrick> houseBrick, host::Ref<Brick> brick) {
    host::Node& brickNode = brick->GetNode();
    host::Node& slotNode = houseBrick->GetNode();
    host::Tweens::Jump(brickNode, slotNode.Position(), JumpHeight, 1, FlightSeconds, false);
    host::Tweens::Rotate(brickNode, slotNode.EulerAngles(), FlightSeconds, host::RotateMode::Fast);
    houseBrick->isEmpty = false;
    co_await host::WaitSeconds{FlightSeconds};

    host::Camera* camera = host::Camera::Main();
    if (auto* impulse = brick->GetComponent<host::ImpulseSource>(); impulse && camera)
        impulse->GenerateImpulse(camera->GetNode().Right());
    brick->GetNode().SetActive(false);
    VibratorWrapper::Vibrate(LandingVibrationMs);
    host::SoundEffect::Raise(slotNode, SoundCues::Land);
    houseBrick->PlaySmoke();
    host::MeshRenderer* renderer = houseBrick->BrickRenderer();
    if (renderer) renderer->SetEnabled(true);
    PlayBurst(GetWorld(), slotNode.Position(),
              BurstLooks::Chips(renderer ? renderer->material.color
                                         : host::Color(0.8f, 0.3f, 0.2f, 1.0f)));
    StartRoutine(houseBrick->ScaleEffect());
}

void Finish::DisappearanceBrick(Brick& brick) {
    CoroutineTemplate::ScaleTo(brick, host::Vec3(0.0f), ShrinkSeconds);
}
