#pragma once
// A brick's contacts with the world: obstacles knock it (and the bricks behind it) off the
// stack, the finish zone lays it (and the bricks behind it) into the column; and its hand-over
// to the stack at pickup.
#include "game/stack/IPickUp.h"
#include "host/routine/Routine.h"
#include "host/scene/Behaviour.h"
#include "host/scene/Object.h"

namespace host {
class Collider;
class ImpulseSource;
}  // namespace host

class Brick;
class BrickEffect;
class ColumnBricks;
class Inventory;

class StackCons : public host::Behaviour, public IPickUp<Inventory> {
public:
    /// Places, connects and lists the brick in `pickUpObj`, after a short vibration.
    void PickUp(Inventory& pickUpObj) override;

    void OnStart() override;
    void OnTriggerEnter(host::Collider& other) override;
    /// A brick's contacts react only to obstacles and to finish zones.
    static bool TriggerMatters(const host::Node& other);

private:
    /// Lays this carried brick and the not yet laid bricks behind it into the column.
    void LayOutWithTail(ColumnBricks* column);
    /// Releases the brick and, a tenth of a second later, sets it into the column.
    host::Routine LayerOutBrick(host::Ref<ColumnBricks> columnBricks);

    host::Ref<Brick> _brick;
    host::Ref<BrickEffect> _brickEffect;
    host::Ref<host::ImpulseSource> _sourseImpulse;
};
