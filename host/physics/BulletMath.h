#pragma once
// Conversions between the host's GLM types and Bullet's.
#include <btBulletDynamicsCommon.h>

#include <cstring>

#include "host/math/Math.h"

namespace host {

/// `pose.setRotation(rotation)`, the same numbers, with each row of the basis stored whole:
/// Bullet stores the elements one by one, and a copy of the pose right after (handing it to a
/// body) then reads each row back before those stores can be forwarded, and waits for them.
inline void SetRotationInWholeRows(btTransform& pose, const btQuaternion& rotation) {
    btMatrix3x3 basis;
    basis.setRotation(rotation);
    using Row = float __attribute__((vector_size(16)));
    for (int i = 0; i < 3; ++i) {
        Row row = {basis[i][0], basis[i][1], basis[i][2], 0.0f};  // setValue zeroes the fourth
        std::memcpy(pose.getBasis()[i].m_floats, &row, sizeof row);
    }
}

/// The basis' nine elements, row by row, into `elements` (without the rows' unused fourth
/// floats, so that two bases compare by their bits alone).
inline void BasisElements(const btMatrix3x3& basis, float* elements) {
    for (int row = 0; row < 3; ++row)
        for (int column = 0; column < 3; ++column) elements[3 * row + column] = basis[row][column];
}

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
