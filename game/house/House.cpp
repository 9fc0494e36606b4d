/*
 * Keeps the ordered list of a house's brick slots, restores their saved state at start and plays
 * the finale when the house is complete. OnStart collects the slots before InitHouse runs, because
 * the saved flags are matched to them by index. Later the finish asks FindEmpty for a place for
 * each brick, then CheckWin, and calls InstallationRoof when no slot is left. The restored slots
 * and the roof landing are shown by routines that run on over several frames.
 */
#include "game/house/House.h"

#include <algorithm>
#include <string>

#include "game/house/HouseBrick.h"
#include "game/save/SaveLoadSystem.h"
#include "game/services/VibratorWrapper.h"
#include "game/support/CoroutineTemplate.h"
#include "game/support/EffectBurst.h"
#include "game/support/SoundCues.h"
#include "game/ui/kit/ScreenFlash.h"
#include "host/audio/SoundEffect.h"
#include "host/content/Registry.h"
#include "host/core/Log.h"
#include "host/particles/ParticleSystem.h"

HOST_COMPONENT(House, "House")

namespace {

constexpr float RevealInterval = 0.02f;
constexpr float DecorationRiseSeconds = 1.0f;
// The roof's landing: a flash of light over the screen and a long buzz.  The rise eases out,
// so the roof looks down a little before its end.
constexpr float RoofLandsAfter = 0.9f;
constexpr float RoofFlashPeak = 0.75f;
constexpr float BurstAboveRoof = 1.0f;  // world units
constexpr long RoofVibrationMs = 150;

}  // namespace

void House::OnStart() {
    host::Node& node = GetNode();
    for (int i = 0; i < node.ChildCount(); ++i)
        if (auto* slot = node.Child(i)->GetComponent<HouseBrick>()) _bricks.push_back(slot);
    StartRoutine(InitHouse());
}

bool House::CheckWin() const {
    auto filled = std::count_if(_bricks.begin(), _bricks.end(),
                                [](const host::Ref<HouseBrick>& slot) { return !slot->isEmpty; });
    return filled >= static_cast<long>(_bricks.size());
}

int House::FindEmpty(const host::Material& /*brickMaterial*/) const {
    // Slots fill in child order: with flags filled, filled, empty the answer is 2. A slot stays on
    // offer until its flag is cleared, which Finish::MoveBrick does as the flight begins, so that
    // the next brick gets another slot.
    for (std::size_t i = 0; i < _bricks.size(); ++i)
        if (_bricks[i]->isEmpty) return static_cast<int>(i);
    return -1;
}

void House::InstallationRoof() {
    host::SoundEffect::Raise(GetNode(), SoundCues::Roof);
    for (const host::Ref<host::Node>& decoration : _decorations) {
        decoration->SetActive(true);
        host::Node* effect = decoration->Child(0);
        host::Node* marker = decoration->Child(1);
        // Child 1 exists only where child 0 does, so this one check covers the particle child as
        // well. The decoration has already been switched on and stays visible where it stands.
        if (!marker) {
            host::Log::Error("Decoration '" + decoration->name +
                                 "' needs a particle child and a target child; it stays in place",
                             &GetNode());
            continue;
        }
        if (auto* particles = effect->GetComponent<host::ParticleSystem>()) particles->Play();
        // The marker is a child of the decoration and moves along with it, so its position is
        // taken as the move starts.
        CoroutineTemplate::MoveTo(*this, *decoration, marker->Position(), DecorationRiseSeconds);
    }
    StartRoutine(RoofLanded());
}

host::Routine House::RoofLanded() {
    co_await host::WaitSeconds{RoofLandsAfter};
    // The burst goes off over the top of the finished house.
    host::Vec3 top = GetNode().Position();
    // Finds the highest point among the house's own origin and its decorations. With the house at
    // height 0 and decorations at 4 and 6.5, the burst goes off at 7.5.
    for (const host::Ref<host::Node>& decoration : _decorations)
        if (decoration) top.y = std::max(top.y, decoration->Position().y);
    top.y += BurstAboveRoof;
    PlayBurst(GetWorld(), top, BurstLooks::Celebration());
    Velmar::UI::ScreenFlash::Play(RoofFlashPeak);
    VibratorWrapper::Vibrate(RoofVibrationMs);
}

const std::vector<bool>* House::SavedSlots() const {
    const std::vector<bool>& saved = *SLS::Data().Game.House.Value();
    if (saved.empty()) return nullptr;
    if (saved.size() != _bricks.size()) {
        // Another house model's progress: starting empty keeps the level playable, and the
        // next save writes a list of the right length.
        host::Log::Warning("The saved house has " + std::to_string(saved.size()) +
                               " slots but this house has " + std::to_string(_bricks.size()) +
                               "; the saved progress is ignored",
                           &GetNode());
        return nullptr;
    }
    return &saved;
}

host::Routine House::InitHouse() {
    const std::vector<bool>* saved = SavedSlots();
    if (!saved) co_return;
    // The pointer looks into the live saved list, which Finish::SaveHouse clears and refills, so
    // all flags are copied before the first wait. A saved true means an empty slot. SavedSlots has
    // already matched the two lengths.
    for (std::size_t i = 0; i < _bricks.size(); ++i) _bricks[i]->isEmpty = (*saved)[i];
    co_await host::WaitFixedStep{};
    StartRoutine(SpawnFilledBrick());
}

host::Routine House::SpawnFilledBrick() {
    for (std::size_t i = 0; i < _bricks.size(); ++i) {
        // Empty slots are passed over before the wait and cost no time: 10 filled slots ask for
        // 0.2 s of waits in all, wherever they sit in the list.
        if (_bricks[i]->isEmpty) continue;
        co_await host::WaitSeconds{RevealInterval};
        if (host::MeshRenderer* renderer = _bricks[i]->BrickRenderer()) renderer->SetEnabled(true);
        _bricks[i]->PlayFeedbacks();
    }
}
