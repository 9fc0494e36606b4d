#pragma once
// A collision shape on a node.  It belongs to the nearest simulated body on its node or above
// it; without one it is static.  A trigger collider never pushes anything: it only reports
// the colliders that start touching it.  Sizes are in the node's local units (its scale applies).
#include "host/graphics/Bounds.h"
#include "host/math/Math.h"
#include "host/physics/PhysicsMember.h"

namespace host {

class PhysicsWorld;
class RigidBody;

class Collider : public PhysicsMember<Collider> {
public:
    ~Collider() override;

    bool IsTrigger() const { return _isTrigger; }
    void SetTrigger(bool isTrigger);
    /// Centre of the shape in the node's local space.
    Vec3 Center() const { return _center; }
    void SetCenter(const Vec3& center);

    /// World-space box around the shape, from the node's current transform.
    virtual Bounds WorldBounds() const = 0;
    /// The body this collider moves with, or nullptr for a static collider.
    RigidBody* AttachedRigidBody() const;

    template <class B>
    static void Reflect(B& t) {
        t.Field("isTrigger", &Collider::_isTrigger);
        t.Field("center", &Collider::_center);
    }

protected:
    void OnEdit() override;
    /// Tells the physics that the shape's dimensions changed.
    void MarkShapeChanged();

private:
    friend class PhysicsWorld;

    bool _isTrigger = false;
    Vec3 _center{0.0f};
};

/// A box of `size` around the centre.
class BoxCollider : public Collider {
public:
    Vec3 Size() const { return _size; }
    void SetSize(const Vec3& size);
    Bounds WorldBounds() const override;

    template <class B>
    static void Reflect(B& t) {
        Collider::Reflect(t);
        t.Field("size", &BoxCollider::_size);
    }

private:
    Vec3 _size{1.0f};
};

/// A sphere; the largest scale component scales its radius.
class SphereCollider : public Collider {
public:
    float Radius() const { return _radius; }
    void SetRadius(float radius);
    Bounds WorldBounds() const override;

    template <class B>
    static void Reflect(B& t) {
        Collider::Reflect(t);
        t.Field("radius", &SphereCollider::_radius);
    }

private:
    float _radius = 0.5f;
};

/// A capsule along a local axis (0 = x, 1 = y, 2 = z); `height` includes both caps.
class CapsuleCollider : public Collider {
public:
    float Radius() const { return _radius; }
    void SetRadius(float radius);
    float Height() const { return _height; }
    void SetHeight(float height);
    int Direction() const { return _direction; }
    void SetDirection(int axis);
    Bounds WorldBounds() const override;

    template <class B>
    static void Reflect(B& t) {
        Collider::Reflect(t);
        t.Field("radius", &CapsuleCollider::_radius);
        t.Field("height", &CapsuleCollider::_height);
        t.Field("direction", &CapsuleCollider::_direction);
    }

private:
    float _radius = 0.5f;
    float _height = 2.0f;
    int _direction = 1;
};

}  // namespace host
