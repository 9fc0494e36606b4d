#include "game/support/Spliter.h"

#include "host/content/Registry.h"
#include "host/scene/World.h"

HOST_COMPONENT(Spliter, "Spliter")

void Spliter::OnUpdate() {
    if (GetNode().ChildCount() == 0) return;
    // A node without a parent becomes a root of the active scene: make the separator's own
    // scene active meanwhile, so that its children stay in it and end with it.
    host::World& world = GetWorld();
    host::Scene* active = world.ActiveScene();
    world.SetActiveScene(GetNode().GetScene());
    while (GetNode().ChildCount() > 0) GetNode().Child(0)->SetParent(nullptr, true);
    world.SetActiveScene(active);
}
