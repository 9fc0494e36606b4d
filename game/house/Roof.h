#pragma once
// Marks a house's roof node; it has no behaviour of its own.
#include "host/scene/Behaviour.h"

class Roof : public host::Behaviour {};
