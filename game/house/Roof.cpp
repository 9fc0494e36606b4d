/*
 * Registers the Roof component by name; it adds no logic.
 */
#include "game/house/Roof.h"

#include "host/content/Registry.h"

HOST_COMPONENT(Roof, "Roof")
