#pragma once
#include <string>

/// Material property names.
class MaterialProperties {
public:
    static inline const std::string Emission = "_EmissionColor";
};
