#pragma once
// What a collision notice tells a behaviour about the other side of a contact that began.
#include "host/math/Math.h"

namespace host {

class Collider;
class Node;
class RigidBody;

struct Collision {
    Collider* collider = nullptr;    ///< the other collider
    RigidBody* rigidBody = nullptr;  ///< the other collider's body, nullptr when static
    Vec3 point{0.0f};                ///< a world point of the contact
    Vec3 normal{0.0f};            ///< world unit normal, pointing from the other side to this one
    Vec3 relativeVelocity{0.0f};  ///< the other side's velocity minus this side's, m/s

    /// The other collider's node.
    Node& GetNode() const;
};

}  // namespace host
