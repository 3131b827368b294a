/*
 * Turns on depth rendering for the assigned camera, or for the one on this object when none is
 * assigned.
 */
#include "visuals/DepthTexture.h"

#include "platform/engine/TypeRegistry.h"
#include "platform/render/Camera.h"

void DepthTexture::Start() {
    if (!cam) {
        cam = GetComponent<Platform::Camera>();
    }
    if (Platform::Camera* camera = cam.Get()) {
        camera->RenderDepthTexture = true;
    }
}

REFLECT_COMPONENT(DepthTexture) {
    type.Field("cam", &DepthTexture::cam);
}
