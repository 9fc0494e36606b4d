/*
 * Gives the tag string "Player" one shared definition, readable without an instance.
 */
#pragma once
#include <string>

/// Tag names.
class ObjectsTags {
public:
    static inline const std::string Player = "Player";
};
