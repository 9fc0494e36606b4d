#pragma once
// A scene: a named set of root nodes.  Loaded scenes run hooks; the template store does not.
#include <memory>
#include <string>
#include <vector>

#include "host/scene/Node.h"

namespace host {

class World;

class Scene {
public:
    enum class Kind { Loaded, Persistent, Templates, Staging };

    std::string name;
    std::string path;  ///< content file it came from, empty when built in code
    int buildIndex = -1;

    Scene(World& world, Kind kind) : _world(world), _kind(kind) {}

    Kind GetKind() const { return _kind; }
    /// Whether behaviours in this scene run their hooks.
    bool IsLive() const { return _kind == Kind::Loaded || _kind == Kind::Persistent; }
    World& GetWorld() const { return _world; }
    int RootCount() const { return static_cast<int>(_roots.size()); }
    Node* Root(int index) const { return _roots.at(static_cast<std::size_t>(index)).get(); }

private:
    friend class Node;
    friend class World;
    World& _world;
    Kind _kind;
    std::vector<std::unique_ptr<Node>> _roots;
};

}  // namespace host
