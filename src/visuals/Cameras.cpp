/*
 * Registers the single camera reference so that level data can fill it.
 */
#include "visuals/Cameras.h"

#include "platform/engine/TypeRegistry.h"
#include "platform/render/VirtualCamera.h"

REFLECT_COMPONENT(Cameras) {
    type.Field("GameCamera", &Cameras::GameCamera);
}
