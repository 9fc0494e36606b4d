/*
 * Hands the label type and its name to the component macro.
 */
#include "host/text/TextLabel.h"

#include "host/content/Registry.h"

HOST_COMPONENT(host::TextLabel, "TextLabel")
