/*
 * Passes _frameRate to the engine once, in Awake; later changes are not passed on.
 */
#include "frame/TargetFramerate.h"

#include "platform/engine/Engine.h"
#include "platform/engine/TypeRegistry.h"

void TargetFramerate::Awake() {
    Platform::Engine::Current()->SetTargetFrameRate(_frameRate);
}

REFLECT_COMPONENT(TargetFramerate) {
    type.Field("_frameRate", &TargetFramerate::_frameRate);
}
