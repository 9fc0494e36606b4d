#pragma once
// A source of levels.
#include "host/core/Event.h"

class ILevelProvider {
public:
    virtual ~ILevelProvider() = default;
    /// Raised when a requested level is in.
    virtual host::Event<>& OnLevelLoaded() = 0;
    virtual int LevelsCount() const = 0;
    /// A requested level is not in yet.
    virtual bool IsLoading() const = 0;
    /// Replaces the current level by level `number`.
    virtual void LoadLevel(int number) = 0;
    /// Loads the current level again in place.
    virtual void Reload() = 0;
};
