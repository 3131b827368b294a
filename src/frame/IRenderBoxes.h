#pragma once

#include <glm/vec3.hpp>

namespace Platform {
class GameObject;
class RenderTexture;
class Transform;
} // namespace Platform

/// Renders a shop item off screen for the shop's preview.
class IShopRenderBox {
public:
    virtual ~IShopRenderBox() = default;

    /// Mounts the object in the box.
    virtual void SetObject(Platform::GameObject* object) = 0;
    virtual void Clear() = 0;
    [[nodiscard]] virtual bool Active() const = 0;
    virtual void SetActive(bool active) = 0;
    /// Where the mounted object stands, in world space.
    [[nodiscard]] virtual glm::vec3 Point() const = 0;
    /// The placement the previewed sausage looks at.
    [[nodiscard]] virtual Platform::Transform* SausageLookAtPointTransform() const = 0;
    [[nodiscard]] virtual Platform::RenderTexture* Texture() const = 0;
};

/// Renders the gift box's prize off screen.
class IGiftRenderBox {
public:
    virtual ~IGiftRenderBox() = default;

    [[nodiscard]] virtual Platform::RenderTexture* Texture() const = 0;
    [[nodiscard]] virtual bool Active() const = 0;
    virtual void SetActive(bool active) = 0;
    /// Mounts the object in the box.
    virtual void Setup(Platform::GameObject* object) = 0;
    virtual void Clear() = 0;
};
