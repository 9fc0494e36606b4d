#pragma once
// A house under the finish: its direct children are its brick slots, in the order of the saved
// slot list.  At level start it restores the slots filled in earlier levels and shows them one
// after another; once every slot is filled, its roof and decorations rise into place.
#include <vector>

#include "host/graphics/Mesh.h"
#include "host/routine/Routine.h"
#include "host/scene/Behaviour.h"
#include "host/scene/Object.h"

class HouseBrick;

class House : public host::Behaviour {
public:
    const std::vector<host::Ref<HouseBrick>>& Bricks() const { return _bricks; }
    void SetBricks(std::vector<host::Ref<HouseBrick>> bricks) { _bricks = std::move(bricks); }

    /// Every slot is filled (a house without slots counts as complete).
    bool CheckWin() const;
    /// Index of the first empty slot, or -1; the material does not take part in the choice.
    int FindEmpty(const host::Material& brickMaterial) const;
    /// Shows each decoration, plays its particles and moves it over 1 s to its marker; as they
    /// land, a burst at the top of the house, a flash of the screen and a vibration.
    void InstallationRoof();

    void OnStart() override;

    template <class B>
    static void Reflect(B& t) {
        t.Field("_decorations", &House::_decorations);
    }

private:
    host::Routine InitHouse();
    host::Routine SpawnFilledBrick();
    host::Routine RoofLanded();
    /// The saved slot flags, or nothing when none are saved or they belong to another house.
    const std::vector<bool>* SavedSlots() const;

    // Child 0 of each carries a particle system, child 1 marks where it moves to.
    std::vector<host::Ref<host::Node>> _decorations;
    std::vector<host::Ref<HouseBrick>> _bricks;
};
