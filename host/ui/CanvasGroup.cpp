/*
 * Both queries walk from a node, itself included, up to the root and combine the groups they meet,
 * ignoring disabled ones.
 */
#include "host/ui/CanvasGroup.h"

#include "host/content/Registry.h"

namespace host {

float CanvasGroup::AlphaAt(const Node& node) {
    float alpha = 1.0f;
    // Groups of 0.5 and 0.4 on this path give 0.2; with no group the result stays 1.
    for (const Node* n = &node; n; n = n->Parent())
        for (CanvasGroup* group : n->GetComponents<CanvasGroup>())
            if (group->Enabled()) alpha *= group->alpha;
    return alpha;
}

bool CanvasGroup::InteractableAt(const Node& node) {
    for (const Node* n = &node; n; n = n->Parent())
        for (const auto& component : n->Components())  // no list made: asked on every press
            if (auto* group = dynamic_cast<CanvasGroup*>(component.get());
                group && group->IsAlive() && group->Enabled() && !group->interactable)
                return false;
    return true;
}

}  // namespace host

HOST_COMPONENT(host::CanvasGroup, "CanvasGroup")
