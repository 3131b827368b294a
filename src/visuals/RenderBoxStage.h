#pragma once

#include "platform/engine/Object.h"

#include <memory>

namespace Platform {
class Camera;
class GameObject;
class RenderTexture;
class Texture;
class Transform;
} // namespace Platform

/// What both render boxes share: a square texture their camera draws into on demand, and the
/// mount point whose children are the staged objects.
class RenderBoxStage {
public:
    /// Makes the texture (size × size, 16-bit depth) the camera's target; the camera no longer
    /// draws by itself.
    void Create(Platform::Camera* camera, int size);
    /// Draws the stage into the texture now.
    void Render();
    void Destroy() { _texture.reset(); }

    [[nodiscard]] Platform::RenderTexture* Texture() const { return _texture.get(); }

    /// Destroys every object mounted under point.
    static void Clear(Platform::Transform* point);
    /// Puts object under point at its origin, unturned and at unit scale.
    static void Mount(Platform::GameObject* object, Platform::Transform* point);

private:
    Platform::Ref<Platform::Camera> _camera;
    std::shared_ptr<Platform::RenderTexture> _texture;
};
