/*
 * Hands the delayed destruction to the world on enabling, so no countdown is kept here.
 */
#include "game/track/AutoDestroy.h"

#include "host/content/Registry.h"
#include "host/scene/World.h"

HOST_COMPONENT(AutoDestroy, "AutoDestroy")

void AutoDestroy::OnEnable() {
    GetWorld().Destroy(&GetNode(), sec);
}
