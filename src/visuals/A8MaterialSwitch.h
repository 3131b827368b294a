#pragma once

#include "platform/engine/Component.h"
#include "platform/engine/Object.h"

#include <memory>

namespace Platform {
class Material;
class Renderer;
} // namespace Platform

/// Picks one of two materials for a renderer: the full one where the device supports it, a plain one
/// where it does not.
class A8MaterialSwitch final : public Platform::Component {
public:
    Platform::Ref<Platform::Renderer> _renderer;
    std::shared_ptr<Platform::Material> _support;
    std::shared_ptr<Platform::Material> _notSupport;

    void SetSupport(bool supported);
    void Start() override { SetSupport(true); }
};
