#pragma once
// Deep copy of a node subtree and its behaviours, apart from any scene.
#include <memory>

#include "host/scene/Node.h"

namespace host {

/// Copies names, tags, active flags, local poses and every behaviour with its registered
/// fields; references into the original subtree point into the copy.  The copy's behaviours
/// have not woken.  Throws std::runtime_error for a behaviour type that is not registered.
std::unique_ptr<Node> CloneTree(const Node& original);

}  // namespace host
