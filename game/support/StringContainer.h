/*
 * Gathers tag strings as static constants, so they can be read without reaching the singleton
 * instance.
 */
#pragma once
// The tag names the game compares against.
#include <string>

#include "game/flow/MonoSingleton.h"

class StringContainer : public MonoSingleton<StringContainer> {
public:
    static inline const std::string untagged = "Untagged";
    static inline const std::string ground = "Ground";
    static inline const std::string player = "Player";
    static inline const std::string obstacle = "Obstacle";
};
