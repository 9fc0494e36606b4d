/*
 * Copies components one to one, with no change of axes, units or scale.
 */
#pragma once
// Conversions between the host's GLM types and Bullet's.
#include <btBulletDynamicsCommon.h>

#include "host/math/Math.h"

namespace host {

inline btVector3 ToBt(const Vec3& v) {
    return {v.x, v.y, v.z};
}
inline btQuaternion ToBt(const Quat& q) {
    return {q.x, q.y, q.z, q.w};
}
inline btTransform ToBt(const Vec3& position, const Quat& rotation) {
    return btTransform(ToBt(rotation), ToBt(position));
}
inline Vec3 ToHost(const btVector3& v) {
    return {v.x(), v.y(), v.z()};
}
inline Quat ToHost(const btQuaternion& q) {
    // GLM's quaternion constructor takes w first, Bullet's takes it last; swapping them would
    // silently give another rotation.
    return Quat(q.w(), q.x(), q.y(), q.z());
}

}  // namespace host
