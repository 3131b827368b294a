/*
 * Registers PayTypeDef with the platform's type registry as a component.
 */
#include "economy/PayTypeDef.h"

#include "platform/engine/TypeRegistry.h"

REGISTER_COMPONENT(PayTypeDef);
