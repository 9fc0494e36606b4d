#pragma once
#include <string>

/// Animation state names.
class Animations {
public:
    static inline const std::string Idle = "Idle";
};
