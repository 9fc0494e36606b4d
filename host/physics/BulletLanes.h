#pragma once
// Bullet's scalar vector and basis arithmetic, four floats at a time: each lane does the same
// operations on the same values in the same order as Bullet's own code does for that element,
// so the results have the same bits, in about a third of the instructions.  The fourth lane of
// every result is zero, as Bullet's constructors make it.
#include <btBulletDynamicsCommon.h>

#include <cmath>
#include <cstdint>
#include <cstring>

namespace host::lanes {

using Lanes = float __attribute__((vector_size(16)));

/// A basis as its three rows (Bullet's layout) or as its three columns.
struct Basis {
    Lanes r[3];
};

/// The vector's four floats.
inline Lanes Load(const btVector3& v) {
    Lanes lanes;
    std::memcpy(&lanes, v.m_floats, sizeof lanes);
    return lanes;
}

/// The four floats as a Bullet vector.
inline btVector3 ToVector(Lanes lanes) {
    btVector3 v;
    std::memcpy(v.m_floats, &lanes, sizeof lanes);
    return v;
}

/// The basis' rows.
inline Basis Load(const btMatrix3x3& basis) {
    return {{Load(basis[0]), Load(basis[1]), Load(basis[2])}};
}

/// The rows into `basis` (each row's four floats, as Load read them).
inline void Store(const Basis& rows, btMatrix3x3& basis) {
    for (int i = 0; i < 3; ++i) std::memcpy(basis[i].m_floats, &rows.r[i], sizeof rows.r[i]);
}

/// The lanes with the fourth one zero.
inline Lanes ZeroFourth(Lanes lanes) {
    using Bits = std::int32_t __attribute__((vector_size(16)));
    return reinterpret_cast<Lanes>(reinterpret_cast<Bits>(lanes) & Bits{-1, -1, -1, 0});
}

/// Lanes A, B of `x` and C, D of `y` (0 to 3 are x's, 4 to 7 are y's), in one instruction.
template <int A, int B, int C, int D>
Lanes Shuffle(Lanes x, Lanes y) {
#if defined(__clang__)
    return __builtin_shufflevector(x, y, A, B, C, D);
#else
    using Indices = std::int32_t __attribute__((vector_size(16)));
    return __builtin_shuffle(x, y, Indices{A, B, C, D});
#endif
}

/// Lane `I` in every lane.
template <int I>
Lanes Splat(Lanes lanes) {
    return Shuffle<I, I, I, I>(lanes, lanes);
}

/// `x` in every lane.
inline Lanes Splat(float x) {
    return Lanes{x, x, x, x};
}

/// Rows turned into columns (or columns into rows).
inline Basis Transposed(const Basis& m) {
    Lanes low = Shuffle<0, 4, 1, 5>(m.r[0], m.r[1]);   // x0 x1 y0 y1
    Lanes high = Shuffle<2, 6, 3, 7>(m.r[0], m.r[1]);  // z0 z1 w0 w1
    Lanes last = ZeroFourth(m.r[2]);
    return {{Shuffle<0, 1, 4, 7>(low, last), Shuffle<2, 3, 5, 7>(low, last),
             Shuffle<0, 1, 6, 7>(high, last)}};
}

/// Rows of `a * b` from the rows of both (btMatrix3x3's product).
inline Basis Times(const Basis& a, const Basis& b) {
    Basis product;
    for (int i = 0; i < 3; ++i)
        product.r[i] = ZeroFourth(b.r[0] * Splat<0>(a.r[i]) + b.r[1] * Splat<1>(a.r[i]) +
                                  b.r[2] * Splat<2>(a.r[i]));
    return product;
}

/// `m * (x, y, z)` from the columns of m (btMatrix3x3 times a vector).
inline Lanes Times(const Basis& columns, float x, float y, float z) {
    return ZeroFourth(columns.r[0] * Splat(x) + columns.r[1] * Splat(y) + columns.r[2] * Splat(z));
}

/// `m * v` from the columns of m.
inline Lanes Times(const Basis& columns, Lanes v) {
    return ZeroFourth(columns.r[0] * Splat<0>(v) + columns.r[1] * Splat<1>(v) +
                      columns.r[2] * Splat<2>(v));
}

/// `m.transpose() * v` from the rows of m.
inline Lanes TransposeTimes(const Basis& rows, Lanes v) {
    return Times(rows, v);  // m's rows are the columns of its transpose
}

/// `pose(point)` less the pose's origin, from the columns of its basis: `Turn(...) + origin`
/// is btTransform's `pose(point)` but for its fourth lane (ZeroFourth makes it Bullet's).
inline Lanes Turn(const Basis& columns, Lanes point) {
    return Splat<0>(point) * columns.r[0] + Splat<1>(point) * columns.r[1] +
           Splat<2>(point) * columns.r[2];
}

/// `pose(point)` from the columns of the pose's basis and its origin (btTransform's).
inline Lanes Apply(const Basis& columns, Lanes origin, Lanes point) {
    return ZeroFourth(Turn(columns, point) + origin);
}

/// `a.dot(b)`.
inline float Dot(Lanes a, Lanes b) {
    Lanes product = a * b;
    return product[0] + product[1] + product[2];
}

/// `a.cross(b)`.
inline Lanes Cross(Lanes a, Lanes b) {
    Lanes yzxA = Shuffle<1, 2, 0, 3>(a, a), zxyB = Shuffle<2, 0, 1, 3>(b, b);
    Lanes zxyA = Shuffle<2, 0, 1, 3>(a, a), yzxB = Shuffle<1, 2, 0, 3>(b, b);
    return ZeroFourth(yzxA * zxyB - zxyA * yzxB);
}

/// Bullet's velocity of a turning body at `arm` from its centre, for `VelocityAt`'s rare case.
[[gnu::noinline]] inline Lanes TurningVelocityAt(const btRigidBody& body, Lanes arm) {
    return ZeroFourth(Load(body.getLinearVelocity()) + Cross(Load(body.getAngularVelocity()), arm));
}

/// `body.getVelocityInLocalPoint(arm)`, m/s, the same bits in the first three lanes.  A body
/// that does not turn adds a zero of either sign to each component, which changes no velocity
/// but -0 (into +0), and only a finite arm gives zeros; then the body's velocity is the answer
/// without waiting for the arm (a test and a branch, not a data dependence on it).
inline Lanes VelocityAt(const btRigidBody& body, Lanes arm) {
    const btVector3& turn = body.getAngularVelocity();
    const btVector3& velocity = body.getLinearVelocity();
    bool still = turn.x() == 0 && turn.y() == 0 && turn.z() == 0;
    for (int i = 0; i < 3; ++i)
        still &= std::isfinite(arm[i]) && !(velocity[i] == 0 && std::signbit(velocity[i]));
    if (still) [[likely]]
        return Load(velocity);
    return TurningVelocityAt(body, arm);
}

}  // namespace host::lanes
