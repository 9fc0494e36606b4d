/*
 * Registers the Image component, whose members are all defined inline.
 */
#include "host/ui/Image.h"

#include "host/content/Registry.h"

HOST_COMPONENT(host::Image, "Image")
