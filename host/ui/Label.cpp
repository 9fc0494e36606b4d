/*
 * Registers the Label component, whose members are all defined inline.
 */
#include "host/ui/Label.h"

#include "host/content/Registry.h"

HOST_COMPONENT(host::Label, "Label")
