#pragma once

#include "frame/IRenderBoxes.h"
#include "platform/engine/Component.h"
#include "visuals/RenderBoxStage.h"

#include <glm/vec3.hpp>

namespace Platform {
class Camera;
}

/// The shop's off-screen stage: renders the preview character into a square texture and gives its
/// eyes a point to follow that drifts about while the stage is on.
class ShopRenderBox final : public Platform::Component, public IShopRenderBox {
public:
    static inline ShopRenderBox* Instance = nullptr;

    Platform::Ref<Platform::Camera> _camera;                 ///< Renders the stage; never by itself.
    Platform::Ref<Platform::GameObject> _point;              ///< Where staged objects are mounted.
    Platform::Ref<Platform::GameObject> _sausageLookAtPoint; ///< What the preview character looks at.
    Platform::Ref<Platform::GameObject> _ground; ///< The stage's floor and walls; solid only while on.
    int _textureSize = 256;                      ///< Width and height of the texture, pixels.
    bool _active = false;

    void Awake() override;
    void Start() override;
    void LateUpdate() override;
    void OnDestroy() override;

    void SetObject(Platform::GameObject* object) override;
    void Clear() override;
    [[nodiscard]] bool Active() const override { return _active; }
    /// Switching on puts the look point back where it started and starts a new eye drift.
    void SetActive(bool active) override;
    [[nodiscard]] glm::vec3 Point() const override;
    [[nodiscard]] Platform::Transform* SausageLookAtPointTransform() const override;
    [[nodiscard]] Platform::RenderTexture* Texture() const override { return _stage.Texture(); }

private:
    /// One chain of eye targets; it ends at the first step that finds the stage off.
    Platform::Routine EyeDrift();

    RenderBoxStage _stage;
    glm::vec3 _startLookPointPosition{0.0f};
};
