#pragma once
// The product of two quaternions with the bits glm's operator* gives, in four lanes: each lane
// takes the same four products as glm's scalar code does for that element and sums them in
// the same order (a product taken away is added negated, which rounds the same), in about a
// third of the instructions.  A moving child's world rotation is such a product, read and
// written every step.  Where fused multiply-adds may be in play the compiler could fuse the
// two sides differently, so there, and without SSE, it is glm's own product.
#include <cstring>

#include "host/math/Math.h"

#if defined(__SSE2__) && !defined(__FMA__) && (defined(__GNUC__) || defined(__clang__))
#define HOST_QUAT_LANES 1
#endif

namespace host {

#ifdef HOST_QUAT_LANES
namespace quat_lanes {

using Lanes = float __attribute__((vector_size(16)));
using Bits = unsigned __attribute__((vector_size(16)));

/// Lanes I, J, K, L of x.
template <int I, int J, int K, int L>
inline Lanes Pick(Lanes x) {
#if defined(__clang__)
    return __builtin_shufflevector(x, x, I, J, K, L);
#else
    return __builtin_shuffle(x, Bits{I, J, K, L});
#endif
}

/// x with the sign of the lanes set in `signs` turned: negated, exactly.
inline Lanes Turned(Lanes x, Bits signs) {
    return reinterpret_cast<Lanes>(reinterpret_cast<Bits>(x) ^ signs);
}

}  // namespace quat_lanes
#endif

/// p * q, bit for bit as glm works it out.
inline Quat QuatProduct(const Quat& p, const Quat& q) {
#ifdef HOST_QUAT_LANES
    using quat_lanes::Lanes;
    using quat_lanes::Pick;
    using quat_lanes::Turned;
    static_assert(sizeof(Quat) == sizeof(Lanes), "a quaternion is four floats: x, y, z, w");
    Lanes a, b;
    std::memcpy(&a, &p, sizeof a);
    std::memcpy(&b, &q, sizeof b);
    // Lane by lane (x, y, z, w), glm's sums:
    //   x = pw qx + px qw + py qz - pz qy      y = pw qy + py qw + pz qx - px qz
    //   z = pw qz + pz qw + px qy - py qx      w = pw qw - px qx - py qy - pz qz
    constexpr unsigned Sign = 0x80000000u;
    const quat_lanes::Bits w = {0, 0, 0, Sign}, all = {Sign, Sign, Sign, Sign};
    Lanes first = Pick<3, 3, 3, 3>(a) * b;
    Lanes second = Turned(Pick<0, 1, 2, 0>(a) * Pick<3, 3, 3, 0>(b), w);
    Lanes third = Turned(Pick<1, 2, 0, 1>(a) * Pick<2, 0, 1, 1>(b), w);
    Lanes fourth = Turned(Pick<2, 0, 1, 2>(a) * Pick<1, 2, 0, 2>(b), all);
    Lanes sum = ((first + second) + third) + fourth;
    Quat result;
    std::memcpy(&result, &sum, sizeof result);
    return result;
#else
    return p * q;
#endif
}

}  // namespace host
