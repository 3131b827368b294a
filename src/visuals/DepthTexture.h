#pragma once

#include "platform/engine/Component.h"
#include "platform/engine/Object.h"

namespace Platform {
class Camera;
}

/// Has the camera on its object keep each frame's depth, for effects that read it (the water's edge).
class DepthTexture final : public Platform::Component {
public:
    Platform::Ref<Platform::Camera> cam;

    void Start() override;
};
