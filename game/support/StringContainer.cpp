/*
 * Registers StringContainer as a component under its own class name.
 */
#include "game/support/StringContainer.h"

HOST_COMPONENT(StringContainer, "StringContainer")
