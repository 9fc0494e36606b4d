#pragma once
// Opacity and input switches over a whole subtree of the interface.  Groups multiply down the
// tree: a graphic's drawn alpha is its own times every enabled group above it.
#include "host/scene/Behaviour.h"

namespace host {

class CanvasGroup : public Behaviour {
public:
    float alpha = 1.0f;          ///< 0 transparent .. 1 opaque
    bool interactable = true;    ///< buttons and fields below take input
    bool blocksRaycasts = true;  ///< graphics below can be hit by the pointer

    /// Product of the alphas of the enabled groups on `node` and above it.
    static float AlphaAt(const Node& node);
    /// Whether every enabled group on `node` and above it is interactable.
    static bool InteractableAt(const Node& node);

    template <class B>
    static void Reflect(B& t) {
        t.Field("alpha", &CanvasGroup::alpha);
        t.Field("interactable", &CanvasGroup::interactable);
        t.Field("blocksRaycasts", &CanvasGroup::blocksRaycasts);
    }
};

}  // namespace host
