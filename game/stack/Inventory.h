#pragma once
// The runner's stack of carried bricks: where a joining brick goes, what its joint holds on to,
// the ordered list of carried bricks, and the throw of the stack's tail when a brick is hit.
// Other code recognises the runner by this component.
#include <vector>

#include "game/flow/MonoSingleton.h"
#include "game/stack/TypeOfPlace.h"
#include "host/core/Event.h"
#include "host/graphics/Mesh.h"
#include "host/physics/ConfigurableJoint.h"
#include "host/physics/RigidBody.h"
#include "host/scene/Object.h"

class Brick;
class DropPoint;

class Inventory : public MonoSingleton<Inventory> {
public:
    /// Whether loose bricks may join; cleared for good once a brick reaches the finish zone.
    bool isCanPickUp = false;
    /// Raised for every joining brick, before it is listed.
    host::Event<> OnAddBricks;
    /// Raised for every brick thrown off, before it is unlisted.
    host::Event<> OnSubtractBricks;

    /// Carried bricks in joining order: brick 0 hangs on the runner, each later one on the one
    /// before.
    const std::vector<host::Ref<Brick>>& Bricks() const { return _bricks; }
    TypeOfPlace MethodPlace() const { return typePlace; }
    int QuantityBricks() const { return static_cast<int>(_bricks.size()); }
    bool Contains(const Brick& brick) const { return IndexOf(brick) >= 0; }

    /// Lists a joining brick (raising OnAddBricks first) unless it is already listed.
    void AddBrick(Brick& brick);
    /// Measures the brick (its node's scale × its mesh's bounds, metres) and puts it at the
    /// stack's next place.
    void ChooseMethod(host::Node& brick, const host::MeshFilter& sizeMesh);
    /// Connects a joining brick's joint to the last listed brick, or to the runner.
    void ConnectedBrick(host::ConfigurableJoint& joint);
    /// Throws `brick` and every carried brick after it off the stack to the drop point's landing
    /// points; bricks already laid into the column stay listed and in place.
    void JumpBrick(Brick& brick);
    /// Releases `brick` and every brick after it where they are, without events.
    void DeleteBrick(Brick& brick);
    /// Unlists a brick whose joint has gone, without events.
    void Forget(const Brick& brick);

    void OnStart() override;

    template <class B>
    static void Reflect(B& t) {
        t.Field("_startPlace", &Inventory::_startPlace);
        t.Field("typePlace", &Inventory::typePlace);
    }

private:
    void PlaceBrick(host::Node& brick, float sizeCollider, float angle);
    void PyramidalPlaceBrick(host::Node& brick, float xOrZSize, float ySize, float angle);
    void ConnectedAncor(host::ConfigurableJoint& joint);
    /// Index in the list, or -1.
    int IndexOf(const Brick& brick) const;
    host::Vec3 PositionOf(int index) const;

    host::Ref<host::Node> _startPlace;
    TypeOfPlace typePlace = TypeOfPlace::VericalPlace;
    std::vector<host::Ref<Brick>> _bricks;
    host::Ref<host::RigidBody> _rb;
    const float _verticalAngle = 90.0f;
    const float _horizontalAngle = 0.0f;
    host::Ref<DropPoint> _drop;
};
