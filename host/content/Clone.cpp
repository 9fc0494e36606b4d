/*
 * Copies a subtree in two passes over the original. CopyNodes builds the nodes and default-created
 * behaviours and records each original with its copy; CopyFields then fills in the fields through
 * that map. One pass would not do, because a field on the first child may refer to a node under
 * the second, which would have no copy yet.
 */
#include "host/content/Clone.h"

#include <stdexcept>

#include "host/content/Registry.h"

namespace host {
namespace {

std::unique_ptr<Node> CopyNodes(const Node& original, CloneMap& map) {
    auto copy = std::make_unique<Node>(original.name);
    copy->tag = original.tag;
    copy->SetActive(original.ActiveSelf());
    copy->SetLocalPosition(original.LocalPosition());
    copy->SetLocalRotation(original.LocalRotation());
    copy->SetLocalScale(original.LocalScale());
    map.Add(&original, copy.get());
    for (const auto& component : original.Components()) {
        // CopyFields skips dead components by the same test; the two must agree, or its map lookup
        // would return nullptr.
        if (!component->IsAlive()) continue;
        const Behaviour& behaviour = *component;
        const TypeInfo* info = Registry::Find(typeid(behaviour));
        if (!info)
            throw std::runtime_error("cannot copy the unregistered behaviour on '" + original.name +
                                     "'");
        Behaviour* added = copy->AddComponent(info->create());
        map.Add(component.get(), added);
    }
    for (int i = 0; i < original.ChildCount(); ++i)
        copy->AddChild(CopyNodes(*original.Child(i), map));
    return copy;
}

void CopyFields(const Node& original, const CloneMap& map) {
    for (const auto& component : original.Components()) {
        if (!component->IsAlive()) continue;
        auto* copy = static_cast<Behaviour*>(map.Find(component.get()));
        const Behaviour& behaviour = *component;
        // Not null here: CopyNodes has already thrown for any unregistered type.
        const TypeInfo* info = Registry::Find(typeid(behaviour));
        for (const auto& field : info->fields.list) field.copy(*copy, *component, map);
        copy->SetEnabled(component->Enabled());
    }
    for (int i = 0; i < original.ChildCount(); ++i) CopyFields(*original.Child(i), map);
}

}  // namespace

std::unique_ptr<Node> CloneTree(const Node& original) {
    CloneMap map;
    std::unique_ptr<Node> copy = CopyNodes(original, map);
    // Find is a binary search, so the pairs must be sorted before CopyFields runs.
    map.Seal();
    CopyFields(original, map);
    return copy;
}

}  // namespace host
