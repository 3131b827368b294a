/*
 * Registers the box's two corners by name as settable fields.
 */
#include "player/LevelBounds.h"

#include "platform/engine/TypeRegistry.h"

REFLECT_COMPONENT(LevelBounds) {
    type.Field("Min", &LevelBounds::Min).Field("Max", &LevelBounds::Max);
}
