#pragma once
// Arithmetic on stored values that never overflows: a stored number may be any int, and a
// result past the int range stops at its end (the level after the largest is the largest).
#include <climits>

/// a + b, held to [INT_MIN, INT_MAX].
inline int SaturatingAdd(int a, int b) {
    int sum = 0;
    if (!__builtin_add_overflow(a, b, &sum)) return sum;
    return b > 0 ? INT_MAX : INT_MIN;
}
