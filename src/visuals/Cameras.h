#pragma once

#include "platform/engine/Component.h"
#include "platform/engine/Object.h"

namespace Platform {
class VirtualCamera;
}

/// Names a virtual camera for level data; it has no behaviour of its own.
class Cameras final : public Platform::Component {
public:
    Platform::Ref<Platform::VirtualCamera> GameCamera; ///< The view this marker stands for.
};
